// A form built from its control table: properties, containers, tab order, and the rows the
// loop refuses.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/sstab.h"
#include "common/ui/tabla_controles.h"

namespace kes::ui {
namespace {

// Checks that a form can be set up from a table of constant rows, each describing a control, an
// array element or a tab. FrmTabla supplies the named controls and two empty control arrays.
// ArmarFormulario applies the form's own settings and the rows, ArmarControles the rows alone, and
// both take the arrays in which rows may create elements. The tests read the properties back from
// the controls, and the last one feeds in one bad row at a time and expects an error.
class FrmTabla : public Formulario {
 public:
  SSTab SSTab1{this, "SSTab1"};
  Frame Marco{this, "Marco"};
  // Built on Marco, so its row has to name Marco as contenedor; a row that leaves it out is
  // refused below.
  TextBox txtSuelto{&Marco, "txtSuelto"};
  CommandButton cmdAceptar{this, "cmdAceptar"};
  Image imgLogo{this, "imgLogo"};
  // The arrays are built on the form, but a row's contenedor decides where an element goes.
  // Without one the element lands on the form, as lblLabels(0) does.
  ControlArray<TextBox> TxtFields{this, "TxtFields"};
  ControlArray<Label> lblLabels{this, "lblLabels"};
  FrmTabla() : Formulario("FrmTabla") {}
};

// Designated initialisers must follow the order in which the struct declares its fields; a field
// left out keeps its default.
constexpr DisenoFormulario kForma{.Caption = "Prueba",
                                  .BorderStyle = vbFixedDialog,
                                  .ScaleWidth = 6000,
                                  .ScaleHeight = 4000,
                                  .MinButton = false,
                                  .KeyPreview = true};

// A row without indice sets up a control the form already has; with indice it means an array
// element, or, for a Pestana row, a tab of the SSTab it names. A control on a tab gives the SSTab
// in contenedor and the page in pestana. Elements 3 and 0 come out of order and leave a gap, so
// nothing may count on consecutive indexes.
constexpr FilaControl kFilas[] = {
    {.tipo = Tipo::SSTab, .nombre = "SSTab1", .rect = {120, 120, 5000, 3000}},
    {.tipo = Tipo::Pestana, .nombre = "SSTab1", .indice = 1, .Caption = "Segunda", .Visible = false},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 3, .contenedor = "SSTab1", .pestana = 1,
     .DataField = "Notas", .Tag = "T", .rect = {60, 60, 3000, 900}, .MaxLength = 300, .MultiLine = true,
     .TabIndex = 0},
    {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .contenedor = "SSTab1", .pestana = 0,
     .DataField = "Codigo", .rect = {60, 60, 900, 315}, .Enabled = false, .ToolTipText = "El código",
     .TabIndex = 1},
    {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 0, .Caption = "Código:", .rect = {0, 0, 800, 315},
     .Visible = false, .Alignment = vbCenter, .FontBold = true},
    {.tipo = Tipo::TextBox, .nombre = "txtSuelto", .contenedor = "Marco", .Text = "1433",
     .rect = {15, 30, 300, 315}, .PasswordChar = "*"},
    {.tipo = Tipo::CommandButton, .nombre = "cmdAceptar", .Caption = "&Aceptar", .rect = {100, 3500, 1100, 315},
     .Style = 1, .Default = true},
};

TEST(TablaControles, TheRowsCreateTheElementsOnTheirContainersAndSetEveryProperty) {
  FrmTabla f;
  // Rows with an indice look for their array by name in this list, and a name that is not in it is
  // refused.
  ArmarFormulario(f, kForma, kFilas, {f.TxtFields, f.lblLabels});
  EXPECT_EQ(f.Caption(), "Prueba");
  EXPECT_EQ(f.BorderStyle(), vbFixedDialog);
  EXPECT_EQ(f.ScaleWidth(), 6000);
  EXPECT_FALSE(f.MinButton());
  EXPECT_TRUE(f.KeyPreview());

  // Counts the elements created, not the highest index: 0 and 3 make two. ASSERT, because the
  // lines below use both.
  ASSERT_EQ(f.TxtFields.Count(), 2);
  TextBox& notas = f.TxtFields(3);
  EXPECT_EQ(&notas.Container(), &f.SSTab1.Pestana(1));
  EXPECT_EQ(&f.TxtFields(0).Container(), &f.SSTab1.Pestana(0));
  // The cast gives both pointers the same type, so that the addresses can be compared.
  EXPECT_EQ(&f.lblLabels(0).Container(), static_cast<Contenedor*>(&f));
  EXPECT_EQ(notas.DataField(), "Notas");
  EXPECT_EQ(notas.Tag(), "T");
  EXPECT_EQ(notas.MaxLength(), 300);
  EXPECT_TRUE(notas.MultiLine());
  // MultiLine replaces the widget with a QPlainTextEdit; qobject_cast gives null for any other
  // class.
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(notas.Widget()), nullptr);
  EXPECT_EQ(notas.Left(), 60);
  EXPECT_EQ(notas.Height(), 900) << "the widget that MultiLine puts in keeps the row's rectangle";
  EXPECT_EQ(f.SSTab1.TabCaption(1), "Segunda");
  EXPECT_FALSE(f.SSTab1.TabVisible(1));
  EXPECT_TRUE(f.SSTab1.TabVisible(0));

  EXPECT_FALSE(f.TxtFields(0).Enabled());
  EXPECT_EQ(f.TxtFields(0).ToolTipText(), "El código");
  EXPECT_EQ(f.TxtFields(0).Width(), 900);
  // The tab order comes from TabIndex, not from the element's index: element 3 is first and
  // element 0 second.
  EXPECT_EQ(notas.TabIndex(), 0);
  EXPECT_EQ(f.TxtFields(0).TabIndex(), 1);

  Label& l = f.lblLabels(0);
  EXPECT_EQ(l.Caption(), "Código:");
  EXPECT_FALSE(l.Visible());
  EXPECT_EQ(l.Alignment(), vbCenter);
  EXPECT_TRUE(l.FontBold());
  // This row says nothing of Visible, so the default holds even though the label's row turned it
  // off.
  EXPECT_TRUE(f.TxtFields(0).Visible());

  EXPECT_EQ(f.txtSuelto.Text(), "1433");
  EXPECT_EQ(f.txtSuelto.PasswordChar(), "*");
  EXPECT_EQ(f.txtSuelto.Top(), 30);
  EXPECT_EQ(f.cmdAceptar.Caption(), "&Aceptar");
  EXPECT_TRUE(f.cmdAceptar.Default());
  EXPECT_EQ(f.cmdAceptar.Style(), 1);
  EXPECT_FALSE(f.cmdAceptar.Cancel());
}

TEST(TablaControles, LocksColoursFontsBordersAndStackingComeFromTheRow) {
  FrmTabla f;
  // The text boxes name Marco as container before Marco's own row appears. That works because the
  // form already owns the frame; only its properties are still to be set.
  constexpr FilaControl filas[] = {
      {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .contenedor = "Marco", .rect = {0, 0, 900, 315},
       .BorderStyle = 0, .BackColor = 0xC0FFFF, .ForeColor = 0xFFFFFF, .FontItalic = true, .Locked = true},
      {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 1, .contenedor = "Marco", .rect = {0, 0, 900, 315}},
      {.tipo = Tipo::Frame, .nombre = "Marco", .rect = {0, 0, 3000, 2000}, .ZOrder = 1},
  };
  ArmarControles(f, filas, {f.TxtFields});
  TextBox& t = f.TxtFields(0);
  EXPECT_TRUE(t.Locked());
  EXPECT_EQ(t.BorderStyle(), 0);
  EXPECT_EQ(t.BackColor(), 0xC0FFFF);
  EXPECT_EQ(t.ForeColor(), 0xFFFFFF);
  EXPECT_TRUE(t.FontItalic());
  EXPECT_FALSE(f.TxtFields(1).Locked());
  // A BorderStyle left out keeps the text box's own 1, while the explicit 0 of the first row is
  // applied. Zero must therefore not be taken as "not given".
  EXPECT_EQ(f.TxtFields(1).BorderStyle(), 1);
  EXPECT_FALSE(f.TxtFields(1).FontItalic());
  // The frame goes behind every other control of the form.
  QWidget* padre = f.Marco.Widget()->parentWidget();
  // Qt paints sibling widgets in the order of this list, so index 0 is the one at the back.
  EXPECT_EQ(padre->children().indexOf(f.Marco.Widget()), 0);
}

TEST(TablaControles, AnElementThatExistsIsSetUpAndNotCreatedAgain) {
  FrmTabla f;
  TextBox& previo = f.TxtFields.Crear(0);
  constexpr FilaControl filas[] = {{.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 0, .DataField = "X"}};
  ArmarControles(f, filas, {f.TxtFields});
  // Comparing addresses proves that the element made by hand was reused; a second one would have
  // left previo pointing elsewhere.
  EXPECT_EQ(&f.TxtFields(0), &previo);
  EXPECT_EQ(previo.DataField(), "X");
}

TEST(TablaControles, ARowThatDoesNotFitItsControlIsRefused) {
  struct Caso {
    const char* que;
    FilaControl fila;
  };
  // The rows break the lookup by name, kind or array, the pairing of container and tab, or set a
  // property their kind does not have. Several use 0, as in pestana or BorderStyle, which must
  // count as a value that was given.
  const Caso casos[] = {
      {"no such control", {.tipo = Tipo::Label, .nombre = "lblNoExiste"}},
      {"an array not handed over", {.tipo = Tipo::Label, .nombre = "lblOtro", .indice = 0}},
      {"another kind", {.tipo = Tipo::Label, .nombre = "cmdAceptar"}},
      {"another kind for an element", {.tipo = Tipo::Label, .nombre = "TxtFields", .indice = 1}},
      {"another container", {.tipo = Tipo::TextBox, .nombre = "txtSuelto"}},
      {"a tab without its SSTab", {.tipo = Tipo::CommandButton, .nombre = "cmdAceptar", .pestana = 0}},
      {"an SSTab without its tab", {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 2, .contenedor = "SSTab1"}},
      {"a tab of a frame", {.tipo = Tipo::TextBox, .nombre = "txtSuelto", .contenedor = "Marco", .pestana = 0}},
      {"a container that is none", {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 2, .contenedor = "cmdAceptar"}},
      {"MaxLength of a label", {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 0, .MaxLength = 3}},
      {"Caption of a text box", {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 3, .Caption = "x"}},
      {"Text of a button", {.tipo = Tipo::CommandButton, .nombre = "cmdAceptar", .Text = "x"}},
      {"Default of a label", {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 0, .Default = true}},
      {"Sorted of a text box", {.tipo = Tipo::TextBox, .nombre = "TxtFields", .indice = 3, .Sorted = true}},
      {"a tab of no SSTab", {.tipo = Tipo::Pestana, .nombre = "Marco", .indice = 0, .Caption = "x"}},
      {"Locked of a label", {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 0, .Locked = true}},
      {"Picture of a label", {.tipo = Tipo::Label, .nombre = "lblLabels", .indice = 0, .Picture = ":/x"}},
      {"a picture that is not there", {.tipo = Tipo::Image, .nombre = "imgLogo", .Picture = ":/NoExiste"}},
      {"BorderStyle of a button", {.tipo = Tipo::CommandButton, .nombre = "cmdAceptar", .BorderStyle = 0}},
  };
  for (const Caso& c : casos) {
    // A new form for each case, so that whatever a refused row had already changed or created
    // cannot affect the next one.
    FrmTabla f;
    const FilaControl filas[] = {c.fila};
    try {
      ArmarControles(f, filas, {f.TxtFields, f.lblLabels});
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.que << " was accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number, err::InvalidProcedureCall) << c.que;
    }
  }
}

}  // namespace
}  // namespace kes::ui
