// Toolbar: the pressed button handed to ButtonClick, per-button enabling and pictures, and
// drop-down menus whose entries raise ButtonMenuClick.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <string>
#include <vector>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/simular.h"
#include "common/ui/toolbar.h"
#include "tests/support/testsupport.h"

using namespace kes::ui;
using kes::test::NumeroError;

namespace {

// Presses toolbar buttons and picks menu entries on a test form, then compares the strings its
// handlers added to eventos. One toolbar has three plain buttons; the other, inside a frame, has a
// single button with a three-entry menu. The image list holds squares of one solid colour, so a
// test can tell a picture by a single pixel. Errors are compared by number, whether the controls
// raise them or a handler the test installs.
Picture Cuadro(Qt::GlobalColor color) {
  QPixmap p(16, 16);
  p.fill(color);
  return Picture(p);
}

class FrmBarras : public Formulario {
 public:
  Toolbar TbarDoc{this, "TbarDoc"};
  Frame FrmPlantilla{this, "FrmPlantilla"};
  // Takes the frame as its container, so the frame must be declared before it.
  Toolbar TbarPlantilla{&FrmPlantilla, "TbarPlantilla"};
  ImageList ImageList1{this, "ImageList1"};
  std::vector<std::string> eventos;

  FrmBarras() : Formulario("FrmBarras") {
    Move(0, 0, 6000, 4000);
    FrmPlantilla.Move(120, 1200, 3000, 900);
    // An index of -1 adds at the end. Positions count from 1, so these three buttons are 1, 2 and
    // 3.
    TbarDoc.Buttons.Add(-1, "", "Agregar Documento");
    TbarDoc.Buttons.Add(-1, "", "Eliminar Documento");
    TbarDoc.Buttons.Add(-1, "EJECUTAR", "Ejecutar Documento");
    Button& b = TbarPlantilla.Buttons.Add(-1, "", "Plantillas  ");
    b.ToolTipText("Selector de Plantillas");
    b.ButtonMenus.Add(-1, "Aplicar", "Aplicar");
    b.ButtonMenus.Add(-1, "Eliminar", "Eliminar");
    // Index 2 inserts ahead of the second entry: the order becomes Aplicar, Grabar, Eliminar, and
    // Eliminar moves to 3.
    b.ButtonMenus.Add(2, "Grabar", "Grabar");
    ImageList1.ListImages.Add(-1, "ROJO", Cuadro(Qt::red));
    ImageList1.ListImages.Add(-1, "AZUL", Cuadro(Qt::blue));
    // Inside the handler the parameter hides the type of the same name, so Button means the
    // pressed button.
    TbarDoc.ButtonClick = [this](Button& Button) {
      eventos.push_back("ButtonClick " + std::to_string(Button.Index()) + " " + Button.Key());
    };
    TbarPlantilla.ButtonClick = [this](Button& Button) { eventos.push_back("Plantilla " + Button.Caption()); };
    TbarPlantilla.ButtonMenuClick = [this](ButtonMenu& ButtonMenu) {
      eventos.push_back("ButtonMenuClick " + ButtonMenu.Key() + " " + ButtonMenu.Text() + " " +
                        std::to_string(ButtonMenu.Index()));
    };
  }
};

TEST(Toolbar, ButtonClickEntregaElBotonConSuIndiceYClave) {
  FrmBarras f;
  f.Show();
  ClicBoton(f.TbarDoc.Buttons(3));
  ClicBoton(f.TbarDoc.Buttons(1));
  // Pulsar raises the same event as a simulated click.
  f.TbarDoc.Buttons(2).Pulsar();
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"ButtonClick 3 EJECUTAR", "ButtonClick 1 ", "ButtonClick 2 "}));
  // A button inserted in front renumbers the ones after it.
  f.TbarDoc.Buttons.Add(1, "PRIMERO", "Primero");
  f.eventos.clear();
  // The new button moves this one from 3 to 4; the key still finds it, and the event reports the
  // new index.
  ClicBoton(f.TbarDoc.Buttons("EJECUTAR"));
  EXPECT_EQ(f.eventos, std::vector<std::string>{"ButtonClick 4 EJECUTAR"});
  f.Unload();
}

TEST(Toolbar, UnBotonDeshabilitadoNoSePulsa) {
  FrmBarras f;
  f.Show();
  Button& b = f.TbarDoc.Buttons(2);
  EXPECT_TRUE(b.Enabled());
  b.Enabled(false);
  EXPECT_FALSE(b.Enabled());
  ClicBoton(b);
  // Pulsar has to respect the disabled state too, not just the click.
  b.Pulsar();
  EXPECT_TRUE(f.eventos.empty());
  b.Enabled(true);
  ClicBoton(b);
  EXPECT_EQ(f.eventos.size(), 1u);
  // A disabled toolbar disables its buttons; each keeps its own setting.
  f.TbarDoc.Enabled(false);
  ClicBoton(b);
  EXPECT_TRUE(b.Enabled());
  EXPECT_EQ(f.eventos.size(), 1u);
  f.Unload();
}

TEST(Toolbar, ImagenDesdeElImageList) {
  FrmBarras f;
  Button& b = f.TbarDoc.Buttons(1);
  // With no image list assigned there is nothing to look the number up in.
  EXPECT_EQ(NumeroError([&] { b.Image(1); }), 35613);
  f.TbarDoc.ImageList(&f.ImageList1);
  EXPECT_EQ(f.TbarDoc.ImageList(), &f.ImageList1);
  b.Image("AZUL");
  // The key is turned into its position: AZUL was added second.
  EXPECT_EQ(b.Image(), 2);
  auto* w = static_cast<QToolButton*>(b.Widget());
  EXPECT_EQ(w->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
  // The style follows the content: caption and picture put the text under the icon, and clearing
  // the caption leaves the icon alone.
  EXPECT_EQ(w->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  b.Caption("");
  EXPECT_EQ(w->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(NumeroError([&] { b.Image(3); }), 35600);
  EXPECT_EQ(NumeroError([&] { b.Image("VERDE"); }), 35601);
  // Neither failed assignment, position 3 of two images or an unknown key, disturbed the picture
  // already set.
  EXPECT_EQ(b.Image(), 2);
  // Zero takes the picture away.
  b.Image(0);
  EXPECT_EQ(b.Image(), 0);
  EXPECT_TRUE(w->icon().isNull());
}

TEST(Toolbar, MenuDelBotonDisparaButtonMenuClick) {
  FrmBarras f;
  f.Show();
  Button& b = f.TbarPlantilla.Buttons(1);
  ASSERT_EQ(b.ButtonMenus.Count(), 3);
  EXPECT_EQ(b.ButtonMenus(2).Key(), "Grabar");
  EXPECT_EQ(b.ButtonMenus("Eliminar").Index(), 3);
  auto* w = static_cast<QToolButton*>(b.Widget());
  // In this Qt mode the arrow opens the menu while the rest of the button still clicks, so one
  // button can raise both events.
  EXPECT_EQ(w->popupMode(), QToolButton::MenuButtonPopup);
  ASSERT_EQ(w->menu(), b.Menu());
  std::vector<std::string> textos;
  for (QAction* a : b.Menu()->actions()) textos.push_back(a->text().toStdString());
  EXPECT_EQ(textos, (std::vector<std::string>{"Aplicar", "Grabar", "Eliminar"}));

  ElegirMenu(b, "Grabar");
  ClicBoton(b);
  EXPECT_EQ(f.eventos, (std::vector<std::string>{"ButtonMenuClick Grabar Grabar 2", "Plantilla Plantillas  "}));
  EXPECT_EQ(NumeroError([&] { ElegirMenu(b, "Copiar"); }), 35601);
  // Keys must be unique within the menu, even when the text differs.
  EXPECT_EQ(NumeroError([&] { b.ButtonMenus.Add(-1, "Aplicar", "Otra vez"); }), 35602);
  EXPECT_EQ(NumeroError([&] { b.ButtonMenus(4); }), 35600);

  b.Enabled(false);
  ElegirMenu(b, "Aplicar");
  // Disabling the button blocks its menu as well; the count stays at the two events from before.
  EXPECT_EQ(f.eventos.size(), 2u);
  f.Unload();
}

TEST(Toolbar, UnaExcepcionEnElEventoLlegaAQuienPulso) {
  FrmBarras f;
  f.Show();
  f.TbarDoc.ButtonClick = [](Button&) { throw kes::Error(5, "Invalid procedure call or argument"); };
  f.TbarPlantilla.ButtonMenuClick = [](ButtonMenu&) { throw kes::Error(7, "Out of memory"); };
  // The handler's own number must come back through the simulated click unchanged.
  EXPECT_EQ(NumeroError([&] { ClicBoton(f.TbarDoc.Buttons(1)); }), 5);
  EXPECT_EQ(NumeroError([&] { ElegirMenu(f.TbarPlantilla.Buttons(1), "Aplicar"); }), 7);
  f.Unload();
}

}  // namespace
