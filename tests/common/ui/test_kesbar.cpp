// Action toolbar KesBar on a sample maintenance form: the eight keys by click and by
// shortcut, shortcuts consumed before the focused field sees them, disabled buttons dead to
// both, and the form's tabs, menus and picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/ui/kesbar.h"
#include "common/ui/simular.h"
#include "tests/common/ui/frm_mantenimiento.h"
#include "tests/support/testsupport.h"
#include "tests/support/imagen.h"

using namespace kes::ui;
using kes::test::NumeroError;
using kes::ui::prueba::FrmMantenimiento;

namespace {

// One row per button: its key, its shortcut, and the pair of KesBar members that read and set its
// enabled state, so that one test body can serve all the buttons.
struct Tecla {
  const char* clave;
  int tecla;
  bool (KesBar::*habilitado)() const;
  void (KesBar::*habilitar)(bool);
};

// Reader and setter share a name; the type of the struct field picks the overload. A row added
// here also enters the parameterised tests, and the button count checked further down has to
// agree.
const Tecla kTeclas[] = {
    {"NUEVO", vbKeyF5, &KesBar::NuevoHabilitado, &KesBar::NuevoHabilitado},
    {"BORRAR", vbKeyF7, &KesBar::BorrarHabilitado, &KesBar::BorrarHabilitado},
    {"GRABAR", vbKeyF6, &KesBar::GrabarHabilitado, &KesBar::GrabarHabilitado},
    {"PLANILLA", vbKeyF8, &KesBar::PlanillaHabilitado, &KesBar::PlanillaHabilitado},
    {"CONSULTAR", vbKeyF3, &KesBar::ConsultarHabilitado, &KesBar::ConsultarHabilitado},
    {"REPORTE", vbKeyF9, &KesBar::ReporteHabilitado, &KesBar::ReporteHabilitado},
    {"CERRAR", vbKeyF12, &KesBar::CerrarHabilitado, &KesBar::CerrarHabilitado},
    {"CANCELAR", vbKeyF11, &KesBar::CancelarHabilitado, &KesBar::CancelarHabilitado},
};

class KesBarTest : public ::testing::TestWithParam<Tecla> {
 protected:
  // The form member is built before this body runs. The log is cleared last, so that what showing
  // and focusing the form may add does not reach the tests.
  KesBarTest() {
    f.Show();
    f.TxtFields(1).SetFocus();
    f.eventos.clear();
  }
  ~KesBarTest() override { f.Unload(); }
  FrmMantenimiento f;
};

TEST_P(KesBarTest, ElClicDisparaSuClave) {
  ClicBoton(f.KesBar1.Buttons(GetParam().clave));
  // Comparing the whole log also shows that the click was raised once and that nothing else was
  // recorded.
  EXPECT_EQ(f.eventos, std::vector<std::string>{std::string("click ") + GetParam().clave});
}

TEST_P(KesBarTest, ElAtajoDisparaSuClaveAntesQueElCampoLaVea) {
  const Tecla& t = GetParam();
  EXPECT_EQ(KesBar::Atajo(t.clave), t.tecla);
  // Function key codes are consecutive, so the number follows from the distance to F1: 116 - 112 +
  // 1 gives "(F5)" for NUEVO.
  std::string f_n = "(F" + std::to_string(t.tecla - vbKeyF1 + 1) + ")";
  EXPECT_NE(f.KesBar1.Buttons(t.clave).ToolTipText().find(f_n), std::string::npos);
  PulsarTecla(f.TxtFields(1), t.tecla);
  // The key was sent to the field, yet no KeyDown entry appears: the bar took it first, and the
  // field's text below is unchanged.
  EXPECT_EQ(f.eventos, std::vector<std::string>{std::string("click ") + t.clave});
  EXPECT_EQ(f.TxtFields(1).Text(), "Soldadura de caños");
}

TEST_P(KesBarTest, DeshabilitadoNoRespondeNiAlClicNiAlAtajo) {
  const Tecla& t = GetParam();
  // Calls the reader through its member pointer; the button must start enabled for the rest of the
  // test to mean something.
  EXPECT_TRUE((f.KesBar1.*t.habilitado)());
  (f.KesBar1.*t.habilitar)(false);
  EXPECT_FALSE((f.KesBar1.*t.habilitado)());
  EXPECT_FALSE(f.KesBar1.Habilitado(t.clave));
  // Only this button went off.
  for (const Tecla& otra : kTeclas) {
    // Compares pointers, not text. That works because the parameter is a copy of a kTeclas row and
    // so carries the same pointer as its own row.
    if (otra.clave != t.clave) {
      EXPECT_TRUE(f.KesBar1.Habilitado(otra.clave)) << otra.clave;
    }
  }
  ClicBoton(f.KesBar1.Buttons(t.clave));
  PulsarTecla(f.TxtFields(1), t.tecla);
  // ProcesaTecla takes the code by reference and sets it to 0 when the key belongs to the bar, so
  // it needs a variable of its own.
  int codigo = t.tecla;
  f.KesBar1.ProcesaTecla(codigo);
  EXPECT_EQ(codigo, 0);  // still the bar's key: the field never gets it
  EXPECT_TRUE(f.eventos.empty());
  (f.KesBar1.*t.habilitar)(true);
  // Enabling the button again brings the shortcut back, with a single click in the log that the
  // disabled attempts left empty.
  PulsarTecla(f.TxtFields(1), t.tecla);
  EXPECT_EQ(f.eventos, std::vector<std::string>{std::string("click ") + t.clave});
}

// Uses the key as the test's suffix, so a failure names its button. The suffixes must be unique
// and contain only characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(OchoBotones, KesBarTest, ::testing::ValuesIn(kTeclas),
                         [](const auto& info) { return std::string(info.param.clave); });

TEST(KesBar, OchoBotonesHabilitadosConTituloYDibujo) {
  FrmMantenimiento f;
  ASSERT_EQ(f.KesBar1.Buttons.Count(), 8);
  EXPECT_STREQ(f.KesBar1.TypeName(), "KesBar");
  for (const Tecla& t : kTeclas) {
    Button& b = f.KesBar1.Buttons(t.clave);
    EXPECT_TRUE(b.Enabled()) << t.clave;
    EXPECT_FALSE(b.Caption().empty());
    // Widget() is cast straight to QToolButton, so the bar's buttons have to be built on that
    // class.
    EXPECT_FALSE(static_cast<QToolButton*>(b.Widget())->icon().isNull()) << t.clave;
  }
  EXPECT_EQ(f.KesBar1.Buttons("GRABAR").Caption(), "Grabar");
  // Keys by name, letter case ignored; a key that is not one of the eight is an error.
  f.KesBar1.Habilitado("borrar", false);
  EXPECT_FALSE(f.KesBar1.BorrarHabilitado());
  // NumeroError runs the lambda and gives back the number of the error it raised. Both the setter
  // and the reader refuse an unknown key, whereas Atajo below answers 0.
  EXPECT_EQ(NumeroError([&] { f.KesBar1.Habilitado("IMPRIMIR", false); }), 35601);
  EXPECT_EQ(NumeroError([&] { (void)f.KesBar1.Habilitado(""); }), 35601);
  EXPECT_EQ(KesBar::Atajo("imprimir"), 0);
}

TEST(KesBar, LasDemasTeclasSiguenAlCampo) {
  FrmMantenimiento f;
  f.Show();
  f.TxtFields(1).SetFocus();
  f.eventos.clear();
  PulsarTecla(f.TxtFields(1), vbKeyF2);
  PulsarTecla(f.TxtFields(1), vbKeyEscape);
  Teclear(f.TxtFields(1), "x");
  // F2 (113) reaches the field as KeyDown alone, while Esc (27) and x also raise KeyPress. The x
  // has key code 88 and character code 120.
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"KeyDown 1 113", "KeyDown 1 27", "KeyPress 1 27", "KeyDown 1 88",
                                                 "KeyPress 1 120"}));
  for (int tecla : {vbKeyF1, vbKeyF2, vbKeyF4, vbKeyF10, vbKeyEscape, vbKeyReturn, vbKeyA}) {
    int codigo = tecla;
    f.KesBar1.ProcesaTecla(codigo);
    // A code outside the bar's shortcuts comes back unchanged, which tells the caller to pass the
    // key on.
    EXPECT_EQ(codigo, tecla);
  }
  f.Unload();
}

TEST(KesBar, UnaBarraDeshabilitadaNoRespondeAlAtajo) {
  FrmMantenimiento f;
  f.Show();
  f.KesBar1.Enabled(false);
  PulsarTecla(f.TxtFields(0), vbKeyF5);
  ClicBoton(f.KesBar1.Buttons("NUEVO"));
  EXPECT_TRUE(f.eventos.empty());
  // Disabling the whole bar leaves each button's own state alone, so NUEVO still reads as enabled
  // although it did not respond.
  EXPECT_TRUE(f.KesBar1.NuevoHabilitado());
  f.Unload();
}

TEST(KesBar, BTagPorReferenciaYExcepcionesDelClick) {
  FrmMantenimiento f;
  f.Show();
  f.TxtFields(0).SetFocus();
  std::string visto;
  f.KesBar1.click = [&](std::string& BTag) {
    visto = BTag;
    BTag = "OTRA";  // the form may change its copy; the next click still gets the key
  };
  // Two presses of the same button, by key and by mouse: visto ends with the second value, so
  // "GRABAR" shows that the "OTRA" written the first time was not kept.
  PulsarTecla(f.TxtFields(0), vbKeyF6);
  ClicBoton(f.KesBar1.Buttons("GRABAR"));
  EXPECT_EQ(visto, "GRABAR");
  f.KesBar1.click = [](std::string&) { throw kes::Error(5, "Invalid procedure call or argument"); };
  // An error thrown in the click handler travels back through the simulated key press, and below
  // through the simulated click, with its number intact.
  EXPECT_EQ(NumeroError([&] { PulsarTecla(f.TxtFields(0), vbKeyF12); }), 5);
  EXPECT_EQ(NumeroError([&] { ClicBoton(f.KesBar1.Buttons("CERRAR")); }), 5);
  f.Unload();
}

// ---- the rest of the sample form ----

TEST(FormularioMantenimiento, PestanasOcultasYElegidas) {
  FrmMantenimiento f;
  f.Show();
  f.SSTab1.Tab(1);
  ASSERT_TRUE(f.LoVe(f.TxtFields(2)));
  f.SSTab1.Tab(2);
  f.eventos.clear();
  // Tab 2 is the current one, so hiding tab 1 does not move the selection and adds nothing to the
  // log.
  f.SSTab1.TabVisible(1, false);
  EXPECT_FALSE(f.LoVe(f.TxtFields(2)));
  // The field's own Visible stays true while its tab is hidden; LoVe is the check that takes the
  // tab into account.
  EXPECT_TRUE(f.TxtFields(2).Visible());
  f.SSTab1.Tab(0);
  // The entry names the tab being left, not the one chosen: going from 2 to 0 logs "Tab 2".
  EXPECT_EQ(f.eventos, std::vector<std::string>{"Tab 2"});
  EXPECT_TRUE(f.LoVe(f.TxtFields(0)));
  f.SSTab1.TabEnabled(2, false);
  // Neither click may change the selection: tab 2 is disabled and tab 1 is hidden.
  ClicPestana(f.SSTab1, 2);
  ClicPestana(f.SSTab1, 1);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_FALSE(f.LoVe(f.TbarDoc));
  f.SSTab1.TabEnabled(2, true);
  ClicPestana(f.SSTab1, 2);
  EXPECT_EQ(f.SSTab1.Tab(), 2);
  EXPECT_EQ(f.eventos.back(), "Tab 0");
  EXPECT_TRUE(f.LoVe(f.TbarDoc));
  f.Unload();
}

TEST(FormularioMantenimiento, MenuDePlantillasYBotonesDeDocumentos) {
  FrmMantenimiento f;
  f.Show();
  ElegirMenu(f.TbarPlantilla.Buttons(1), "Grabar");
  // The document buttons sit on tab 2, so it is chosen before the click. That adds the "Tab 0"
  // entry between the two events under test.
  f.SSTab1.Tab(2);
  ClicBoton(f.TbarDoc.Buttons(3));
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"ButtonMenuClick Grabar Grabar", "Tab 0", "ButtonClick 3"}));
  f.Unload();
}

TEST(FormularioMantenimiento, SeEscribeSuImagen) {
  FrmMantenimiento f;
  f.Show();
  f.TxtFields(1).SetFocus();
  auto ruta = kes::test::RutaImagen("FrmMantenimiento.png");
  // A picture left by an earlier run must not satisfy the checks that follow.
  std::filesystem::remove(ruta);
  ASSERT_TRUE(GuardarImagen(f, ruta.string()));
  QImage img(QString::fromStdString(ruta.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  EXPECT_EQ(img.width() * 15, f.ScaleWidth());
  f.Unload();
}

}  // namespace
