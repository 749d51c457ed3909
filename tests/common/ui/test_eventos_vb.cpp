// Event order and robustness of forms: Validate, Activate, exceptions out of event handlers,
// real nested modal waits, controls unloaded inside their own events, the Qt message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/mensajes_qt.h"
#include "common/ui/simular.h"

using namespace kes::ui;
namespace vb = kes::vb;

namespace {

// Form with three text boxes and a button that logs its events in order. The button hides the form
// without unloading it, so a dialog closed this way keeps its state and a later Show does not load
// it again.
class FrmCampos : public Formulario {
 public:
  ControlArray<TextBox> Txt{this, "Txt", 3};
  CommandButton CmdAceptar{this, "CmdAceptar"};
  std::vector<std::string> eventos;

  explicit FrmCampos(std::string nombre = "FrmCampos") : Formulario(std::move(nombre)) {
    // The tops are 120, 520 and 920; with a height of 315 the boxes do not overlap, so a simulated
    // click hits the intended one.
    for (int i = 0; i < 3; ++i) Txt(i).Move(120, 120 + i * 400, 1500, 315);
    CmdAceptar.Move(120, 1400, 1200, 375);
    // The cancel argument is left untouched, so validation never holds the focus back.
    Txt.Validate = [this](int Index, bool&) { Anotar("Validate", Index); };
    Txt.GotFocus = [this](int Index) { Anotar("GotFocus", Index); };
    Txt.LostFocus = [this](int Index) { Anotar("LostFocus", Index); };
    CmdAceptar.Click = [this] {
      eventos.push_back("Click");
      Hide();
    };
  }
  void Anotar(const std::string& e, int i) { eventos.push_back(e + "(" + std::to_string(i) + ")"); }
  long Cuenta(const std::string& e) const { return std::count(eventos.begin(), eventos.end(), e); }

 protected:
  void Form_Load() override { eventos.push_back("Form_Load"); }
  void Form_Activate() override { eventos.push_back("Form_Activate"); }
  void Form_Deactivate() override { eventos.push_back("Form_Deactivate"); }
};

// Modal display in a real nested event loop, as the program does it.
struct ModalReal : ServicioFormularios {
  // Blocks inside Show until the form is hidden or unloaded, while queued events keep running.
  void MostrarModal(Formulario& f) override { f.EsperarCierre(); }
};

// Runs the function from the event loop once the current code waits.
void Luego(std::function<void()> f, int ms = 0) { QTimer::singleShot(ms, qApp, std::move(f)); }

// A key as the window system delivers it from the event loop (nothing is rethrown here).
void TeclaDelSistema(Control& c) {
  // The event goes straight to the widget that takes the keyboard. An exception in the handler
  // does not come back to this caller, so it has to surface through whichever wait is running.
  QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(c.WidgetTeclado(), &k);
}

// Ends every visible form after a while, so that a broken wait fails instead of hanging.
struct Vigilante {
  // Being a member, the timer dies with the guard, so a test that ends in time never sees it fire.
  QTimer t;
  bool disparado = false;
  Vigilante() {
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [this] {
      disparado = true;
      // Hiding ends the waits of forms; a message box is not among the forms, so the active modal
      // widget is closed separately.
      for (auto* f : Forms()) f->Hide();
      if (auto* w = QApplication::activeModalWidget()) w->close();
    });
    t.start(5000);
  }
};

}  // namespace

// The three ways of moving the focus must give the same sequence: the box being left validates,
// then loses the focus, and only then does the next one gain it. Each clear() drops the events of
// the previous move.
TEST(EventosVb, ValidateIsRaisedOncePerFocusChange) {
  FrmCampos f;
  f.Show();
  f.Txt(0).SetFocus();
  f.eventos.clear();
  f.Txt(1).SetFocus();  // by code
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Validate(0)", "LostFocus(0)", "GotFocus(1)"}));
  f.eventos.clear();
  f.FocoSiguiente();  // as Tab does
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Validate(1)", "LostFocus(1)", "GotFocus(2)"}));
  f.eventos.clear();
  Clic(f.Txt(0));  // with the mouse
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"Validate(2)", "LostFocus(2)", "GotFocus(0)"}));
}

TEST(EventosVb, EveryShowOfAHiddenFormRaisesActivate) {
  GuionFormularios guion;
  // One script per modal Show, used up in order; the main form is shown without a modal wait and
  // takes none.
  guion.Al<FrmCampos>([](FrmCampos& d) { Clic(d.CmdAceptar); });
  guion.Al<FrmCampos>([](FrmCampos& d) { Clic(d.CmdAceptar); });
  FrmCampos principal("FrmPrincipal");
  principal.Show();
  FrmCampos d;
  d.Show(vbModal);
  EXPECT_EQ(d.Cuenta("Form_Activate"), 1);
  // The form under the closed dialog is the active one again.
  EXPECT_EQ(Screen.ActiveForm(), &principal);
  d.Show(vbModal);
  EXPECT_EQ(d.Cuenta("Form_Load"), 1);
  EXPECT_EQ(d.Cuenta("Form_Activate"), 2);
  // The main form is activated by its own Show and again after each of the two dialogs, which
  // makes 3, and deactivated once per dialog, which makes 2.
  EXPECT_EQ(principal.Cuenta("Form_Activate"), 3);
  EXPECT_EQ(principal.Cuenta("Form_Deactivate"), 2);
  d.Unload();
  principal.Unload();
  EXPECT_EQ(Screen.ActiveForm(), nullptr);
}

// The message script has no answer prepared, so the box raised by the key handler throws. The
// inner block destroys the form and the script first; what follows checks that a new event loop
// still runs queued work.
TEST(EventosVb, AnExceptionOutOfAnEventHandlerLeavesLaterEventLoopsWorking) {
  {
    kes::GuionMensajes guion;
    FrmCampos f;
    f.Txt.KeyDown = [](int, int&, int) { kes::MsgBox("inesperada"); };
    f.Show();
    EXPECT_THROW(PulsarTecla(f.Txt(0), vbKeyA), kes::CajaInesperada);
  }
  QEventLoop bucle;
  bool corrio = false;
  Luego([&] {
    corrio = true;
    bucle.quit();
  });
  // Safety exit: a loop that never ran the queued function would end with 7 after three seconds,
  // so a result of 0 shows that quit() ended it.
  QTimer::singleShot(3000, &bucle, [&] { bucle.exit(7); });
  EXPECT_EQ(bucle.exec(), 0);
  EXPECT_TRUE(corrio);
}

// The same dialog is closed in two ways. After the button it is hidden but still loaded; after
// Unload it is not loaded either, and in both cases Show must return before the guard fires.
TEST(EventosVb, RealModalWaitEndsWhenTheFormIsHiddenOrUnloaded) {
  ModalReal real;
  // The service is global and real is a local object, so the previous one is put back before the
  // test ends.
  auto* previo = SetServicioFormularios(&real);
  Vigilante v;
  FrmCampos d;
  Luego([&] { Clic(d.CmdAceptar); });
  d.Show(vbModal);
  EXPECT_FALSE(d.Visible());
  EXPECT_TRUE(d.Loaded());
  Luego([&] { d.Unload(); });
  d.Show(vbModal);
  EXPECT_FALSE(d.Loaded());
  EXPECT_FALSE(v.disparado);
  SetServicioFormularios(previo);
}

TEST(EventosVb, AnExceptionCaughtInsideANestedModalDoesNotEndTheOuterOne) {
  ModalReal real;
  auto* previo = SetServicioFormularios(&real);
  Vigilante v;
  FrmCampos exterior("FrmExterior"), interior("FrmInterior");
  bool atrapada = false, exterior_visible = false;
  interior.Txt.KeyDown = [](int, int&, int) { throw kes::Error(5, "falla"); };
  // Runs inside the outer wait. It queues the key for the inner form first, because the inner Show
  // blocks until that key makes the handler throw.
  Luego([&] {
    Luego([&] { TeclaDelSistema(interior.Txt(0)); });
    try {
      interior.Show(vbModal);
    } catch (const kes::Error&) {
      atrapada = true;
    }
    exterior_visible = exterior.Visible();
    // The delay leaves the outer loop turning on its own for a while. Had the caught exception
    // ended it, Show would have returned before this click and the count of clicks would be 0.
    Luego([&] { Clic(exterior.CmdAceptar); }, 50);
  });
  exterior.Show(vbModal);
  EXPECT_TRUE(atrapada);
  EXPECT_TRUE(exterior_visible);
  EXPECT_EQ(exterior.Cuenta("Click"), 1);  // the outer wait lasted until its own button
  EXPECT_FALSE(v.disparado);
  SetServicioFormularios(previo);
}

// The key is delivered by the event loop, so the error cannot reach the test directly; Show has to
// carry it out of the wait. If it were swallowed, the dialog would stay up until the guard closed
// it.
TEST(EventosVb, AnExceptionOutOfAnEventDuringAModalWaitIsRethrownByShow) {
  ModalReal real;
  auto* previo = SetServicioFormularios(&real);
  Vigilante v;
  FrmCampos d;
  d.Txt.KeyDown = [](int, int&, int) { throw kes::Error(5, "falla"); };
  Luego([&] { TeclaDelSistema(d.Txt(0)); });
  EXPECT_THROW(d.Show(vbModal), kes::Error);
  EXPECT_FALSE(v.disparado);
  SetServicioFormularios(previo);
}

TEST(EventosVb, ARunTimeElementCannotBeUnloadedInsideItsOwnEvent) {
  FrmCampos f;
  TextBox& nuevo = f.Txt.Load(3);
  // In VB an element loaded at run time starts hidden, so it is made visible before it receives
  // keys.
  nuevo.Visible(true);
  int errores = 0;
  f.Txt.KeyDown = [&](int Index, int&, int) {
    try {
      f.Txt.Unload(Index);
    } catch (const kes::Error& e) {
      // 365 is the VB error for an unload that is not allowed in the current context. The element
      // must survive it, because its own event is still running.
      EXPECT_EQ(e.Number, 365);
      ++errores;
    }
  };
  f.Show();
  PulsarTecla(f.Txt(3), vbKeyA);
  EXPECT_EQ(errores, 1);
  EXPECT_TRUE(f.Txt.Existe(3));
  // Outside its events it can go.
  f.Txt.KeyDown = nullptr;
  // The event running here belongs to the button, so box 3 is free to be removed. The reference
  // nuevo dangles from then on and must not be used.
  f.CmdAceptar.Click = [&] { f.Txt.Unload(3); };
  Clic(f.CmdAceptar);
  EXPECT_FALSE(f.Txt.Existe(3));
}

// Each row gives a style, the way to answer and the expected result. For instance, YesNo with
// DefaultButton2 answered through the default button gives No, and Esc gives OK on a box that has
// only an OK button.
TEST(EventosVb, QtMessageBoxAnswersWithTheButtonsOfItsStyle) {
  MensajesQt m;
  struct Caso {
    int estilo;
    const char* pulsar;  // button text, "" presses Enter (default), "esc" presses Esc
    int respuesta;
  } casos[] = {
      {vb::OKOnly, "", vb::OK},
      {vb::OKOnly, "esc", vb::OK},
      {vb::YesNo + vb::Question + vb::DefaultButton2, "", vb::No},
      {vb::YesNo, "Sí", vb::Yes},
      {vb::YesNoCancel, "esc", vb::Cancel},
      {vb::AbortRetryIgnore + vb::DefaultButton3, "", vb::Ignore},
      {vb::AbortRetryIgnore, "Anular", vb::Abort},
      {vb::RetryCancel, "Reintentar", vb::Retry},
      {vb::OKCancel + vb::DefaultButton2, "", vb::Cancel},
  };
  for (const auto& c : casos) {
    std::string visto;
    // MsgBox blocks, so the answer is queued first and runs in the box's own loop. If no box is up
    // it does nothing, and visto stays empty, which the title check then reports.
    Luego([&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja) return;
      visto = caja->windowTitle().toStdString();
      std::string p = c.pulsar;
      if (p.empty()) {
        caja->defaultButton()->click();
      } else if (p == "esc") {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(caja, &k);
      } else {
        // Buttons are matched by their exact label, so the table also fixes the Spanish captions.
        for (auto* b : caja->buttons())
          if (b->text().toStdString() == p) b->click();
      }
    });
    EXPECT_EQ(m.MsgBox("¿Seguro?", c.estilo, "Aviso"), c.respuesta) << c.estilo << " " << c.pulsar;
    EXPECT_EQ(visto, "Aviso");
  }
}

// The box runs its own loop, and an error thrown by a form event during it must both close the box
// and come out of MsgBox. The guard would close a stuck box too, but without the exception, so
// both checks are needed.
TEST(EventosVb, AnExceptionOutOfAnEventWhileAQtBoxIsUpEndsTheBox) {
  MensajesQt m;
  FrmCampos f;
  f.Txt.KeyDown = [](int, int&, int) { throw kes::Error(5, "falla"); };
  f.Show();
  Vigilante v;
  Luego([&] { TeclaDelSistema(f.Txt(0)); });
  EXPECT_THROW(m.MsgBox("Procesando", vb::OKOnly, "Aviso"), kes::Error);
  EXPECT_FALSE(v.disparado);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {
// Raises a message box while being activated; with no answer scripted for it, the activation
// throws in the middle of Show.
class FrmAvisa : public FrmCampos {
 public:
  FrmAvisa() : FrmCampos("FrmAvisa") {}

 protected:
  void Form_Activate() override {
    FrmCampos::Form_Activate();
    kes::MsgBox("Bienvenido", vb::Information, "Aviso");
  }
};
}  // namespace

TEST(EventosVb, AModalFormWhoseActivateFailsDoesNotStayUp) {
  kes::GuionMensajes mensajes;
  GuionFormularios guion;
  // The script stands for the user at the dialog, so reaching it would mean that Show carried on
  // after the failed activation.
  guion.Al<FrmAvisa>([](FrmAvisa&) { ADD_FAILURE() << "the display went on"; });
  FrmAvisa f;
  EXPECT_THROW(f.Show(vbModal), kes::CajaInesperada);
  // Show has to undo what it had set up: visibility, the modal flag, the window's modality and the
  // active form. Leftover modality would affect a later display of the same form.
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.Modal());
  EXPECT_EQ(f.Ventana()->windowModality(), Qt::NonModal);
  EXPECT_NE(Screen.ActiveForm(), &f);
}

// Scripts are taken in display order: the outer form gets the first, and the Show inside it gets
// the second. The inner form unloads itself on Escape, so the KeyPress that would follow, with
// code 27, must not be raised.
TEST(EventosVb, UnloadInsideKeyDownRaisesNoKeyPressAndScriptsNest) {
  GuionFormularios guion;
  FrmCampos exterior("FrmExterior"), interior("FrmInterior");
  std::string resultado;
  // The script of the outer form shows the inner one, which its own step fills.
  guion.Al<FrmCampos>([&](FrmCampos& e) {
    interior.Show(vbModal);
    // The inner form is already unloaded at this point, yet its box still gives the typed text.
    resultado = interior.Txt(0).Text();
    Clic(e.CmdAceptar);
  });
  guion.Al<FrmCampos>([](FrmCampos& i) {
    i.Txt(0).SetFocus();
    Teclear(i.Txt(0), "abc");
    // The handlers are set after the typing, so the only key they see is Escape.
    i.Txt.KeyDown = [&i](int, int& KeyCode, int) {
      if (KeyCode == vbKeyEscape) i.Unload();
    };
    i.Txt.KeyPress = [&i](int, int& KeyAscii) { i.Anotar("KeyPress", KeyAscii); };
    PulsarTecla(i.Txt(0), vbKeyEscape);
  });
  exterior.Show(vbModal);
  EXPECT_EQ(guion.Mostrados(), (std::vector<std::string>{"FrmExterior", "FrmInterior"}));
  EXPECT_EQ(resultado, "abc");
  EXPECT_FALSE(interior.Loaded());
  EXPECT_EQ(interior.Cuenta("KeyPress(27)"), 0);
  EXPECT_EQ(exterior.Cuenta("Click"), 1);
}

// The typed "Pedro" differs from the default "Juan", so the result shows that the edited text is
// returned. Cancelling gives no value at all, which callers can tell from an empty text.
TEST(EventosVb, QtInputBoxGivesTheTextOrNothingWhenCancelled) {
  MensajesQt m;
  struct Caso {
    bool aceptar;
    bool oculto;
  } casos[] = {{true, false}, {false, false}, {true, true}};
  for (const auto& c : casos) {
    bool enmascarado = false;
    Luego([&] {
      auto* d = QApplication::activeModalWidget();
      if (!d) return;
      auto* e = d->findChild<QLineEdit*>();
      if (!e) return;
      // The echo mode must be read while the dialog is up; it is compared afterwards with the
      // hidden flag passed to InputBox.
      enmascarado = e->echoMode() == QLineEdit::Password;
      e->setText("Pedro");
      for (auto* b : d->findChildren<QPushButton*>())
        if (b->text() == (c.aceptar ? "Aceptar" : "Cancelar")) b->click();
    });
    auto r = m.InputBox("Nombre", "Datos", "Juan", c.oculto);
    if (c.aceptar)
      EXPECT_EQ(r, std::optional<std::string>("Pedro"));
    else
      EXPECT_EQ(r, std::nullopt);
    EXPECT_EQ(enmascarado, c.oculto);
  }
}

// Pressing raises only MouseDown and moves the focus; MouseUp and then Click wait for the release.
TEST(EventosVb, APressAndAReleaseApartRaiseDownThenUpAndClickOnlyOnTheRelease) {
  FrmCampos f;
  f.Show();
  std::vector<std::string> boton;
  f.CmdAceptar.Click = [&] { boton.push_back("Click"); };
  f.CmdAceptar.MouseDown = [&](int b, int, float, float) { boton.push_back("MouseDown " + std::to_string(b)); };
  f.CmdAceptar.MouseUp = [&](int b, int, float, float) { boton.push_back("MouseUp " + std::to_string(b)); };
  PresionarBoton(f.CmdAceptar);
  EXPECT_EQ(boton, (std::vector<std::string>{"MouseDown 1"}));
  EXPECT_EQ(f.ActiveControl(), &f.CmdAceptar) << "the press gives the focus, as the mouse does";
  SoltarBoton(f.CmdAceptar);
  EXPECT_EQ(boton, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click"}));

  // A key of the numeric pad held in a text box: its pad code down, the digit typed, up apart.
  std::vector<std::string> teclas;
  f.Txt.KeyDown = [&](int, int& k, int) { teclas.push_back("Down " + std::to_string(k)); };
  f.Txt.KeyUp = [&](int, int& k, int) { teclas.push_back("Up " + std::to_string(k)); };
  f.Txt(1).SetFocus();
  // The pad code is 96 + 7 = 103, but the character typed is still "7". The digit in the main row
  // has the code 48 + 7 = 55, and PulsarTecla sends its press and release together, so the text
  // ends as "77".
  PresionarTecla(f.Txt(1), vbKeyNumpad0 + 7);
  EXPECT_EQ(teclas, (std::vector<std::string>{"Down 103"}));
  EXPECT_EQ(f.Txt(1).Text(), "7");
  SoltarTecla(f.Txt(1), vbKeyNumpad0 + 7);
  PulsarTecla(f.Txt(1), vbKey0 + 7);
  EXPECT_EQ(teclas, (std::vector<std::string>{"Down 103", "Up 103", "Down 55", "Up 55"}));
  EXPECT_EQ(f.Txt(1).Text(), "77");
  f.Hide();
}
