/*
 * Applies design tables to a form, one row at a time. Each row is resolved to its container, then
 * to its control, and both the container and the kind are checked before a property is set; rows
 * for a tab go straight to their SSTab instead. A mismatch throws at once, and the rows applied
 * before it stay applied. Fields left at their defaults cause no call, so the control keeps what
 * it already had.
 */
#include "common/ui/tabla_controles.h"

#include <QPixmap>
#include <QString>

#include "common/error.h"
#include "common/ui/controles.h"
#include "common/ui/sstab.h"

namespace kes::ui {
namespace {

// The name must equal the control's TypeName() letter for letter, because ControlDe compares the
// two.
struct NombreTipo {
  Tipo tipo;
  const char* nombre;
};

// A kind missing here gets the name "?", so ControlDe rejects its rows, and EsDelKit takes its
// controls for the program's own. Propio is left out on purpose of that test. Pestana repeats
// "SSTab" because a tab row names the SSTab it belongs to.
constexpr NombreTipo kNombres[] = {
    {Tipo::TextBox, "TextBox"},       {Tipo::Label, "Label"},           {Tipo::CommandButton, "CommandButton"},
    {Tipo::CheckBox, "CheckBox"},     {Tipo::OptionButton, "OptionButton"}, {Tipo::ComboBox, "ComboBox"},
    {Tipo::ListBox, "ListBox"},       {Tipo::Frame, "Frame"},           {Tipo::PictureBox, "PictureBox"},
    {Tipo::Image, "Image"},           {Tipo::HScrollBar, "HScrollBar"}, {Tipo::ProgressBar, "ProgressBar"},
    {Tipo::StatusBar, "StatusBar"},   {Tipo::ListView, "ListView"},     {Tipo::TreeView, "TreeView"},
    {Tipo::SSTab, "SSTab"},           {Tipo::Toolbar, "Toolbar"},       {Tipo::MSFlexGrid, "MSFlexGrid"},
    {Tipo::DriveListBox, "DriveListBox"}, {Tipo::DirListBox, "DirListBox"}, {Tipo::Pestana, "SSTab"},
};

std::string NombreDe(Tipo t) {
  for (const NombreTipo& n : kNombres)
    if (n.tipo == t) return n.nombre;
  return "?";
}

// Builds a message such as "TxtFields(3): ..." from the row's name and index. It does not return,
// which is why callers use a pointer right after testing it without an else. A null name is
// accepted because AplicarFila reports nameless rows through here.
[[noreturn]] void Fallo(const FilaControl& fila, const std::string& que) {
  std::string quien = fila.nombre ? fila.nombre : "(sin nombre)";
  if (fila.indice != kSinValor) quien += "(" + std::to_string(fila.indice) + ")";
  throw Error(err::InvalidProcedureCall, quien + ": " + que, "ArmarControles");
}

// The control of that name, the one on `en` first when given.
Control* Individual(Formulario& f, const std::string& nombre, const Contenedor* en = nullptr) {
  Control* primero = nullptr;
  for (Control* c : f.Controls()) {
    // Array elements carry an index other than -1 and are skipped, since they are reached through
    // their Arreglo.
    if (c->Index() != -1 || c->Name() != nombre) continue;
    if (!en || &c->Container() == en) return c;
    // Remembered as a fallback when the name exists only on another container; ControlDe then
    // reports the wrong container instead of a missing control.
    if (!primero) primero = c;
  }
  return primero;
}

// Gives the container a row asks for: the root when it names none, one page of an SSTab, or the
// named control itself. A tab number is required with an SSTab and refused everywhere else.
Contenedor* ContenedorDe(Formulario& f, Contenedor& raiz, const FilaControl& fila) {
  if (!fila.contenedor) {
    if (fila.pestana != kSinValor) Fallo(fila, "una pestaña sin su SSTab");
    return &raiz;
  }
  // Searched over the whole form with no preferred container, even for a table of parts, so the
  // first control of that name outside an array is taken.
  Control* c = Individual(f, fila.contenedor);
  if (!c) Fallo(fila, std::string("no hay contenedor ") + fila.contenedor);
  if (auto* tab = dynamic_cast<SSTab*>(c)) {
    if (fila.pestana == kSinValor) Fallo(fila, "falta la pestaña de " + c->Name());
    return &tab->Pestana(fila.pestana);
  }
  if (fila.pestana != kSinValor) Fallo(fila, c->Name() + " no tiene pestañas");
  auto* contenedor = dynamic_cast<Contenedor*>(c);
  if (!contenedor) Fallo(fila, c->Name() + " no es un contenedor");
  return contenedor;
}

// A kind of the kit's own (a control of the program's own has another).
bool EsDelKit(const std::string& tipo) {
  for (const NombreTipo& n : kNombres)
    if (tipo == n.nombre) return true;
  return false;
}

// Finds the row's control, or creates it when the row is an array element that does not exist yet,
// and returns it only if its container and kind match the row.
Control& ControlDe(Formulario& f, Contenedor& raiz, const FilaControl& fila, std::initializer_list<Arreglo> arreglos) {
  Contenedor* en = ContenedorDe(f, raiz, fila);
  Control* c = nullptr;
  if (fila.indice == kSinValor) {
    c = Individual(f, fila.nombre, en);
    if (!c) Fallo(fila, "no es un control del formulario");
  } else {
    // Elemento creates a missing element on this container but returns an existing one wherever it
    // is, so the container check below is still needed for arrays.
    for (const Arreglo& a : arreglos)
      if (a.Nombre() == fila.nombre) c = &a.Elemento(fila.indice, en);
    if (!c) Fallo(fila, "no es un arreglo de controles dado");
  }
  if (&c->Container() != en) Fallo(fila, "está en otro contenedor");
  // Propio accepts a type name absent from kNombres; every other kind must match its own name
  // exactly.
  const bool tipo_ok = fila.tipo == Tipo::Propio ? !EsDelKit(c->TypeName()) : NombreDe(fila.tipo) == c->TypeName();
  if (!tipo_ok) Fallo(fila, std::string("es un ") + c->TypeName());
  return *c;
}

// The property `presente` of the row applied through `aplicar` on a T; an error on any other kind.
template <class T, class F>
void Propiedad(Control& c, const FilaControl& fila, bool presente, const char* propiedad, F aplicar) {
  // Tested before the cast, so a row that leaves the property out is valid for a control of
  // another kind.
  if (!presente) return;
  auto* t = dynamic_cast<T*>(&c);
  if (!t) Fallo(fila, std::string(c.TypeName()) + " no tiene " + propiedad);
  aplicar(*t);
}

// Caption of the kinds that have one.
void AplicarCaption(Control& c, const FilaControl& fila) {
  // Only a null pointer means no caption; an empty string is applied and clears it. Each branch
  // returns, so the error at the end is reached only by kinds without a Caption.
  if (!fila.Caption) return;
  if (auto* l = dynamic_cast<Label*>(&c)) return l->Caption(fila.Caption);
  if (auto* b = dynamic_cast<CommandButton*>(&c)) return b->Caption(fila.Caption);
  if (auto* k = dynamic_cast<CheckBox*>(&c)) return k->Caption(fila.Caption);
  if (auto* o = dynamic_cast<OptionButton*>(&c)) return o->Caption(fila.Caption);
  if (auto* m = dynamic_cast<Frame*>(&c)) return m->Caption(fila.Caption);
  Fallo(fila, std::string(c.TypeName()) + " no tiene Caption");
}

void AplicarText(Control& c, const FilaControl& fila) {
  if (!fila.Text) return;
  if (auto* t = dynamic_cast<TextBox*>(&c)) return t->Text(fila.Text);
  if (auto* k = dynamic_cast<ComboBox*>(&c)) return k->Text(fila.Text);
  Fallo(fila, std::string(c.TypeName()) + " no tiene Text");
}

// For a property shared by several kinds, the last one goes through Propiedad with true, since its
// presence is already known, and that call raises the error when no kind fits. As -1 marks an
// unset number, a row cannot ask for the value -1 itself.
void AplicarEstilos(Control& c, const FilaControl& fila) {
  if (fila.Alignment != kSinValor) {
    if (auto* l = dynamic_cast<Label*>(&c)) l->Alignment(fila.Alignment);
    else Propiedad<TextBox>(c, fila, true, "Alignment", [&](TextBox& t) { t.Alignment(fila.Alignment); });
  }
  if (fila.Style != kSinValor) {
    if (auto* b = dynamic_cast<CommandButton*>(&c)) b->Style(fila.Style);
    else Propiedad<ComboBox>(c, fila, true, "Style", [&](ComboBox& k) { k.Style(fila.Style); });
  }
  if (fila.BorderStyle != kSinValor) {
    if (auto* l = dynamic_cast<Label*>(&c)) l->BorderStyle(fila.BorderStyle);
    else if (auto* m = dynamic_cast<Frame*>(&c)) m->BorderStyle(fila.BorderStyle);
    else if (auto* t = dynamic_cast<TextBox*>(&c)) t->BorderStyle(fila.BorderStyle);
    else Propiedad<PictureBox>(c, fila, true, "BorderStyle", [&](PictureBox& p) { p.BorderStyle(fila.BorderStyle); });
  }
  if (fila.Sorted) {
    if (auto* k = dynamic_cast<ComboBox*>(&c)) k->Sorted(true);
    else Propiedad<ListBox>(c, fila, true, "Sorted", [](ListBox& l) { l.Sorted(true); });
  }
  Propiedad<Label>(c, fila, fila.WordWrap, "WordWrap", [](Label& l) { l.WordWrap(true); });
  Propiedad<TextBox>(c, fila, fila.PasswordChar, "PasswordChar", [&](TextBox& t) { t.PasswordChar(fila.PasswordChar); });
  Propiedad<CommandButton>(c, fila, fila.Default, "Default", [](CommandButton& b) { b.Default(true); });
  Propiedad<CommandButton>(c, fila, fila.Cancel, "Cancel", [](CommandButton& b) { b.Cancel(true); });
  if (fila.FontName) c.FontName(fila.FontName);
  if (fila.FontSize > 0) c.FontSize(fila.FontSize);
  if (fila.FontBold) c.FontBold(true);
  if (fila.FontItalic) c.FontItalic(true);
  if (fila.BackColor != kSinValor) c.BackColor(fila.BackColor);
  if (fila.ForeColor != kSinValor) c.ForeColor(fila.ForeColor);
}

// The picture of an image, from the program's resources; the picture's own size unless Stretch.
void AplicarImagen(Control& c, const FilaControl& fila) {
  Propiedad<Image>(c, fila, fila.Stretch, "Stretch", [](Image& i) { i.Stretch(true); });
  Propiedad<Image>(c, fila, fila.Picture, "Picture", [&](Image& i) {
    QPixmap p(QString::fromUtf8(fila.Picture));
    // QPixmap reports a failed load only by being null; without this test a misspelled resource
    // name would show as an empty image.
    if (p.isNull()) Fallo(fila, std::string("no hay imagen ") + fila.Picture);
    i.Picture(ui::Picture(p));
  });
}

// Uses only Caption, Visible and Enabled of the row, with indice as the tab number; the other
// properties are ignored. The cast of a null pointer is null, so a missing name and a control of
// another kind give the same error.
void AplicarPestana(Formulario& f, const FilaControl& fila) {
  auto* tab = dynamic_cast<SSTab*>(Individual(f, fila.nombre));
  if (!tab) Fallo(fila, "no es un SSTab del formulario");
  if (fila.Caption) tab->TabCaption(fila.indice, fila.Caption);
  if (!fila.Visible) tab->TabVisible(fila.indice, false);
  if (!fila.Enabled) tab->TabEnabled(fila.indice, false);
}

// Applies one row in a fixed order; the flags at the end act only when they differ from the row's
// defaults. A row with Visible true therefore does not show a control that was already hidden.
void AplicarFila(Formulario& f, Contenedor& raiz, const FilaControl& fila, std::initializer_list<Arreglo> arreglos) {
  // Must come before the lookups, which build a std::string from the name and cannot take a null
  // pointer.
  if (!fila.nombre) Fallo(fila, "una fila sin nombre");
  if (fila.tipo == Tipo::Pestana) return AplicarPestana(f, fila);
  Control& c = ControlDe(f, raiz, fila, arreglos);
  // What replaces the control's widget comes first.
  Propiedad<TextBox>(c, fila, fila.MultiLine, "MultiLine", [](TextBox& t) { t.MultiLine(true); });
  if (fila.DataField) c.DataField(fila.DataField);
  if (fila.Tag) c.Tag(fila.Tag);
  Propiedad<TextBox>(c, fila, fila.MaxLength > 0, "MaxLength", [&](TextBox& t) { t.MaxLength(fila.MaxLength); });
  Propiedad<TextBox>(c, fila, fila.Locked, "Locked", [](TextBox& t) { t.Locked(true); });
  // Set before the move, so that a rectangle in the row has the last word over the picture's own
  // size.
  AplicarImagen(c, fila);
  const Twips& r = fila.rect;
  // One value other than zero is enough to pass all four: {120, 0, 0, 0} calls Move(120, 0, 0, 0),
  // not a change of left alone.
  if (r.left || r.top || r.width || r.height) c.Move(r.left, r.top, r.width, r.height);
  AplicarCaption(c, fila);
  AplicarEstilos(c, fila);
  // Comes after MultiLine, MaxLength and the styles, so the text goes into a control that is
  // already configured.
  AplicarText(c, fila);
  if (fila.ToolTipText) c.ToolTipText(fila.ToolTipText);
  if (fila.TabIndex != kSinValor) c.TabIndex(fila.TabIndex);
  if (!fila.TabStop) c.TabStop(false);
  if (!fila.Enabled) c.Enabled(false);
  if (!fila.Visible) c.Visible(false);
  if (fila.ZOrder != kSinValor) c.ZOrder(fila.ZOrder);
}

}  // namespace

// The form is both the place where names are looked up and the container of rows that name none.
void ArmarControles(Formulario& f, std::span<const FilaControl> filas, std::initializer_list<Arreglo> arreglos) {
  for (const FilaControl& fila : filas) AplicarFila(f, f, fila, arreglos);
}

// Names are looked up on the form that holds the container, while rows without a container belong
// to the container itself.
void ArmarControles(Contenedor& en, std::span<const FilaControl> filas, std::initializer_list<Arreglo> arreglos) {
  for (const FilaControl& fila : filas) AplicarFila(en.Forma(), en, fila, arreglos);
}

// The form's own properties go first, so the rows find it already configured. Numbers are skipped
// at -1, and each flag is passed on only when it departs from its default: false for the buttons
// and the taskbar, true for KeyPreview.
void ArmarFormulario(Formulario& f, const DisenoFormulario& d, std::span<const FilaControl> filas,
                     std::initializer_list<Arreglo> arreglos) {
  if (d.Caption) f.Caption(d.Caption);
  if (d.BorderStyle != kSinValor) f.BorderStyle(d.BorderStyle);
  if (!d.ControlBox) f.ControlBox(false);
  if (!d.MinButton) f.MinButton(false);
  if (!d.MaxButton) f.MaxButton(false);
  if (!d.ShowInTaskbar) f.ShowInTaskbar(false);
  if (d.KeyPreview) f.KeyPreview(true);
  if (d.StartUpPosition != kSinValor) f.StartUpPosition(d.StartUpPosition);
  if (d.BackColor != kSinValor) f.BackColor(d.BackColor);
  if (d.ScaleWidth != kSinValor) f.ScaleWidth(d.ScaleWidth);
  if (d.ScaleHeight != kSinValor) f.ScaleHeight(d.ScaleHeight);
  ArmarControles(f, filas, arreglos);
}

}  // namespace kes::ui
