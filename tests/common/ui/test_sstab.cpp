// Tab control: tabs and their containers, what the user sees of a hidden or unselected
// tab, Click with the previous tab, and clicks on disabled or hidden tabs.
#include <gtest/gtest.h>

#include <QTabBar>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/simular.h"
#include "common/ui/sstab.h"
#include "tests/support/testsupport.h"

using namespace kes::ui;

namespace {

// Tries a three-page tab control on a form that has text boxes on each page and records its Click
// events. The constructor titles the tabs, places the boxes and hooks Click so that the index of
// the tab just left is added to clics. Tests change tabs from code or through simulated clicks,
// then compare the selected index, the recorded events and what LoVe reports. Tests that check
// visibility, layout or focus call Show first and Unload last.
class FrmPestanas : public Formulario {
 public:
  // Must stay ahead of the text boxes: members are built in declaration order, and their
  // initialisers ask this control for its pages.
  SSTab SSTab1{this, "SSTab1"};
  TextBox TxtCodigo{&SSTab1.Pestana(0), "TxtCodigo"};
  TextBox TxtDescripcion{&SSTab1.Pestana(1), "TxtDescripcion"};
  ControlArray<TextBox> TxtFields{&SSTab1.Pestana(0), "TxtFields"};
  std::vector<int> clics;

  FrmPestanas() : Formulario("FrmPestanas") {
    Move(0, 0, 7000, 5000);
    SSTab1.Move(0, 0, 6500, 4000);
    SSTab1.TabCaption(0, "Carga de Datos");
    SSTab1.TabCaption(1, "Descripción Adicional");
    SSTab1.TabCaption(2, "Archivos Relacionados");
    TxtFields.Crear(0);
    // The second argument overrides the array's own container, so element 0 sits on page 0 and
    // element 1 on page 2.
    TxtFields.Crear(1, &SSTab1.Pestana(2));
    TxtCodigo.Move(120, 120, 1500, 315);
    TxtDescripcion.Move(120, 120, 4000, 1500);
    SSTab1.Click = [this](int PreviousTab) { clics.push_back(PreviousTab); };
  }

  // Asks Qt whether the widget would show if the window did, which takes in every parent between
  // them. Visible() differs: it gives the control's own setting, whatever its tab does.
  bool LoVe(Control& c) { return c.Widget()->isVisibleTo(Ventana()); }
};

TEST(SSTab, TresPestanasConSusTitulosYContenedores) {
  FrmPestanas f;
  EXPECT_STREQ(f.SSTab1.TypeName(), "SSTab");
  EXPECT_EQ(f.SSTab1.Tabs(), 3);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_EQ(f.SSTab1.TabCaption(1), "Descripción Adicional");
  EXPECT_EQ(f.SSTab1.Barra()->tabText(2).toStdString(), "Archivos Relacionados");
  EXPECT_EQ(&f.TxtFields(1).Container(), &f.SSTab1.Pestana(2));
  // Container is the page that holds the control, while Parent is still the form.
  EXPECT_EQ(&f.TxtFields(1).Parent(), &f);
  EXPECT_EQ(f.SSTab1.Pestana(2).Index(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(f.SSTab1.TabVisible(i));
    EXPECT_TRUE(f.SSTab1.TabEnabled(i));
  }
}

TEST(SSTab, SoloSeVenLosControlesDeLaPestanaElegida) {
  FrmPestanas f;
  f.Show();
  EXPECT_TRUE(f.LoVe(f.TxtCodigo));
  EXPECT_FALSE(f.LoVe(f.TxtDescripcion));
  EXPECT_FALSE(f.LoVe(f.TxtFields(1)));
  f.SSTab1.Tab(2);
  EXPECT_FALSE(f.LoVe(f.TxtCodigo));
  EXPECT_TRUE(f.LoVe(f.TxtFields(1)));
  // Changing tabs must not touch the control's own setting, or returning to the tab could not tell
  // which controls the form had hidden.
  EXPECT_TRUE(f.TxtCodigo.Visible());
  // A control hidden by the form stays hidden on its selected tab.
  f.TxtFields(1).Visible(false);
  f.SSTab1.Tab(0);
  // Leaving and coming back would expose a switch that simply shows everything on the new page.
  f.SSTab1.Tab(2);
  EXPECT_FALSE(f.LoVe(f.TxtFields(1)));
  EXPECT_FALSE(f.TxtFields(1).Visible());
  f.Unload();
}

TEST(SSTab, OcultarUnaPestanaOcultaSusCamposSinTocarSuVisible) {
  FrmPestanas f;
  f.Show();
  f.SSTab1.Tab(1);
  ASSERT_TRUE(f.LoVe(f.TxtDescripcion));
  // Drops the 0 recorded by Tab(1), so that only the event caused by hiding is compared below.
  f.clics.clear();
  f.SSTab1.TabVisible(1, false);
  EXPECT_FALSE(f.SSTab1.TabVisible(1));
  EXPECT_FALSE(f.LoVe(f.TxtDescripcion));
  EXPECT_TRUE(f.TxtDescripcion.Visible());
  EXPECT_FALSE(f.SSTab1.Barra()->isTabVisible(1));
  // The selected tab was hidden: the next visible one takes its place.
  EXPECT_EQ(f.SSTab1.Tab(), 2);
  EXPECT_EQ(f.clics, std::vector<int>{1});
  // Selected from code while hidden, it still shows nothing.
  f.SSTab1.Tab(1);
  EXPECT_FALSE(f.LoVe(f.TxtDescripcion));
  f.SSTab1.TabVisible(1, true);
  // Tab 1 was still selected, so making it visible brings its page back without another Tab call.
  EXPECT_TRUE(f.LoVe(f.TxtDescripcion));
  f.Unload();
}

TEST(SSTab, OcultarLaUltimaElegidaPasaALaAnterior) {
  FrmPestanas f;
  f.SSTab1.Tab(2);
  f.clics.clear();
  f.SSTab1.TabVisible(2, false);
  // No tab follows 2, so the selection falls back to 1, and Click still reports 2 as the tab left.
  EXPECT_EQ(f.SSTab1.Tab(), 1);
  EXPECT_EQ(f.clics, std::vector<int>{2});
  // Hiding a tab that is not selected raises nothing.
  f.SSTab1.TabVisible(0, false);
  EXPECT_EQ(f.SSTab1.Tab(), 1);
  EXPECT_EQ(f.clics.size(), 1u);
}

TEST(SSTab, ElegirUnaPestanaDisparaClickConLaAnterior) {
  FrmPestanas f;
  f.SSTab1.Tab(2);
  f.SSTab1.Tab(0);
  // From 0, going to 2 reports 0, then going back to 0 reports 2.
  EXPECT_EQ(f.clics, (std::vector<int>{0, 2}));
  f.SSTab1.Tab(0);  // already selected: no event
  EXPECT_EQ(f.clics.size(), 2u);
  ClicPestana(f.SSTab1, 1);
  EXPECT_EQ(f.SSTab1.Tab(), 1);
  EXPECT_EQ(f.clics, (std::vector<int>{0, 2, 0}));
  ClicPestana(f.SSTab1, 0);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_EQ(f.clics.back(), 1);
}

TEST(SSTab, UnClicNoEligeUnaPestanaDeshabilitadaNiOculta) {
  FrmPestanas f;
  f.Show();
  f.SSTab1.TabEnabled(2, false);
  EXPECT_FALSE(f.SSTab1.TabEnabled(2));
  ClicPestana(f.SSTab1, 2);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_FALSE(f.LoVe(f.TxtFields(1)));
  f.SSTab1.TabVisible(1, false);
  ClicPestana(f.SSTab1, 1);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  // Also shows that disabling or hiding an unselected tab raises no Click.
  EXPECT_TRUE(f.clics.empty());
  // Code may still select a disabled tab.
  f.SSTab1.Tab(2);
  EXPECT_EQ(f.SSTab1.Tab(), 2);
  EXPECT_TRUE(f.LoVe(f.TxtFields(1)));
  f.Unload();
}

TEST(SSTab, UnaExcepcionEnClickLlegaAQuienEligio) {
  FrmPestanas f;
  f.SSTab1.Click = [](int) { throw kes::Error(5, "Invalid procedure call or argument"); };
  EXPECT_THROW(f.SSTab1.Tab(1), kes::Error);
  EXPECT_THROW(ClicPestana(f.SSTab1, 2), kes::Error);
  // The selection changes before Click runs and an error does not undo it: tab 2 stays selected
  // although its handler threw.
  EXPECT_EQ(f.SSTab1.Tab(), 2);
}

TEST(SSTab, IndicesFueraDeRangoDanError380) {
  FrmPestanas f;
  using kes::test::NumeroError;
  // With three tabs the valid indexes are 0 to 2, so 3 is the first one refused.
  EXPECT_EQ(NumeroError([&] { f.SSTab1.Tab(3); }), 380);
  EXPECT_EQ(NumeroError([&] { f.SSTab1.Tab(-1); }), 380);
  EXPECT_EQ(NumeroError([&] { f.SSTab1.TabVisible(3, false); }), 380);
  EXPECT_EQ(NumeroError([&] { (void)f.SSTab1.TabCaption(-1); }), 380);
  EXPECT_EQ(NumeroError([&] { (void)f.SSTab1.TabEnabled(5); }), 380);
  EXPECT_EQ(NumeroError([&] { f.SSTab1.Pestana(3); }), 380);
  EXPECT_EQ(NumeroError([&] { f.SSTab1.Tabs(0); }), 380);
  EXPECT_EQ(f.SSTab1.Tabs(), 3);
}

TEST(SSTab, MenosPestanasConservanSusControles) {
  FrmPestanas f;
  f.Show();
  f.SSTab1.Tab(2);
  f.clics.clear();
  // Going from three tabs to two removes the selected one, so the selection drops to 1 and Click
  // reports 2.
  f.SSTab1.Tabs(2);
  EXPECT_EQ(f.SSTab1.Tabs(), 2);
  EXPECT_EQ(f.SSTab1.Barra()->count(), 2);
  EXPECT_EQ(f.SSTab1.Tab(), 1);
  EXPECT_EQ(f.clics, std::vector<int>{2});
  EXPECT_FALSE(f.LoVe(f.TxtFields(1)));
  f.SSTab1.Tabs(3);
  // The tab that returns has a default title, not its old one, but the controls on its page were
  // kept.
  EXPECT_EQ(f.SSTab1.TabCaption(2), "Tab 2");
  f.SSTab1.Tab(2);
  EXPECT_TRUE(f.LoVe(f.TxtFields(1)));
  f.Unload();
}

TEST(SSTab, LasPaginasOcupanElPanelBajoLasPestanas) {
  FrmPestanas f;
  f.Show();
  QWidget* pagina = f.SSTab1.Pestana(0).Superficie();
  // The page's origin, in the control's coordinates, must lie below the bar; one pixel of overlap
  // is allowed.
  EXPECT_GE(pagina->mapTo(f.SSTab1.Widget(), QPoint(0, 0)).y(), f.SSTab1.Barra()->height() - 1);
  EXPECT_GT(pagina->width(), f.SSTab1.Widget()->width() - 10);
  // Resizing after Show checks that the page and the bar follow the control and are not laid out
  // just once.
  f.SSTab1.Move(0, 0, 3000, 2000);
  EXPECT_LE(pagina->width(), f.SSTab1.Widget()->width());
  EXPECT_EQ(f.SSTab1.Barra()->width(), f.SSTab1.Widget()->width());
  f.Unload();
}

TEST(SSTab, ElFocoNoQuedaEnUnaPestanaQueSeDejaDeVer) {
  FrmPestanas f;
  f.Show();
  int perdidos = 0;
  f.TxtCodigo.LostFocus = [&] { ++perdidos; };
  f.TxtCodigo.SetFocus();
  ASSERT_EQ(f.ActiveControl(), &f.TxtCodigo);
  f.SSTab1.Tab(1);
  EXPECT_EQ(perdidos, 1);
  // The next lines dereference this pointer, hence ASSERT.
  ASSERT_NE(f.ActiveControl(), nullptr);
  EXPECT_NE(f.ActiveControl(), &f.TxtCodigo);
  EXPECT_TRUE(f.LoVe(*f.ActiveControl()));
  // It goes to the first control of the tab now shown, not to the next one in the tab order.
  f.TxtDescripcion.SetFocus();
  ClicPestana(f.SSTab1, 0);
  EXPECT_EQ(f.ActiveControl(), &f.TxtCodigo);
  f.Unload();
}

}  // namespace
