// A sample form driven headless: keys, focus, message boxes, a modal dialog, the PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listview.h"
#include "common/ui/simular.h"
#include "common/ui/treeview.h"
#include "tests/support/imagen.h"

using namespace kes::ui;
namespace vb = kes::vb;

namespace {

// A maintenance-like form: fields bound by DataField, a combo, a list and a tree.
class FrmMuestra : public Formulario {
 public:
  Label lblTitulo{this, "lblTitulo"};
  ControlArray<TextBox> TxtFields{this, "TxtFields", 3};
  ComboBox CboPlataforma{this, "CboPlataforma"};
  ListView ListView1{this, "ListView1"};
  TreeView TreeV{this, "TreeV"};
  CommandButton CmdGrabar{this, "CmdGrabar"};
  StatusBar sbStatusBar{this, "sbStatusBar"};

  // Log shared by the handlers: tests clear it before a step and then compare entries as exact
  // text, so a change to the wording or order of an entry changes what they check.
  std::vector<std::string> eventos;
  // Result of the last CampoValida, which clears it on entry; TxtFields_KeyDown reads it to decide
  // whether the focus may move.
  bool Error = false;
  // Copied into Cancel by Form_QueryUnload: 0 lets the form close, while 1 makes Unload() return
  // false and leaves the form loaded.
  int cancelar_cierre = 0;

  FrmMuestra() : Formulario("FrmMuestra") {
    Caption("Carga de Tareas");
    // With this on, Form_KeyDown and Form_KeyPress run before the field's own handlers; the
    // preview test switches it off to compare.
    KeyPreview(true);
    BorderStyle(vbFixedSingle);
    Move(0, 0, 9600, 6300);
    lblTitulo.Move(120, 60, 9000, 300);
    lblTitulo.Caption("Datos de la tarea");
    lblTitulo.FontBold(true);
    const char* campos[] = {"IdTarea", "Descripcion", "ValorHora"};
    for (int i = 0; i < 3; ++i) {
      TxtFields(i).DataField(campos[i]);
      // Lefts come out at 120, 2120 and 4120 twips; with a width of 1900 that leaves 220 - 120 =
      // 100 twips between neighbours, before snapping to pixels.
      TxtFields(i).Move(120 + i * 2000, 420, 1900, 315);
    }
    TxtFields(0).Tag("V_TA_LABORES");
    // Counts typed characters: with "AB" already in the field, typing "xyz" adds two more and the
    // last is refused.
    TxtFields(0).MaxLength(4);
    CboPlataforma.Move(6300, 420, 2400, 315);
    CboPlataforma.Style(vbComboDropdownList);
    ListView1.Move(120, 900, 5400, 4200);
    TreeV.Move(5640, 900, 3700, 4200);
    CmdGrabar.Move(120, 5160, 1500, 375);
    CmdGrabar.Caption("&Grabar");
    sbStatusBar.Panels.Add(-1, "MENSAJE", "Listo").AutoSize(sbrSpring);
    sbStatusBar.Panels.Add(-1, "VERSION", "V.1.0.90");

    // The handlers capture this, so the form must stay at the same address for as long as its
    // controls can raise events. They are set here so that they are in place before Form_Load
    // runs.
    TxtFields.KeyDown = [this](int Index, int& KeyCode, int Shift) { TxtFields_KeyDown(Index, KeyCode, Shift); };
    TxtFields.KeyPress = [this](int Index, int& KeyAscii) { TxtFields_KeyPress(Index, KeyAscii); };
    // The colour marks the focused field: cyan on entry, white again in LostFocus. The typing test
    // reads both colours after Enter has moved the focus.
    TxtFields.GotFocus = [this](int Index) { Anotar("GotFocus", Index); TxtFields(Index).BackColor(vbCyan); };
    TxtFields.LostFocus = [this](int Index) { Anotar("LostFocus", Index); TxtFields(Index).BackColor(vbWhite); };
    TxtFields.Change = [this](int Index) { Anotar("Change", Index); };
    CboPlataforma.Click = [this] { eventos.push_back("CboPlataforma_Click"); };
  }

  // Builds entries such as "KeyDown(0,65)" from two numbers or "Change(0)" from one. A negative b
  // is left out of the text, which is how the default -1 stands for "no second number".
  void Anotar(const std::string& e, int a, int b = -1) {
    eventos.push_back(e + "(" + std::to_string(a) + (b >= 0 ? "," + std::to_string(b) : "") + ")");
  }

 protected:
  void Form_Load() override {
    eventos.push_back("Form_Load");
    CboPlataforma.AddItem("SQL Server");
    CboPlataforma.AddItem("ORACLE");
    // Going from no selection to item 0 is a change, so this raises the combo's Click while the
    // form is still loading and adds an entry to the log after "Form_Load".
    CboPlataforma.ListIndex(0);
    ListView1.ColumnHeaders.Add(-1, "", "IdTarea", 900);
    ListView1.ColumnHeaders.Add(-1, "", "Descripcion", 3000);
    ListView1.ColumnHeaders.Add(-1, "", "ValorHora", 1200, lvwColumnRight);
    const char* filas[][3] = {{"1", "Soldadura", "1500.00"}, {"2", "Pintura", "900.00"}, {"3", "Armado", "1200.00"}};
    for (auto& f : filas) {
      // The item's own text fills the first column; SubItems 1 and 2 fill the columns to its
      // right, so the indexes must follow the order of the headers added above.
      auto& it = ListView1.ListItems.Add(-1, "", f[0]);
      it.SubItems(1, f[1]);
      it.SubItems(2, f[2]);
    }
    ListView1.ListItems(2).Bold(true);
    ListView1.ListItems(2).ListSubItems(2).ForeColor(vbRed);
    // Children name their parent by key, so a parent has to be added first: "A", then "A01" under
    // it, then "A0101" under "A01".
    TreeV.Nodes.Add("", tvwLast, "A", "Consulta...").Expanded(true);
    TreeV.Nodes.Add("A", tvwChild, "A01", "01 - Taller");
    TreeV.Nodes.Add("A01", tvwChild, "A0101", "0101 - Soldadura");
    TreeV.Nodes.Add("A", tvwChild, "A02", "02 - Oficina");
    TreeV.Nodes("A01").Expanded(true);
  }
  void Form_Activate() override { eventos.push_back("Form_Activate"); }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    // Logged before the answer is given, so a refused close leaves this entry too. UnloadMode is 1
    // when code calls Unload() and 0 for the window's close button.
    Anotar("Form_QueryUnload", UnloadMode);
    Cancel = cancelar_cierre;
  }
  void Form_Unload(int&) override { eventos.push_back("Form_Unload"); }
  void Form_KeyDown(int& KeyCode, int Shift) override {
    // Logged before the code is cleared below, so the entry for F12 still shows 123. Setting the
    // reference to 0 is what keeps the key from the field's KeyDown.
    Anotar("Form_KeyDown", KeyCode, Shift);
    if (KeyCode == vbKeyF12) KeyCode = 0;  // the form keeps F12 for itself
  }
  void Form_KeyPress(int& KeyAscii) override { Anotar("Form_KeyPress", KeyAscii); }

 private:
  void TxtFields_KeyDown(int Index, int& KeyCode, int Shift) {
    // Records the code as it arrives from the form's preview; a key the form has set to 0 does not
    // get here.
    Anotar("KeyDown", Index, KeyCode);
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    // Validation has to come before the test of Error, since CampoValida both clears and sets it.
    // On an error the focus stays where it is, so the operator can correct the field.
    CampoValida(Index);
    if (!Error) FocoSiguiente();
  }
  void TxtFields_KeyPress(int Index, int& KeyAscii) {
    // Logs the character as typed, before the lines below change it: typing "a" in field 0 logs 97
    // although the text receives "A".
    Anotar("KeyPress", Index, KeyAscii);
    // Turns 'a' (97) into 'A' (65) through the reference, so the text box inserts the changed
    // character. Only field 0 does this.
    if (Index == 0 && KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;  // codes in capitals
    // Codes below 32 pass, so Enter (13) and Backspace (8) keep working in the numeric field; a
    // letter or a comma becomes 0 and is dropped.
    if (Index == 2 && KeyAscii >= 32 && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;  // digits only
  }
  void CampoValida(int Index) {
    // Cleared first, so an earlier failure does not hold the focus once the code has been filled
    // in. Only index 0 has a rule; the other fields come out with Error false.
    Error = false;
    if (Index == 0 && TxtFields(0).Text().empty()) {
      kes::MsgBox(" Debe informar el Codigo!", vb::Exclamation, "Aviso al operador...");
      Error = true;
    }
  }
};

// A dialog whose result the caller reads after the modal display.
class FrmDialogo : public Formulario {
 public:
  TextBox TxtNombre{this, "TxtNombre"};
  CommandButton CmdAceptar{this, "CmdAceptar"};
  CommandButton CmdCancelar{this, "CmdCancelar"};
  // Together with pNombre this is the dialog's result. pNombre is written only on accepting, so
  // after a cancel it keeps its earlier value and Aceptar must be read first.
  bool Aceptar = false;
  std::string pNombre;

  FrmDialogo() : Formulario("FrmDialogo") {
    Caption("Control de Acceso");
    Move(0, 0, 4500, 2000);
    TxtNombre.Move(120, 120, 3000, 315);
    CmdAceptar.Move(120, 600, 1200, 375);
    CmdAceptar.Caption("Aceptar");
    // Enter in the text box presses this button, so the dialog needs no key handler of its own;
    // Cancel(true) below does the same for Esc.
    CmdAceptar.Default(true);
    CmdCancelar.Move(1500, 600, 1200, 375);
    CmdCancelar.Caption("Cancelar");
    CmdCancelar.Cancel(true);
    // The result is stored before Hide(), because hiding is what lets the modal Show return to the
    // caller. Hiding also keeps the form loaded, so its members and controls can still be read.
    CmdAceptar.Click = [this] {
      Aceptar = true;
      pNombre = TxtNombre.Text();
      Hide();
    };
    CmdCancelar.Click = [this] {
      Aceptar = false;
      Hide();
    };
  }
};

// T is deduced from both arguments and must agree, which is why callers wrap a literal in
// std::string.
template <class T>
bool Contiene(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// Position of an event in the log (-1 when absent).
long Pos(const std::vector<std::string>& v, const std::string& e) {
  // Gives the place of the first match, so an event raised twice reports its earlier position.
  auto it = std::find(v.begin(), v.end(), e);
  return it == v.end() ? -1 : it - v.begin();
}

}  // namespace

TEST(Formularios, LoadActivateQueryUnloadUnloadInVbOrder) {
  FrmMuestra f;
  f.Show();
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(f.Visible());
  // Stops the test here if the log is too short, before the entry at index 0 is read.
  ASSERT_GE(f.eventos.size(), 2u);
  EXPECT_EQ(f.eventos[0], "Form_Load");
  EXPECT_LT(Pos(f.eventos, "Form_Load"), Pos(f.eventos, "Form_Activate"));
  // The first control in tab order takes the focus when the form is shown.
  EXPECT_LT(Pos(f.eventos, "Form_Activate"), Pos(f.eventos, "GotFocus(0)"));
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));

  f.eventos.clear();
  f.cancelar_cierre = 1;
  // Refusing in QueryUnload ends the unload: the form stays loaded and Form_Unload is not raised,
  // so the log below holds one entry.
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Form_QueryUnload(1)"}));

  // The window's close button asks with UnloadMode vbFormControlMenu.
  f.eventos.clear();
  // The refusal has to be lifted first, because closing the window asks the same Form_QueryUnload.
  f.cancelar_cierre = 0;
  f.Ventana()->close();
  EXPECT_FALSE(f.Loaded());
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Form_QueryUnload(0)", "Form_Unload"}));
}

TEST(Formularios, TypingAndEnterRaiseKeyDownThenKeyPressAndMoveTheFocus) {
  // Records the message boxes shown while it lives. No answer is queued, and the check on Cajas()
  // further down confirms that a filled field validates without a box.
  kes::GuionMensajes guion;
  FrmMuestra f;
  f.Show();
  f.TxtFields(0).SetFocus();
  ASSERT_EQ(f.ActiveControl(), &f.TxtFields(0));
  f.eventos.clear();

  Teclear(f.TxtFields(0), "ab");
  // KeyPress changed the characters to capitals; each change raised Change.
  EXPECT_EQ(f.TxtFields(0).Text(), "AB");
  // KeyDown carries the key's code, 65 for the A key, while KeyPress carries the character, 97 for
  // 'a'. Change comes last, once the character is in the text.
  std::vector<std::string> esperado = {"Form_KeyDown(65,0)", "KeyDown(0,65)", "Form_KeyPress(97)", "KeyPress(0,97)",
                                       "Change(0)"};
  ASSERT_GE(f.eventos.size(), esperado.size());
  // Two letters were typed, so the log goes on; the first five entries cover the letter "a" from
  // the form's preview to Change.
  EXPECT_EQ(std::vector<std::string>(f.eventos.begin(), f.eventos.begin() + 5), esperado);

  f.eventos.clear();
  PulsarTecla(f.TxtFields(0), vbKeyReturn);
  // The form sees the key first; the field's KeyDown validates and moves the focus on.
  EXPECT_EQ(f.eventos.at(0), "Form_KeyDown(13,0)");
  EXPECT_EQ(f.eventos.at(1), "KeyDown(0,13)");
  EXPECT_LT(Pos(f.eventos, "KeyDown(0,13)"), Pos(f.eventos, "LostFocus(0)"));
  EXPECT_LT(Pos(f.eventos, "LostFocus(0)"), Pos(f.eventos, "GotFocus(1)"));
  // KeyPress for Enter still names field 0, although its KeyDown has already moved the focus to
  // field 1.
  EXPECT_TRUE(Contiene(f.eventos, std::string("KeyPress(0,13)")));
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(1));
  EXPECT_EQ(f.TxtFields(1).BackColor(), vbCyan);
  EXPECT_EQ(f.TxtFields(0).BackColor(), vbWhite);
  EXPECT_TRUE(guion.Cajas().empty());

  // A KeyAscii of 0 cancels the character; MaxLength limits what is typed.
  Teclear(f.TxtFields(2), "1a2,5");
  // The 'a' and the comma reach KeyPress and are set to 0 there, so "1a2,5" leaves the digits 1, 2
  // and 5.
  EXPECT_EQ(f.TxtFields(2).Text(), "125");
  Teclear(f.TxtFields(0), "xyz");
  // The text had two characters, "AB"; x and y are capitalised and fill the limit of four, and z
  // no longer fits.
  EXPECT_EQ(f.TxtFields(0).Text(), "ABXY");
}

TEST(Formularios, KeyPreviewSeesTheKeyFirstAndCanConsumeIt) {
  FrmMuestra f;
  f.Show();
  f.TxtFields(1).SetFocus();
  f.eventos.clear();
  PulsarTecla(f.TxtFields(1), vbKeyF12);
  // F12 is 123. A single entry means the field's KeyDown was not called after the form cleared the
  // code.
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Form_KeyDown(123,0)"}));

  f.eventos.clear();
  PulsarTecla(f.TxtFields(1), vbKeyF5, vbShiftMask);
  // The second number of the form's entry is the shift state, 1 for Shift; the field logs its
  // index and the code instead. F5 is no character, so no KeyPress follows.
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Form_KeyDown(116,1)", "KeyDown(1,116)"}));

  f.KeyPreview(false);
  f.eventos.clear();
  PulsarTecla(f.TxtFields(1), vbKeyF12);
  // With the preview off the form's handler does not run, so nothing clears F12 and the field
  // receives it.
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"KeyDown(1,123)"}));
}

TEST(Formularios, ScriptedMsgBoxAnswersAndIsRecorded) {
  kes::GuionMensajes guion;
  // Queued before the key is pressed, because the box takes its answer from the script while
  // PulsarTecla is still running.
  guion.Responder(vb::OK);
  FrmMuestra f;
  f.Show();
  f.TxtFields(0).SetFocus();
  PulsarTecla(f.TxtFields(0), vbKeyReturn);  // empty code: refused
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, " Debe informar el Codigo!");
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador...");
  EXPECT_EQ(guion.Ultima().estilo, vb::Exclamation);
  // The single queued answer was used by the single box.
  EXPECT_EQ(guion.Pendientes(), 0u);
  EXPECT_TRUE(f.Error);
  // Error was set, so TxtFields_KeyDown skipped FocoSiguiente and field 0 kept the focus.
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));
}

TEST(Formularios, UnexpectedMsgBoxFailsAtOnce) {
  kes::GuionMensajes guion;
  FrmMuestra f;
  f.Show();
  f.TxtFields(0).SetFocus();
  // The empty code asks for a box and the script holds no answer, so the exception comes out of
  // the simulated key press. The box is recorded all the same, as the next check shows.
  EXPECT_THROW(PulsarTecla(f.TxtFields(0), vbKeyReturn), kes::CajaInesperada);
  EXPECT_EQ(guion.Cajas().size(), 1u);
  // The form is still usable afterwards.
  Teclear(f.TxtFields(0), "7");
  EXPECT_EQ(f.TxtFields(0).Text(), "7");
}

TEST(Formularios, ModalFormIsFilledByTheScriptAndReturnsItsResult) {
  GuionFormularios guion;
  // Queues an action to run while the form is shown modally, since Show(vbModal) does not return
  // until the form is hidden. Actions are used in order: this one serves the first Show and the
  // next one the second.
  guion.Al<FrmDialogo>([](FrmDialogo& d) {
    EXPECT_TRUE(d.Visible());
    EXPECT_TRUE(d.Modal());
    d.TxtNombre.SetFocus();
    Teclear(d.TxtNombre, "Juan");
    PulsarTecla(d.TxtNombre, vbKeyReturn);  // Enter presses the default button
  });
  // Esc presses the button marked Cancel, whose Click sets Aceptar back to false and hides the
  // dialog.
  guion.Al<FrmDialogo>([](FrmDialogo& d) { PulsarTecla(d.TxtNombre, vbKeyEscape); });

  FrmDialogo d;
  d.Show(vbModal);
  EXPECT_TRUE(d.Aceptar);
  EXPECT_EQ(d.pNombre, "Juan");
  EXPECT_FALSE(d.Visible());
  // The dialog's buttons hide it without unloading, so the same object can be shown again below
  // and is unloaded explicitly at the end.
  EXPECT_TRUE(d.Loaded());

  d.Show(vbModal);  // Esc presses the cancel button
  EXPECT_FALSE(d.Aceptar);
  EXPECT_EQ(guion.Mostrados(), (std::vector<std::string>{"FrmDialogo", "FrmDialogo"}));
  EXPECT_EQ(guion.Pendientes(), 0u);
  d.Unload();
}

TEST(Formularios, UnexpectedOrUnclosedModalFormFailsWithoutBlocking) {
  {
    FrmDialogo d;  // no script on the offscreen platform
    // The script object is created further down, so nothing could close this dialog; the exception
    // takes the place of an endless wait and the form is left hidden.
    EXPECT_THROW(d.Show(vbModal), FormularioInesperado);
    EXPECT_FALSE(d.Visible());
  }
  GuionFormularios guion;
  {
    FrmDialogo d;
    // Now a script exists but its queue is empty, which counts as an unexpected form as well.
    EXPECT_THROW(d.Show(vbModal), FormularioInesperado);
  }
  guion.Al<FrmMuestra>([](FrmMuestra&) {});
  {
    FrmDialogo d;  // not the form the script expects
    EXPECT_THROW(d.Show(vbModal), FormularioInesperado);
  }
  // Accepts whichever form comes next, so the type is not the problem here: the action returns
  // without hiding the dialog.
  guion.AlSiguiente([](Formulario&) {});
  {
    FrmDialogo d;  // the action left it open
    EXPECT_THROW(d.Show(vbModal), FormularioInesperado);
    EXPECT_FALSE(d.Visible());
  }
}

TEST(Formularios, ValidateCancelKeepsTheFocus) {
  FrmMuestra f;
  f.Show();
  // Refuses to leave field 1 while it is empty; the other fields pass. It is set on this form
  // alone, so the other tests move the focus without validation.
  f.TxtFields.Validate = [&](int Index, bool& Cancel) {
    f.Anotar("Validate", Index);
    Cancel = Index == 1 && f.TxtFields(1).Text().empty();
  };
  f.TxtFields(1).SetFocus();
  f.eventos.clear();
  f.TxtFields(2).SetFocus();
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(1));
  // A refused move raises neither LostFocus nor GotFocus: the Validate entry stands alone.
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Validate(1)"}));

  f.TxtFields(1).Text("Pintura");
  f.eventos.clear();
  Clic(f.TxtFields(2));
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(2));
  // The log was cleared after the text was set, so Validate is the first event of the click, ahead
  // of the focus events.
  EXPECT_EQ(Pos(f.eventos, "Validate(1)"), 0);
  EXPECT_LT(Pos(f.eventos, "LostFocus(1)"), Pos(f.eventos, "GotFocus(2)"));

  // A control that does not cause validation takes the focus without it.
  f.TxtFields(1).Text("");
  f.TxtFields(1).SetFocus();
  // The property that counts is that of the control receiving the focus: field 1 is empty again
  // and would refuse, yet going to field 0 does not ask it.
  f.TxtFields(0).CausesValidation(false);
  f.eventos.clear();
  f.TxtFields(0).SetFocus();
  EXPECT_EQ(f.ActiveControl(), &f.TxtFields(0));
  EXPECT_FALSE(Contiene(f.eventos, std::string("Validate(1)")));
}

TEST(Formularios, MeasuresInTwipsAndWindowProperties) {
  FrmMuestra f;
  f.Move(1500, 750, 9600, 6300);
  EXPECT_EQ(f.Left(), 1500);
  EXPECT_EQ(f.Top(), 750);
  EXPECT_EQ(f.Width(), 9600);
  EXPECT_EQ(f.Height(), 6300);
  // A pixel is 15 twips here. The frame takes 8 pixels across and 30 down, so 9600 x 6300 leaves
  // an inner area of 9480 x 5850 twips.
  EXPECT_EQ(f.ScaleWidth(), 9600 - 8 * 15);
  EXPECT_EQ(f.ScaleHeight(), 6300 - 30 * 15);
  EXPECT_EQ(f.TxtFields(1).Left(), 2115);  // 2120 twips snap to whole pixels
  // 1900 / 15 is 126.67, rounded to 127 pixels, and 127 * 15 gives 1905.
  EXPECT_EQ(f.TxtFields(1).Width(), 1905);
  f.Centrar();
  // Dividing by 15 and multiplying back cuts the position to a whole pixel: a difference of 5775
  // twips halves to 2887, which becomes 192 * 15 = 2880.
  EXPECT_EQ(f.Left(), (Screen.Width() - f.Width()) / 2 / 15 * 15);
  EXPECT_GT(f.TextWidth("XXXX"), f.TextWidth("XX"));
  // Allows 30 twips, two pixels, for rounding in the measured widths.
  EXPECT_GE(f.TextWidth("XXXX"), 2 * f.TextWidth("XX") - 30);
  // A width measured before follows the form's font when it changes.
  int pequenio = f.TextWidth("XXXXXXXXXX");
  f.FontSize(f.FontSize() * 2);
  // Asks for more than one and a half times the old width instead of exactly double, since glyph
  // widths need not scale exactly with the font size.
  EXPECT_GT(f.TextWidth("XXXXXXXXXX"), pequenio * 3 / 2);
  // A text of several lines measures as wide as its widest line.
  EXPECT_EQ(f.TextWidth("XX\r\nXXXXXXXXXX"), f.TextWidth("XXXXXXXXXX"));
  f.SiempreVisible(true);
  EXPECT_TRUE(f.Ventana()->windowFlags() & Qt::WindowStaysOnTopHint);
  f.Opacidad(200);
  // The opacity is given from 0 to 255 and Qt keeps it from 0 to 1, so 200 should read back as
  // about 0.784.
  EXPECT_NEAR(f.Ventana()->windowOpacity(), 200 / 255.0, 0.01);
  f.Caption("Otra");
  EXPECT_EQ(f.Caption(), "Otra");
}

TEST(Formularios, FormPictureIsWritten) {
  kes::GuionMensajes guion;
  FrmMuestra f;
  f.Show();
  f.TxtFields(0).SetFocus();
  Teclear(f.TxtFields(0), "12");
  Teclear(f.TxtFields(1), "Soldadura de caños");
  auto ruta = kes::test::RutaImagen("FrmMuestra.png");
  // Removes the picture of an earlier run, so that the image read below must come from this call.
  std::filesystem::remove(ruta);
  ASSERT_TRUE(GuardarImagen(f, ruta.string()));
  QImage img(QString::fromStdString(ruta.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  // The picture covers the inner area without the frame: 9480 twips of ScaleWidth make 632 pixels.
  EXPECT_EQ(img.width() * 15, f.ScaleWidth());
  EXPECT_EQ(img.height() * 15, f.ScaleHeight());
}
