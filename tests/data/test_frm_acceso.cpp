// The connection dialog driven headless: registering connections in BASES.TXT, selecting
// them, the exchange with OpenServerADODB, the desktop shortcut and the ODBC step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "common/ajustes.h"
#include "common/archivos_texto.h"
#include "common/cifrado.h"
#include "common/ui/simular.h"
#include "data/bases_txt.h"
#include "data/frm_acceso.h"
#include "tests/data/base_dll.h"
#include "tests/support/imagen.h"

using namespace kes;
using namespace kes::test;
using namespace kes::ui;
using FrmAcceso = kes::formularios::frmAcceso;
namespace fs = std::filesystem;

namespace {

const char* kUsuarioReg = "kesreg";
const char* kClaveReg = "Reg,#2024";  // a comma: the enciphered field must still be one field

// Gives each case a private desktop folder, a settings file with the installation login and a
// connection dialog whose forms are driven by queued actions. The temporary folder and the
// scripted message boxes come from BaseDll, which is built first, so escritorio can already use
// carpeta.
struct Acceso : BaseDll {
  GuionFormularios formularios;
  DialogoAcceso acceso;
  std::string escritorio = carpeta.Archivo("Escritorio");

  Acceso() {
    // The path of BASES.TXT is shared by the process. Emptied, it is worked out again at the next
    // use and so falls in this case's folder.
    LBM_Common::gRutaBases.clear();
    SetDialogoConexion(&acceso);
    fs::create_directories(escritorio);
    SetCarpetaEscritorio(escritorio);
    // The installation login of registrations, in the owner-only settings file.
    fs::create_directories(programa::CarpetaConfiguracion());
    std::ofstream(ArchivoAjustes()) << "[Conexiones]\nUsuarioRegistro=" << kUsuarioReg << "\nClaveRegistro=" << kClaveReg
                                    << "\n";
    ::chmod(ArchivoAjustes().c_str(), 0600);
    CrearBase("GESTION");
  }
  ~Acceso() override {
    acceso.Unload();
    // The desktop folder is process-wide too and must not keep pointing into a temporary folder of
    // a finished case.
    SetCarpetaEscritorio("");
    LBM_Common::gRutaBases.clear();
  }
  void TearDown() override {
    BaseDll::TearDown();
    // A queued action that was not used means that a dialog the case expected did not open.
    EXPECT_EQ(formularios.Pendientes(), 0u);
  }

  std::string Bases() const { return carpeta.Archivo("BASES.TXT"); }
  // A missing file counts as no lines, so a case can ask before anything was registered.
  std::vector<std::string> Lineas() const { return fs::exists(Bases()) ? LeerLineas(Bases()) : std::vector<std::string>{}; }

  static std::vector<std::string> Lista(FrmAcceso& f) {
    std::vector<std::string> r;
    for (int i = 0; i < f.lstBases.ListCount(); ++i) r.push_back(f.lstBases.List(i));
    return r;
  }
  static std::string Placeholder(TextBox& t) {
    // The prompt is read from the Qt widget and not from Text(), since a placeholder must not be
    // part of the value. The cast fits single-line boxes; for another kind of widget it would give
    // null.
    return qobject_cast<QLineEdit*>(t.Widget())->placeholderText().toStdString();
  }
  // Types a connection as the operator does and presses Registrar.
  static void Registrar(FrmAcceso& f, const std::string& db, const std::string& servidor, const std::string& usuario,
                        const std::string& clave) {
    // A registration refills the boxes from the list, so leftovers are cleared before typing. The
    // port is left blank here, which registers without an explicit port.
    for (TextBox* t : {&f.TxtDbName, &f.TxtServidor, &f.TxtUserId, &f.TxtUserPassword, &f.TxtPuerto}) t->Text("");
    Teclear(f.TxtDbName, db);
    Teclear(f.TxtServidor, servidor);
    Teclear(f.TxtUserId, usuario);
    Teclear(f.TxtUserPassword, clave);
    Clic(f.CmdRegistrar);
  }
  // Shows a fresh dialog (a restart) and runs the action on it.
  void Mostrar(std::function<void(FrmAcceso&)> accion) {
    LBM_Common::gRutaBases.clear();
    // The action has to be queued before Show, because a modal Show returns when the dialog
    // closes. The action itself must therefore close the dialog, usually with Cancelar, or the
    // case would hang.
    formularios.Al<FrmAcceso>(std::move(accion));
    FrmAcceso f;
    f.Show(vbModal);
    EXPECT_FALSE(f.Visible());
  }
};

TEST(BasesTxt, ConnectionNameAndFieldReading) {
  // The name is the trimmed database and server in capitals with the port cut off:
  // "srv01\sql:1433" leaves SRV01\SQL, so the instance stays part of the name.
  EXPECT_EQ(NombreConexion(" Gestion ", "srv01\\sql:1433"), "GESTION / SRV01\\SQL");
  EXPECT_EQ(NombreConexion("Gestion", " srv01:1500 "), "GESTION / SRV01");
  // Capitals must also work outside ASCII: the ñ becomes Ñ.
  EXPECT_EQ(NombreConexion("año", "Servidor"), "AÑO / SERVIDOR");
  struct Caso {
    const char* linea;
    std::vector<std::string> campos;
  } casos[] = {
      {"A / B,Base,u,K1.x,srv:1", {"A / B", "Base", "u", "K1.x", "srv:1"}},
      {" \"A, B\" , \"Base\",u , p,srv ", {"A, B", "Base", "u", "p", "srv"}},
      {"solo,dos", {"solo", "dos", "", "", ""}},
      {"a,b,c,d,e,f", {"a", "b", "c", "d", "e"}},
      {"", {"", "", "", "", ""}},
  };
  // Each line yields five fields: "solo,dos" is filled up with three empty ones, the sixth of
  // "a,b,c,d,e,f" is dropped, and quotes keep the comma of "A, B" inside one field.
  for (const auto& c : casos) {
    BaseRegistrada b = LeerCamposBase(c.linea);
    EXPECT_EQ((std::vector<std::string>{b.Nombre, b.Base, b.Usuario, b.Clave, b.Servidor}), c.campos) << c.linea;
  }
}

TEST(BasesTxt, RegistrarBaseAppendsCrLfLinesAndRefusesFieldBreakers) {
  CarpetaTemporal carpeta;
  // With the path empty, the first registration works it out and leaves it in gRutaBases, as the
  // comparison below shows.
  LBM_Common::gRutaBases.clear();
  LBM_Common::RegistrarBase(" GESTION / SRV01 ", " Gestion ", " u ", "p1", " srv01:1500 ");
  LBM_Common::RegistrarBase("OTRA / X", "Otra", "u", "", "x");
  EXPECT_EQ(LBM_Common::gRutaBases, carpeta.Archivo("BASES.TXT"));
  std::string bytes = LeerBytes(carpeta.Ruta() / "BASES.TXT");
  auto lineas = LeerLineas(carpeta.Archivo("BASES.TXT"));
  ASSERT_EQ(lineas.size(), 2u);
  // LeerLineas drops the line ends, so the file must be longer than its two lines by two bytes for
  // each.
  EXPECT_EQ(bytes.size(), lineas[0].size() + lineas[1].size() + 4);  // CR LF after each
  BaseRegistrada b = LeerCamposBase(lineas[0]);
  EXPECT_EQ(b.Nombre, "GESTION / SRV01");
  EXPECT_EQ(b.Base, "Gestion");
  // The port stays in the stored server although the connection name has none; the dialog needs it
  // to refill its port box.
  EXPECT_EQ(b.Servidor, "srv01:1500");
  EXPECT_NE(b.Clave, "p1");
  EXPECT_EQ(Descifrar(b.Clave), "p1");
  // An empty password is stored as an empty field and is not enciphered, hence the two commas in a
  // row.
  EXPECT_EQ(lineas[1], "OTRA / X,Otra,u,,x");
  // A comma or quote typed into a field would shift every reader's fields.
  EXPECT_THROW(LBM_Common::RegistrarBase("A / B", "Ba,se", "u", "p", "s"), Error);
  EXPECT_THROW(LBM_Common::RegistrarBase("A / B", "Base", "u", "p", "s\"x"), Error);
  // The refusal comes before writing: both rejected calls leave the file at two lines.
  EXPECT_EQ(LeerLineas(carpeta.Archivo("BASES.TXT")).size(), 2u);
  LBM_Common::gRutaBases.clear();
}

TEST_F(Acceso, DesignTextsTipsAndButtons) {
  FrmAcceso f;
  EXPECT_EQ(f.Caption(), "Control de Acceso");
  EXPECT_EQ(f.BorderStyle(), vbFixedDialog);
  EXPECT_FALSE(f.MinButton());
  EXPECT_FALSE(f.MaxButton());
  for (int i : {0, 1}) {
    EXPECT_TRUE(f.Label1(i).FontBold()) << i;
    EXPECT_EQ(f.Label1(i).Alignment(), vbCenter) << i;
  }
  EXPECT_EQ(f.Label1(0).Caption(), "Complete los datos de conexion");
  EXPECT_EQ(f.Label1(1).Caption(), "Conexiones registradas");
  struct Caja {
    // The tables hold references, so they check the form's own controls and must not outlive it.
    TextBox& caja;
    const char* texto;
    const char* consejo;
  } cajas[] = {{f.TxtUserId, " ", "Ingrese el nombre de usuario"},
               {f.TxtUserPassword, "", "Ingrese la contraseña"},
               {f.TxtDbName, "", "ingrese el nombre de la base de datos"},
               {f.TxtServidor, "", "ingrese el nombre del servidor e instancia"},
               {f.TxtPuerto, "1433", "Ingrese el Puerto "}};
  for (const auto& c : cajas) {
    EXPECT_EQ(c.caja.Text(), c.texto) << c.caja.Name();
    EXPECT_EQ(c.caja.ToolTipText(), c.consejo) << c.caja.Name();
  }
  EXPECT_EQ(f.TxtUserPassword.PasswordChar(), "*");
  EXPECT_EQ(f.CboPlataformaDB.Style(), vbComboDropdownList);
  ASSERT_EQ(f.CboPlataformaDB.ListCount(), 2);
  EXPECT_EQ(f.CboPlataformaDB.List(0), "SQL Server");
  EXPECT_EQ(f.CboPlataformaDB.List(1), "ORACLE");
  struct Boton {
    CommandButton& boton;
    const char* texto;
    bool negrita;
  } botones[] = {{f.bcAceptar, "Aceptar", true},
                 {f.bcCancelar, "Cancelar", true},
                 {f.CmdRegistrar, "Registrar", false},
                 {f.CmdLineaComando, "Crear Acceso Directo", false}};
  // Starting below zero lets the first button stand at the very left edge.
  int izquierda = -1;
  for (const auto& b : botones) {
    EXPECT_EQ(b.boton.Caption(), b.texto);
    EXPECT_EQ(b.boton.FontBold(), b.negrita) << b.texto;
    EXPECT_GT(b.boton.Left(), izquierda) << b.texto;  // one row, left to right
    izquierda = b.boton.Left();
  }
  // This property is what makes Esc press Cancelar; the exchange with OpenServerADODB further down
  // relies on it.
  EXPECT_TRUE(f.bcCancelar.Cancel());
  EXPECT_FALSE(f.bcAceptar.Cancel());
}

TEST_F(Acceso, RegisteringAppendsALineWithTheInstallationLoginAndLeavesTheMainConnectionAlone) {
  DB_Dll& principal = Principal();
  // The string is copied before the dialog runs, so that a later change in principal would show up
  // in the comparison.
  const std::string cadena = principal.gConnString;

  Mostrar([&](FrmAcceso& f) {
    EXPECT_EQ(f.Caption(), "Control de Acceso");
    EXPECT_TRUE(Lista(f).empty());
    // The blanks around the name must vanish from both the stored base and the connection name,
    // while the base keeps its case and the name goes to capitals.
    Registrar(f, " Gestion ", "sqlite", "ana", "clave-de-ana");
    // The list is refilled: the boxes show the first registration, user and password empty.
    EXPECT_EQ(Lista(f), std::vector<std::string>{"GESTION / SQLITE"});
    EXPECT_EQ(f.lstBases.ListIndex(), 0);
    EXPECT_EQ(f.TxtDbName.Text(), "Gestion");
    EXPECT_EQ(f.TxtServidor.Text(), "sqlite");
    EXPECT_EQ(f.TxtUserId.Text(), "");
    EXPECT_EQ(f.TxtUserPassword.Text(), "");
    EXPECT_EQ(f.TxtPuerto.Text(), "1433");  // a blank or 1433 port box remembers 1433
    Clic(f.bcCancelar);
    EXPECT_FALSE(f.Aceptar);
  });

  auto lineas = Lineas();
  ASSERT_EQ(lineas.size(), 1u);
  BaseRegistrada b = LeerCamposBase(lineas[0]);
  EXPECT_EQ(b.Nombre, "GESTION / SQLITE");
  EXPECT_EQ(b.Base, "Gestion");
  EXPECT_EQ(b.Usuario, kUsuarioReg);
  EXPECT_EQ(b.Servidor, "sqlite");
  // Finding the prefix at position 0 means that the field starts with it, which shows that the
  // password was enciphered before it was written.
  EXPECT_EQ(b.Clave.rfind("K1.", 0), 0u);
  // The installation password contains a comma; reading it back whole shows that its enciphered
  // form did not split the line.
  EXPECT_EQ(Descifrar(b.Clave), kClaveReg);
  EXPECT_EQ(lineas[0].find("clave-de-ana"), std::string::npos);
  EXPECT_EQ(lineas[0].find("ana,"), std::string::npos);  // the typed login is not stored

  // The main connection was neither closed nor re-pointed.
  EXPECT_TRUE(principal.gOpenFlag);
  EXPECT_EQ(principal.gCnn.State(), ado::adStateOpen);
  EXPECT_EQ(principal.gConnString, cadena);
  EXPECT_EQ(principal.gDBName, "EMPRESA");
  EXPECT_EQ(principal.gUsuario, "admin");
  EXPECT_EQ(principal.gUserPassWord, "s3cr3to");
  EXPECT_EQ(principal.gCnn.DefaultDatabase(), "EMPRESA");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Acceso, OperatorsOwnLoginIsTriedWhenTheInstallationLoginFails) {
  // The installation login is refused; the operator's one opens (on an object of its own).
  ado::inyector::FallarAperturas(1, {err::EFail, 18456, "28000", "Login failed for user 'kesreg'."});
  Mostrar([&](FrmAcceso& f) {
    Registrar(f, "GESTION", "sqlite", "ana", "x");  // the embedded engine's file names keep their case
    Clic(f.bcCancelar);
  });
  auto lineas = Lineas();
  ASSERT_EQ(lineas.size(), 1u);
  // The operator's login merely proves that the server can be reached: the line still carries the
  // installation login.
  EXPECT_EQ(LeerCamposBase(lineas[0]).Usuario, kUsuarioReg);
  // The first refusal stays silent because the second attempt succeeded.
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Acceso, AWrongPasswordGivesTheNoticeAndWritesNothing) {
  DB_Dll& principal = Principal();
  // Two failures are needed, one for the installation login and one for the operator's; with a
  // single one the second attempt would open, as in the case before.
  ado::inyector::FallarAperturas(2, {err::EFail, 18456, "28000", "Login failed for user 'ana'."});
  guion.Responder(vb::OK);
  Mostrar([&](FrmAcceso& f) {
    Registrar(f, "Gestion", "sqlite", "ana", "mala-clave");
    EXPECT_TRUE(Lista(f).empty());
    EXPECT_EQ(f.TxtUserPassword.Text(), "mala-clave");  // the boxes stay for a correction
    Clic(f.bcCancelar);
  });
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt,
            "NO SE PUDO CONECTAR AL SERVIDOR sqlite VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO");
  EXPECT_EQ(guion.Ultima().titulo, "AVISO AL OPERADOR");
  EXPECT_EQ(guion.Ultima().estilo, vb::Information);
  // The file is not even created, since writing comes after a successful connection.
  EXPECT_FALSE(fs::exists(Bases()));
  EXPECT_TRUE(principal.gOpenFlag);
  EXPECT_EQ(principal.gCnn.State(), ado::adStateOpen);
  EXPECT_EQ(principal.gUserPassWord, "s3cr3to");
}

TEST_F(Acceso, RegisteringTheSameConnectionAgainInAnyCaseIsRefused) {
  guion.Responder(vb::OK);
  Mostrar([&](FrmAcceso& f) {
    Registrar(f, "Gestion", "sqlite", "", "");
    // Both entries reduce to GESTION / SQLITE once trimmed and put in capitals, and it is this
    // name that decides whether a connection exists.
    Registrar(f, "GESTION", " SQLite ", "", "");
    Clic(f.bcCancelar);
  });
  // One box for two registrations: the first, accepted one shows nothing.
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "La conexion que intenta registrar ya existe ");
  EXPECT_EQ(guion.Ultima().titulo, "Atencion");
  EXPECT_EQ(guion.Ultima().estilo, vb::Information);
  EXPECT_EQ(Lineas().size(), 1u);
}

TEST_F(Acceso, AfterARestartTheListShowsTheRegistrationsAndSelectingOneFillsTheBoxes) {
  Mostrar([&](FrmAcceso& f) {
    Registrar(f, "Gestion", "sqlite", "", "");
    Clic(f.bcCancelar);
  });
  // These lines are written straight to the file, without the dialog and its check for existing
  // names, which is how a repeated name can get in.
  LBM_Common::RegistrarBase("", "Vacia", "u", "p", "x");  // a blank name is not listed
  LBM_Common::RegistrarBase("OTRA / SRV01", "Otra", "u2", "p2", "srv01:1500");
  LBM_Common::RegistrarBase("OTRA / SRV01", "Segunda", "u3", "p3", "srv02");  // the first one wins
  LBM_Common::RegistrarBase("TERCERA / SRV03", "Tercera", "u4", "p4", "srv03");

  Mostrar([&](FrmAcceso& f) {
    // The list follows the order of the file, leaves out the blank name and shows the repeated one
    // twice.
    EXPECT_EQ(Lista(f), (std::vector<std::string>{"GESTION / SQLITE", "OTRA / SRV01", "OTRA / SRV01", "TERCERA / SRV03"}));
    EXPECT_EQ(f.lstBases.ListIndex(), 0);
    EXPECT_EQ(f.TxtDbName.Text(), "Gestion");
    EXPECT_EQ(f.TxtServidor.Text(), "sqlite");
    EXPECT_EQ(f.TxtPuerto.Text(), "");  // no port remembered yet
    f.lstBases.SetFocus();
    // Moving with the arrow key goes through the same events as an operator's selection, so the
    // filling of the boxes is tested with it.
    PulsarTecla(f.lstBases, vbKeyDown);
    EXPECT_EQ(f.lstBases.ListIndex(), 1);
    EXPECT_EQ(f.TxtDbName.Text(), "Otra");
    // A stored server with a port is split between two boxes, and its name comes out in capitals:
    // srv01:1500 gives SRV01 and 1500. Without a port it stays as written, as srv03 does below.
    EXPECT_EQ(f.TxtServidor.Text(), "SRV01");
    EXPECT_EQ(f.TxtPuerto.Text(), "1500");
    EXPECT_EQ(f.TxtUserId.Text(), "");
    EXPECT_EQ(f.TxtUserPassword.Text(), "");
    // The login from the file is kept on the form but not shown in the boxes, where the operator
    // would read it.
    EXPECT_EQ(f.UsuarioEncontrado(), "u2");
    EXPECT_EQ(f.PasswordEncontrado(), "p2");
    PulsarTecla(f.lstBases, vbKeyDown);  // same name: the first line's data
    // The data are looked up by name and not by position, so the third entry shows Otra and the
    // line with Segunda is not reached from the list.
    EXPECT_EQ(f.TxtDbName.Text(), "Otra");
    PulsarTecla(f.lstBases, vbKeyDown);  // no port: the previous one stays
    EXPECT_EQ(f.TxtServidor.Text(), "srv03");
    EXPECT_EQ(f.TxtPuerto.Text(), "1500");
    Clic(f.bcCancelar);
  });
}

TEST_F(Acceso, TheExchangeWithOpenServerADODB) {
  LBM_Common::RegistrarBase("GESTION / SQLITE", "GESTION", "u", "p", "sqlite");
  CrearBase("EMPRESA");

  // Cancelling: Aceptar False, nothing opened, the form unloaded.
  DB_Dll db;
  // The caller's values are set before the call, since the dialog starts from them.
  Credenciales(db, "EMPRESA");
  formularios.Al<FrmAcceso>([&](FrmAcceso& f) {
    // The caller's values replace the first registration's; the platform is SQL Server.
    EXPECT_EQ(f.TxtDbName.Text(), "EMPRESA");
    EXPECT_EQ(f.TxtServidor.Text(), "sqlite");
    EXPECT_EQ(f.TxtUserId.Text(), "admin");
    EXPECT_EQ(f.TxtUserPassword.Text(), "s3cr3to");
    EXPECT_EQ(f.TxtUserPassword.PasswordChar(), "*");
    EXPECT_EQ(f.CboPlataformaDB.Text(), "SQL Server");
    PulsarTecla(f.TxtUserId, vbKeyEscape);  // Esc presses Cancelar
  });
  db.OpenServerADODB(true, ado::adUseClient, "", false, true);
  // The answer is read from acceso and not from the form, which no longer exists once the call has
  // returned.
  EXPECT_FALSE(acceso.Aceptar);
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
  EXPECT_EQ(acceso.Forma(), nullptr);

  // A double click on a registration takes it and accepts; ORACLE is read back.
  DB_Dll otra;
  otra.gServidor = "srv";
  otra.gUsuario = "ana";
  formularios.Al<FrmAcceso>([&](FrmAcceso& f) {
    EXPECT_EQ(f.TxtDbName.Text(), "");  // blank: the prompt is a placeholder only
    EXPECT_EQ(Placeholder(f.TxtDbName), "ingrese el nombre de la base de datos");
    EXPECT_EQ(Placeholder(f.TxtServidor), "ingrese el nombre del servidor e instancia");
    EXPECT_EQ(Placeholder(f.TxtUserId), "Ingrese el usuario");
    // The entry is selected first, so that the double click has a registration to accept.
    f.lstBases.ListIndex(0);
    DobleClic(f.lstBases);
    EXPECT_TRUE(f.Aceptar);
  });
  otra.OpenServerADODB(true, ado::adUseClient, "", false, true);
  EXPECT_TRUE(acceso.Aceptar);
  EXPECT_TRUE(otra.gOpenFlag);
  EXPECT_EQ(otra.gDBName, "GESTION");
  EXPECT_EQ(otra.gServidor, "sqlite");
  // Selecting a registration empties the login boxes, so the caller's user "ana" is gone when the
  // values are handed back.
  EXPECT_EQ(otra.gUsuario, "");
  EXPECT_EQ(otra.gCnn.DefaultDatabase(), "GESTION");

  // Emptied boxes hand over empty values, never their prompts.
  DB_Dll tercera;
  Credenciales(tercera, "EMPRESA");
  formularios.Al<FrmAcceso>([&](FrmAcceso& f) {
    f.TxtDbName.SetFocus();
    // Seven backspaces remove the seven letters of EMPRESA one by one, as an operator would, so
    // the events of typing run as well.
    Teclear(f.TxtDbName, std::string(7, '\b'));
    EXPECT_EQ(f.TxtDbName.Text(), "");
    f.TxtUserId.Text("Ingrese el usuario");  // a box holding its prompt counts as blank
    // It is the arrival of the focus that clears a box holding its own prompt.
    f.TxtUserId.SetFocus();
    EXPECT_EQ(f.TxtUserId.Text(), "");
    f.TxtUserPassword.Text("");
    // Typed blanks do not count as a password: the box stays empty.
    Teclear(f.TxtUserPassword, "  ");
    EXPECT_EQ(f.TxtUserPassword.Text(), "");
    // Index 1 is ORACLE, which turns into the Oracle provider when the values are read back.
    f.CboPlataformaDB.ListIndex(1);
    Clic(f.bcAceptar);
  });
  tercera.OpenServerADODB(true, ado::adUseClient, "", false, false);
  EXPECT_EQ(tercera.gDBName, "");
  EXPECT_EQ(tercera.gUsuario, "");
  // For ORACLE the server is handed back with a # in front of the text of the box.
  EXPECT_EQ(tercera.gServidor, "#sqlite");
  EXPECT_EQ(tercera.gProveedor, "OraOLEDB.Oracle.1");
}

TEST_F(Acceso, TheDesktopShortcutPointsAtTheProgramAndAFailureIsReported) {
  // One answer for two clicks: the first shortcut is created without a box, the second fails and
  // reports it.
  guion.Responder(vb::OK);
  Mostrar([&](FrmAcceso& f) {
    Clic(f.CmdLineaComando);
    // The folder is changed while the dialog is open, which shows that it is looked up at each
    // click and not when the form is built.
    SetCarpetaEscritorio(carpeta.Archivo("no-existe"));
    Clic(f.CmdLineaComando);
    SetCarpetaEscritorio(escritorio);
    Clic(f.bcCancelar);  // the dialog goes on after the failure
  });
  fs::path archivo = fs::path(escritorio) / "Reloj Labores.desktop";
  ASSERT_TRUE(fs::exists(archivo));
  std::string texto = LeerBytes(archivo);
  fs::path exe = fs::path(programa::CarpetaEjecutable()) / "LABORES";
  // The line breaks in the searched texts make each key match as a whole line and not as a part of
  // another.
  EXPECT_NE(texto.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(texto.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(texto.find("\nName=Reloj Labores\n"), std::string::npos);
  // Exec is a command line, so the path is quoted to survive blanks, whereas Icon takes the plain
  // path with .png added.
  EXPECT_NE(texto.find("\nExec=\"" + exe.string() + "\"\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("\nIcon=" + exe.string() + ".png\n"), std::string::npos) << texto;
  EXPECT_TRUE((fs::status(archivo).permissions() & fs::perms::owner_exec) != fs::perms::none);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().prompt.find("No se pudo crear el acceso directo"), std::string::npos);
  EXPECT_EQ(guion.Ultima().estilo, vb::Exclamation);
}

TEST_F(Acceso, TheOdbcProgramRunsOnceWithAnArgumentVectorWhenPresent) {
  const std::string salida = carpeta.Archivo("odbc.args");
  {
    // The inner block closes the script before it is run: text still in the stream's buffer would
    // be missing, and Linux refuses to execute a file that is open for writing.
    std::ofstream s(carpeta.Archivo("ODBC"));
    // The arguments go to a side file that is renamed when complete, so its presence is the end.
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << salida << ".parcial\"; done\nmv \""
      << salida << ".parcial\" \"" << salida << "\"\n";
  }
  ::chmod(carpeta.Archivo("ODBC").c_str(), 0755);
  Mostrar([&](FrmAcceso& f) {
    Registrar(f, "Gestion", "sqlite", "", "");
    Clic(f.bcCancelar);
  });
  // The file may appear after the dialog has closed, so its arrival is awaited instead of being
  // checked once.
  ASSERT_TRUE(test::EsperarQue([&] { return fs::exists(salida); }));
  // The script prints each argument on its own line, so a single line shows that the text with its
  // semicolons arrived unsplit.
  EXPECT_EQ(LeerBytes(fs::path(salida)), "Server=sqlite;DB=Gestion;\n");  // one run, one argument
}

TEST_F(Acceso, AFailingStepIsReportedAndTheOdbcStepStillRunsOnce) {
  // A program that cannot start is reported; the registration itself was written.
  std::ofstream(carpeta.Archivo("ODBC.exe")) << "not a program";
  ::chmod(carpeta.Archivo("ODBC.exe").c_str(), 0644);
  guion.Responder(vb::OK);
  Mostrar([&](FrmAcceso& f) {
    Registrar(f, "Gestion", "sqlite", "", "");
    // Closing with Cancelar is still possible after the failed start, so the failure does not end
    // the dialog.
    Clic(f.bcCancelar);
  });
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().prompt.find("No se pudo ejecutar"), std::string::npos);
  EXPECT_EQ(Lineas().size(), 1u);

  // A port that is no number: the failure box, nothing written.
  guion.Responder(vb::OK).Responder(vb::OK);
  Mostrar([&](FrmAcceso& f) {
    Teclear(f.TxtDbName, "Otra");
    Teclear(f.TxtServidor, "sqlite");
    // The port is set directly to text that cannot become a number, so the registration fails
    // before a line is written.
    f.TxtPuerto.Text("abc");
    Clic(f.CmdRegistrar);
    Clic(f.bcCancelar);
  });
  // The boxes of both dialogs add up in guion: index 0 belongs to the first one, 1 and 2 to the
  // second.
  ASSERT_EQ(guion.Cajas().size(), 3u);  // the failure, then the ODBC program once more
  // Error 13 is the type mismatch of Visual Basic, raised here by turning "abc" into a number. The
  // search at position 0 compares the start of the prompt and leaves its remaining text open.
  EXPECT_EQ(guion.Cajas()[1].prompt.rfind("SQL Server start failed.  \rSQL-DMO error:   13 ", 0), 0u)
      << guion.Cajas()[1].prompt;
  EXPECT_NE(guion.Cajas()[2].prompt.find("No se pudo ejecutar"), std::string::npos);
  EXPECT_EQ(Lineas().size(), 1u);
}

TEST_F(Acceso, CommandLinesRunWithoutAShellAndTheirEndIsAwaited) {
  // Blanks separate words outside quotes only. A quoted piece joins the text it touches, so d"e f"
  // becomes "de f", and a bare pair of quotes gives an empty word.
  EXPECT_EQ(PalabrasComando(" a  \"b c\" d\"e f\" \"\" "), (std::vector<std::string>{"a", "b c", "de f", ""}));
  FrmAcceso f;
  // The name holds a semicolon, a variable and backquotes; a shell would interpret them and the
  // file would get another name.
  const std::string marca = carpeta.Archivo("hecho;$HOME `x`");
  std::string error;
  // The words reach the program as they are: nothing is expanded.
  EXPECT_TRUE(f.EjecutarCmdRegDB("touch \"" + marca + "\"", error));
  EXPECT_TRUE(fs::exists(marca));  // it had ended when the call returned
  EXPECT_EQ(error, "");
  // A program that cannot be found gives False and fills the error text, which the successful call
  // before left empty.
  EXPECT_FALSE(f.EjecutarCmdRegDB(carpeta.Archivo("no-existe") + " x", error));
  EXPECT_EQ(error, "Error al ejecutar el comando");
}

TEST_F(Acceso, DialogPicture) {
  LBM_Common::RegistrarBase("GESTION / SRV01", "Gestion", "u", "p", "srv01:1500");
  LBM_Common::RegistrarBase("OTRA / SRV02", "Otra", "u", "p", "srv02");
  FrmAcceso f;
  // Load builds the form without the modal wait of Show, so the boxes can be set and the picture
  // taken without a queued action.
  f.Load();
  f.TxtUserId.Text("ana");
  f.TxtUserPassword.Text("secreto");
  f.TxtServidor.Text("");
  f.CboPlataformaDB.ListIndex(0);
  auto ruta = kes::test::RutaImagen("frmAcceso.png");
  // An older picture is removed first, so that it cannot pass for the result of a save that
  // failed.
  fs::remove(ruta);
  ASSERT_TRUE(GuardarImagen(f, ruta.string()));
  QImage img(QString::fromStdString(ruta.string()));
  // The picture is read back from disk, which shows that the file is a valid image and not merely
  // that saving reported success.
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  f.Unload();
}

}  // namespace
