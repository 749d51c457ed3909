// Form decoration: the skin from the INI file, icon and toolbar style, status bar panels
// with the missing cash box written on a demo database, and a PNG of a decorated form.
#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/lector_ini.h"
#include "common/regional.h"
#include "common/sistema_info.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/toolbar.h"
#include "common/utiles_comunes.h"
#include "startup/decoracion.h"
#include "startup/estado.h"
#include "tests/data/base_dll.h"
#include "tests/support/imagen.h"

using namespace kes;
using namespace kes::ui;

namespace {

// A main form as the suite's are laid out: skin control, action toolbars, fields, status bar.
class FrmDecorada : public Formulario {
 public:
  // The controls take the form as parent and are declared in the order they are built, so the
  // form's base is complete before the first one attaches to it.
  SkinFramework SkinFramework1{this, "SkinFramework1"};
  Toolbar KesBar1{this, "KesBar1"};
  Toolbar TBarRep1{this, "TBarRep1"};
  Toolbar OtraBarra{this, "OtraBarra"};
  Label lblCodigo{this, "lblCodigo"};
  TextBox TxtCodigo{this, "TxtCodigo"};
  Label lblDescripcion{this, "lblDescripcion"};
  TextBox TxtDescripcion{this, "TxtDescripcion"};
  StatusBar sbStatusBar{this, "sbStatusBar"};

  // The name can be chosen because the decoration depends on it: a test passes "FrmMDI" to get the
  // treatment of the main window.
  explicit FrmDecorada(const std::string& nombre = "frmV_TA_Labores") : Formulario(nombre) {
    Caption("Tareas de Servicio");
    BorderStyle(vbFixedSingle);
    Move(0, 0, 9600, 3600);
    for (auto [clave, texto] : std::vector<std::pair<const char*, const char*>>{
             {"NUEVO", "Nuevo"}, {"GRABAR", "Grabar"}, {"BORRAR", "Borrar"}, {"CONSULTAR", "Consultar"},
             {"CERRAR", "Cerrar"}})
      KesBar1.Buttons.Add(-1, clave, texto);
    TBarRep1.Visible(false);
    OtraBarra.Visible(false);
    // 5 is neither of the styles the tests put in gFlatToolbars, so it is plain afterwards which
    // toolbars were changed and which were left alone.
    KesBar1.StyleBar(5);
    TBarRep1.StyleBar(5);
    OtraBarra.StyleBar(5);
    lblCodigo.Move(240, 780, 1400, 300);
    lblCodigo.Caption("Código");
    TxtCodigo.Move(1700, 750, 900, 315);
    lblDescripcion.Move(240, 1260, 1400, 300);
    lblDescripcion.Caption("Descripción");
    TxtDescripcion.Move(1700, 1230, 5400, 315);
    const char* claves[] = {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"};
    for (const char* k : claves) sbStatusBar.Panels.Add(-1, k, "");
    // The message panel takes the width the other panels leave free.
    sbStatusBar.Panels("MENSAJE").AutoSize(sbrSpring);
  }
};

class Decoracion : public test::BaseDll {
 protected:
  // The login state, skin number and program version are globals that the decoration reads, so
  // each test starts from known values.
  Decoracion() {
    ReiniciarEstadoLogin();
    gSkin = 0;
    gVersionPrograma = {1, 0, 90};
    FijarRegionalArgentina();
  }
  ~Decoracion() override {
    ReiniciarEstadoLogin();
    gSkin = 0;
    gVersionPrograma = {};
    // Releases the shared INI reader, so that the next test does not go on with this test's file.
    LiberarLectorIni();
  }

  // The main instance on a database built from the schema and the demo rows.
  DB_Dll& Demo(const std::string& usuario = "admin") {
    // The database is built anew in the test's own folder, so the rows a test adds or drops do not
    // reach another one.
    auto fuentes = test::CarpetaFuentes() / "db";
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"),
                               {(fuentes / "esquema.sql").string(), (fuentes / "demo.sql").string()});
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA", usuario);
    db.OpenServerADODB(false, ado::adUseClient, "", true, true);
    EXPECT_TRUE(db.gOpenFlag);
    return db;
  }

  // Gives the description of a cash box, or "<ninguna>" when there is no such row. The code is
  // placed in the SQL as it stands, so the caller pads it to four places and doubles a quote.
  static std::string Cajas(DB_Dll& db, const std::string& codigo) {
    ado::Recordset rs = db.gCnn.Execute("SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = '" + codigo + "'");
    std::string d = rs.Eof() ? "<ninguna>" : rs(0).Value().Texto();
    rs.Close();
    return d;
  }

  static std::string Panel(FrmDecorada& f, const std::string& k) { return f.sbStatusBar.Panels(k).Text(); }
  static std::string Ayuda(FrmDecorada& f, const std::string& k) { return f.sbStatusBar.Panels(k).ToolTipText(); }

  // The skin section of the workstation user and database.
  void Ini(const std::string& cuerpo) {
    // The section name joins the session user in capitals with the database name in capitals, so
    // the tests that use it set gDBName to "Gestion".
    std::string seccion = TextoMayusculas(gSistemaInfo().UsuarioSesion()) + "_GESTIONStyles";
    std::ofstream(carpeta.Archivo("MQ100KX.INI")) << "[" << seccion << "]\r\n" << cuerpo << "\r\n";
  }
  std::string Estilos() const { return gUtilesComunes().AgregaBarra(carpeta.Ruta().string()) + "Styles/"; }
};

// ---- status bar ----

TEST_F(Decoracion, StartWithAMissingCashBoxFillsThePanelsAndAddsTheBox) {
  DB_Dll& db = Demo();
  ASSERT_EQ(Cajas(db, "   3"), "<ninguna>");
  long antes = Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas");
  // The box is given as "3" but stored as "   3", padded to the four places of the code, which is
  // the form the checks look up.
  gCaja = "3";
  FrmDecorada f;
  ActualizarBarraEstado(f.sbStatusBar, "");

  EXPECT_EQ(Cajas(db, "   3"), "CAJA 3");
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas"), antes + 1);
  EXPECT_EQ(Panel(f, "MENSAJE"), "");
  EXPECT_EQ(Panel(f, "SERVER"), "Srv: sqlite");
  EXPECT_EQ(Panel(f, "USUARIO"), "Uid: admin");
  EXPECT_EQ(Panel(f, "BASEDEDATOS"), "Db: EMPRESA");
  EXPECT_EQ(Panel(f, "CAJA"), "3 CAJA 3");
  EXPECT_EQ(Panel(f, "VERSION"), "V.1.0.90");
  // These four panels repeat their text as a tooltip; version and message do not.
  for (const char* k : {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA"}) EXPECT_EQ(Ayuda(f, k), Panel(f, k)) << k;
  EXPECT_EQ(Ayuda(f, "VERSION"), "");
  EXPECT_EQ(Ayuda(f, "MENSAJE"), "");

  // A second call changes only the message, and adds nothing.
  gCaja = "5";
  db.gServidor = "OTRO";
  ActualizarBarraEstado(f.sbStatusBar, "Grabando...");
  EXPECT_EQ(Panel(f, "MENSAJE"), "Grabando...");
  EXPECT_EQ(Panel(f, "SERVER"), "Srv: sqlite");
  EXPECT_EQ(Panel(f, "CAJA"), "3 CAJA 3");
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas"), antes + 1);
}

TEST_F(Decoracion, KnownOrDefaultCashBoxIsOnlyShown) {
  DB_Dll& db = Demo();
  long antes = Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas");
  struct Caso {
    std::string caja, panel, cajaFinal;
  };
  // The panel shows the code as typed, a blank and the description: "  4 " gives "  4  Caja
  // Rosario" with two blanks in the middle. An empty code becomes box 1, and that value is also
  // stored in gCaja.
  for (const Caso& c : {Caso{"2", "2 Caja Mostrador", "2"}, Caso{"", "1 Caja Principal", "1"},
                        Caso{"  4 ", "  4  Caja Rosario", "  4 "}}) {
    gCaja = c.caja;
    FrmDecorada f;
    ActualizarBarraEstado(f.sbStatusBar, "Listo");
    EXPECT_EQ(Panel(f, "CAJA"), c.panel) << "'" << c.caja << "'";
    EXPECT_EQ(gCaja, c.cajaFinal);
    EXPECT_EQ(Panel(f, "MENSAJE"), "Listo");
  }
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas"), antes);
}

TEST_F(Decoracion, CashBoxWithAQuoteIsWrittenAsALiteral) {
  DB_Dll& db = Demo();
  gCaja = "7'";
  FrmDecorada f;
  ActualizarBarraEstado(f.sbStatusBar, "");
  // The stored code is "  7'", four places with the quote counted once; it is doubled here because
  // the helper puts it straight into a literal.
  EXPECT_EQ(Cajas(db, "  7''"), "CAJA 7'");
  EXPECT_EQ(Panel(f, "CAJA"), "7' CAJA 7'");
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM TA_USUARIOS"), 2);  // nothing else touched
}

TEST_F(Decoracion, RestrictedUserSeesTheCashBoxThroughTheRestrictedView) {
  DB_Dll& db = Demo("operador");
  ASSERT_FALSE(db.gEsAdmin);
  long antes = Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas");
  gCaja = "9";  // a confidential box: it exists, so it is not added again
  FrmDecorada f;
  ActualizarBarraEstado(f.sbStatusBar, "");
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas"), antes);
  // The description comes from the restricted view, which hides this box, so nothing follows the
  // code and its blank. The check for existence must look past that view, or it would try to
  // insert a second box 9.
  EXPECT_EQ(Panel(f, "CAJA"), "9 ");
  EXPECT_EQ(Panel(f, "USUARIO"), "Uid: operador");
}

TEST_F(Decoracion, MissingPanelsAndCashBoxTableAreSkipped) {
  // The database has the configuration table and nothing else, so looking up the cash box fails as
  // well as adding it.
  CrearBase("SINCAJAS", "CREATE TABLE TA_CONFIGURACION (Clave VARCHAR(50), Valor VARCHAR(255));");
  DB_Dll& db = gDbDll();
  Credenciales(db, "SINCAJAS");
  db.OpenServerADODB(false, ado::adUseClient, "", false, true);
  ASSERT_TRUE(db.gOpenFlag);
  gCaja = "3";

  // Both lookups ignore their errors, so no box is shown; the decoration goes on.
  FrmDecorada f;
  ActualizarBarraEstado(f.sbStatusBar, "");
  EXPECT_EQ(guion.Cajas().size(), 0u);
  EXPECT_EQ(Panel(f, "CAJA"), "3 ");  // neither read nor written
  EXPECT_EQ(Panel(f, "SERVER"), "Srv: sqlite");
  EXPECT_EQ(Panel(f, "VERSION"), "V.1.0.90");

  // A status bar with two panels: the four that are absent must be passed over without an error.
  Formulario g("frmTablas");
  StatusBar barra(&g, "sbStatusBar");
  barra.Panels.Add(-1, "CAJA", "");
  barra.Panels.Add(-1, "MENSAJE", "");
  ActualizarBarraEstado(barra, "Hola");
  EXPECT_EQ(barra.Panels("MENSAJE").Text(), "Hola");
  EXPECT_EQ(barra.Panels("CAJA").Text(), "3 ");
  EXPECT_EQ(barra.Panels("CAJA").ToolTipText(), "3 ");
  EXPECT_EQ(guion.Cajas().size(), 0u);
}

// ---- skin ----

TEST_F(Decoracion, SkinNumberPicksTheSkinOfTheTable) {
  // No database is opened here; the name alone is needed to find the INI section.
  gDbDll().gDBName = "Gestion";
  struct Caso {
    const char* ini;  // nullptr: no INI file
    int numero;
    std::string ruta, archivoIni;
  };
  // The order of the rows matters, because gSkin is carried from one case to the next. The last
  // row expects 3 because "2,6" was rounded to 3 just before it and "no" cannot be read.
  const Caso casos[] = {
      {nullptr, 4, "iTunes", "Normalitunes.ini"},
      {"Otra=1", 4, "iTunes", "Normalitunes.ini"},
      {"Styles=1", 1, "Vista.cjstyles", ""},
      {"Styles=2", 2, "WinXP.Luna.cjstyles", ""},
      {"Styles=3", 3, "WinXP.Royale.cjstyles", ""},
      {"Styles=7", 7, "Office2007.cjstyles", ""},
      {"Styles=2,6", 3, "WinXP.Royale.cjstyles", ""},  // regional decimal comma, nearest integer
      {"Styles=no", 3, "WinXP.Royale.cjstyles", ""},  // unreadable: the number stays
  };
  for (const Caso& c : casos) {
    // The file of the previous case is removed first, so the cases without an INI file really find
    // none.
    std::filesystem::remove(carpeta.Archivo("MQ100KX.INI"));
    if (c.ini) Ini(c.ini);
    FrmDecorada f;
    AplicarSkin(f);
    EXPECT_EQ(gSkin, c.numero) << (c.ini ? c.ini : "sin ini");
    // The path is set even though none of the skin files exists in the test folder.
    EXPECT_EQ(f.SkinFramework1.RutaSkin(), Estilos() + c.ruta) << (c.ini ? c.ini : "sin ini");
    EXPECT_EQ(f.SkinFramework1.IniSkin(), c.archivoIni);
  }
}

TEST_F(Decoracion, FirstReadingThatFailsTakesTheLastSkin) {
  gDbDll().gDBName = "Gestion";
  Ini("Styles=zz");
  FrmDecorada f;
  AplicarSkin(f);
  // The fixture set the number to 0 and an unreadable value leaves it there; 0 belongs to no skin
  // of the table, so the last one is taken.
  EXPECT_EQ(gSkin, 0);
  EXPECT_EQ(f.SkinFramework1.RutaSkin(), Estilos() + "Office2007.cjstyles");
}

TEST_F(Decoracion, SkinStyleSheetIsAppliedWhenItExists) {
  gDbDll().gDBName = "Gestion";
  std::filesystem::create_directories(carpeta.Ruta() / "Styles" / "iTunes");
  const std::string hoja = "QWidget#FrmDecorada { background: #dde6f0; }\nQLabel { color: #1b3a5c; }\n";
  // The sheet's name comes from the skin: for a folder skin the INI name with .qss in place of
  // .ini, for a single file the whole name with .qss added.
  std::ofstream(carpeta.Archivo("Styles/iTunes/Normalitunes.qss")) << hoja;
  std::ofstream(carpeta.Archivo("Styles/Vista.cjstyles.qss")) << "QLabel { color: red; }";

  FrmDecorada f;
  f.SkinFramework1.ApplyOptions(4);
  AplicarSkin(f);  // no INI: skin 4
  EXPECT_EQ(f.SkinFramework1.HojaEstilo(), hoja);
  EXPECT_EQ(f.Ventana()->styleSheet().toStdString(), hoja);
  // The option set beforehand survives: 4 becomes 5 instead of being overwritten with 1, the value
  // the control ends with in the next test.
  EXPECT_EQ(f.SkinFramework1.ApplyOptions(), 5);

  Ini("Styles=1");
  FrmDecorada g;
  AplicarSkin(g);
  EXPECT_EQ(g.Ventana()->styleSheet().toStdString(), "QLabel { color: red; }");
}

TEST_F(Decoracion, MissingSkinFileOrSkinControlChangesNothing) {
  gDbDll().gDBName = "Gestion";
  Ini("Styles=2");
  FrmDecorada f;
  EXPECT_NO_THROW(AplicarSkin(f));
  EXPECT_EQ(f.SkinFramework1.HojaEstilo(), "");
  EXPECT_EQ(f.Ventana()->styleSheet().toStdString(), "");
  // The option is set even when no style sheet was found.
  EXPECT_EQ(f.SkinFramework1.ApplyOptions(), 1);

  Formulario sinSkin("frmSinSkin");
  Label l(&sinSkin, "Label1");
  EXPECT_NO_THROW(AplicarSkin(sinSkin));
  EXPECT_EQ(sinSkin.Ventana()->styleSheet().toStdString(), "");
  // The number was read from the INI file; a form without the skin control just goes undecorated.
  EXPECT_EQ(gSkin, 2);
}

// ---- icon and toolbar style ----

TEST_F(Decoracion, IconAndToolbarStyleOnAForm) {
  gFlatToolbars = 1;
  FrmDecorada f;
  ASSERT_EQ(f.Icon().Handle(), 0);
  AplicarIconoYEstilo(f);
  ASSERT_NE(f.Icon().Handle(), 0);
  // Compares the images themselves, so an icon of the right size with another picture would fail.
  EXPECT_EQ(f.Icon().Pixmap().toImage(), LoadResPicture("ICONKESTREL").Pixmap().toImage());
  EXPECT_EQ(f.Icon().Pixmap().width(), 32);
  EXPECT_FALSE(f.Ventana()->windowIcon().isNull());
  EXPECT_EQ(f.KesBar1.StyleBar(), 1);
  EXPECT_EQ(f.TBarRep1.StyleBar(), 1);
  EXPECT_EQ(f.OtraBarra.StyleBar(), 5);  // not one of the suite's toolbars

  // The global is copied into the style on each call, so a second pass on the same form takes it
  // from 1 to 0.
  gFlatToolbars = 0;
  AplicarIconoYEstilo(f);
  EXPECT_EQ(f.KesBar1.StyleBar(), 0);
  auto botones = f.KesBar1.Widget()->findChildren<QToolButton*>();
  // Stops the test here if the buttons are missing, since the next line reads the first of them.
  ASSERT_EQ(botones.size(), 5);
  EXPECT_FALSE(botones[0]->autoRaise());  // style 0: raised buttons
}

TEST_F(Decoracion, MdiFormGetsItsIconButKeepsItsToolbarStyle) {
  gFlatToolbars = 1;
  // The name passed to the form is what sets it apart; toolbars and fields are the same as in the
  // test above.
  FrmDecorada f("FrmMDI");
  AplicarIconoYEstilo(f);
  EXPECT_NE(f.Icon().Handle(), 0);
  EXPECT_EQ(f.KesBar1.StyleBar(), 5);
}

TEST_F(Decoracion, MissingResourceIsAnError) {
  try {
    // A missing resource raises an error instead of giving an empty picture, so a wrong name does
    // not pass unnoticed.
    LoadResPicture("NOEXISTE");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, 326);
  }
}

TEST_F(Decoracion, ToolbarButtonRaisesItsKey) {
  FrmDecorada f;
  std::vector<std::string> claves;
  f.KesBar1.ButtonClick = [&](Button& Button) { claves.push_back(Button.Key()); };
  f.Show();
  auto botones = f.KesBar1.Widget()->findChildren<QToolButton*>();
  ASSERT_EQ(botones.size(), 5);
  // A real click on the second button, counted from 0 in Qt's list; the collection below counts
  // from 1, so there the same button is number 2. Pulsar must reach the same handler without a
  // click.
  botones[1]->click();
  f.KesBar1.Buttons("CERRAR").Pulsar();
  EXPECT_EQ(claves, (std::vector<std::string>{"GRABAR", "CERRAR"}));
  EXPECT_EQ(f.KesBar1.Buttons(2).Caption(), "Grabar");
  // Keys are unique within a toolbar, so adding NUEVO again raises an error.
  EXPECT_THROW(f.KesBar1.Buttons.Add(-1, "NUEVO", "x"), Error);
  f.Unload();
}

// ---- picture of a decorated form ----

TEST_F(Decoracion, PictureOfADecoratedForm) {
  Demo();
  std::filesystem::create_directories(carpeta.Ruta() / "Styles" / "iTunes");
  std::ofstream(carpeta.Archivo("Styles/iTunes/Normalitunes.qss"))
      << "QWidget#FrmDecorada { background: #e4ebf3; }\nQLabel { color: #1b3a5c; font-weight: bold; }\n";
  gCaja = "3";
  FrmDecorada f;
  // The style sheet above selects the window by this object name; without it the background rule
  // would not match.
  f.Ventana()->setObjectName("FrmDecorada");
  AplicarSkin(f);
  AplicarIconoYEstilo(f);
  ActualizarBarraEstado(f.sbStatusBar, "Listo");
  f.Show();
  auto ruta = kes::test::RutaImagen("FrmDecorada.png");
  // A picture from an earlier run is removed first, so the checks below cannot pass on an old
  // file.
  std::filesystem::remove(ruta);
  ASSERT_TRUE(GuardarImagen(f, ruta.string()));
  QImage img(QString::fromStdString(ruta.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  EXPECT_EQ(Panel(f, "CAJA"), "3 CAJA 3");
  f.Unload();
}

}  // namespace
