/*
 * Runs the program start against demo databases in a test folder and checks what it leaves behind:
 * connections, login globals, files, access rows, message boxes and exit codes. The fixtures build
 * on BaseArranque; dialogo and guion hold the scripted answers and what was shown, and salidas the
 * exit codes. Answers are queued before the start runs, and a start that gives up is seen as a
 * ProgramaTerminado exception. Further groups call the remote connection and the configuration
 * loading directly. Results are often read through a second connection, so they show what was
 * really stored.
 */
#include "startup/inicio.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/ajustes.h"
#include "common/archivos_texto.h"
#include "common/cifrado.h"
#include "common/linea_parametros.h"
#include "common/programa.h"
#include "common/sistema_info.h"
#include "data/sql_texto.h"
#include "startup/conexiones.h"
#include "startup/configuracion.h"
#include "startup/dll_display.h"
#include "startup/mascaras_consultas.h"
#include "tests/startup/base_arranque.h"

using namespace kes;
using namespace kes::test;
namespace fs = std::filesystem;

namespace {

// Holds the arguments of IniciarAplicacion. cadena is a member because the start may fill it in
// and the test reads it afterwards; linea is a copy, so changes made to it by the start are not
// seen here.
struct Inicio : BaseArranque {
  bool leerIni = false;
  std::string cadena;
  long cursor = ado::adUseClient;

  void Iniciar(std::string linea) { IniciarAplicacion(leerIni, linea, cadena, cursor); }
  // The default line signs in as admin to the demo database; its last value, 2, is the one read
  // back as gCaja.
  static std::string Linea(const std::string& base = "EMPRESA") {
    return LineaParametrosLanzamiento("sqlite", base, "admin", "demo", "", "otro", "2");
  }
  // A separate look at the demo database.
  DB_Dll& Mirar() {
    // Uses the gDbDllSat connection and not the main one, so looking works after a start that
    // never opened the main database. It is opened at the first call and reused after that.
    DB_Dll& v = gDbDllSat();
    if (!v.gOpenFlag) {
      Credenciales(v, "EMPRESA");
      v.OpenServerADODB(false, ado::adUseClient, "", false, false);
    }
    return v;
  }
  // A missing log and an empty one both read as "", so comparing with "" means nothing was logged.
  std::string Kserr() {
    fs::path p = carpeta.Ruta() / "KSERR.LOG";
    return fs::exists(p) ? LeerBytes(p) : std::string();
  }
};

// Joins the default masks record by record, as the definition file should hold them. It shares its
// source with the program, so the fixed file size checked below is what notices a change in that
// source.
std::string MascarasEsperadas() {
  std::string b;
  for (const auto& r : MascarasPorDefecto()) b += ArmarRegistroMascara(r);
  return b;
}

}  // namespace

TEST_F(Inicio, WithoutALineTheDialogAsksAndCancellingEndsWithNoAccessRow) {
  SetLineaComando("");
  // An empty answer stands for Cancelar in the scripted dialog.
  dialogo.respuestas.push_back({});  // Cancelar
  EXPECT_THROW(Iniciar(""), programa::ProgramaTerminado);
  EXPECT_EQ(salidas, std::vector<int>{1});  // a start that opens nothing says so
  ASSERT_EQ(dialogo.vistos.size(), 1u);
  // With no line there was no server to propose, so the dialog opened blank.
  EXPECT_EQ(dialogo.vistos[0].servidor, "");
  EXPECT_EQ(Contar(Mirar(), "SELECT COUNT(*) FROM Control_Acceso"), 0);
  // Cancelling ends the start before the definition file is written.
  EXPECT_FALSE(fs::exists(carpeta.Ruta() / "consultas.kst"));
}

TEST_F(Inicio, WithALineTheProgramOpensAndLoadsTheLoginState) {
  Iniciar(Linea());
  DB_Dll& db = gDbDll();
  ASSERT_TRUE(db.gOpenFlag);
  EXPECT_TRUE(salidas.empty());
  EXPECT_EQ(LeerBytes(carpeta.Ruta() / "consultas.kst"), MascarasEsperadas());
  // A fixed size catches a change in the masks or their record layout that would alter the
  // expected text above in the same way.
  EXPECT_EQ(fs::file_size(carpeta.Ruta() / "consultas.kst"), 13222u);
  EXPECT_EQ(clsCons3, (std::vector<std::string>{db.gConnString, "1", carpeta.Archivo("consultas.kst")}));

  EXPECT_EQ(gUsuarioLogeado, "admin");
  EXPECT_EQ(gCaja, "2");
  EXPECT_EQ(gCantidadDecimales, "2");
  EXPECT_FALSE(gSSConfidencialidad);
  EXPECT_TRUE(gUsaMultilesMonedas);
  // The code is right-aligned to four characters, so 1 is kept as three spaces and a 1.
  EXPECT_EQ(gUNegocio, "   1");
  EXPECT_EQ(gUnidadMedidaKG, "KG");
  EXPECT_EQ(gColorFondo, 12648447);
  EXPECT_EQ(gColorLetra, 0);
  EXPECT_EQ(gMaxDto, Money::FromLong(15));
  EXPECT_EQ(gCondIvaEmpresa, 1);
  EXPECT_FALSE(gMaderera);
  EXPECT_FALSE(gOtrosValoresConfiguracion.UsaFacturaProforma);
  EXPECT_EQ(gOtrosValoresConfiguracion.TopDefault, "1000");
  EXPECT_EQ(gRutaDocTareas, carpeta.Archivo("RARAVUderir.kst"));
  EXPECT_EQ(gDsnImpresion, "DSN=EMPRESA; UID=admin; PWD=demo");
  EXPECT_EQ(gTablaConfig, "ta_configuracion");

  EXPECT_EQ(db.gCnn.IsolationLevel(), ado::adXactReadUncommitted);
  EXPECT_EQ(db.gCnn.CommandTimeout(), 90);
  // The statistics database had no time-out of its own. Its key is created with 0, as checked
  // below, and this start works with 90 instead of taking the 0.
  EXPECT_EQ(gTimeOut, 90);
  // The statistics database got its time-out key.
  EXPECT_TRUE(gDbDllEstad().gOpenFlag);
  EXPECT_EQ(Columna(gDbDllEstad(), "SELECT Grupo FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'"),
            std::vector<std::string>{"BaseDeDatos"});
  EXPECT_EQ(Columna(gDbDllEstad(), "SELECT Valor FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'"),
            std::vector<std::string>{"0"});

  ASSERT_GT(gIdControlAcceso, 0);
  // The line says admin but the access row holds the name in capitals.
  EXPECT_EQ(Columna(Mirar(), "SELECT Usuario FROM Control_Acceso WHERE ID = " + std::to_string(gIdControlAcceso)),
            std::vector<std::string>{"ADMIN"});
  EXPECT_EQ(Kserr(), "");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Inicio, AnExistingDefinitionFileIsLeftAloneAndTheStatisticsTimeOutIsUsed) {
  { std::ofstream(carpeta.Archivo("consultas.kst")) << "propio"; }
  // The statistics database is built by hand before the start, so that its TIMEOUT row exists when
  // the start looks for it.
  ado::CrearBaseDesdeScripts(carpeta.Archivo("ESTAD.db"), {(CarpetaFuentes() / "db" / "esquema.sql").string()});
  {
    DB_Dll& e = gDbDllEstad();
    Credenciales(e, "ESTAD");
    e.OpenServerADODB(false, ado::adUseClient, "", false, false);
    e.gCnn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('BaseDeDatos', 'TIMEOUT', '45')");
  }
  Iniciar(Linea());
  EXPECT_EQ(LeerBytes(carpeta.Ruta() / "consultas.kst"), "propio");
  // The stored 45 replaces the 90 both in the global and in the main connection.
  EXPECT_EQ(gTimeOut, 45);
  EXPECT_EQ(gDbDll().gCnn.CommandTimeout(), 45);
}

TEST_F(Inicio, WithoutStatisticsDatabaseTheTimeOutIs90) {
  // Empty settings name no statistics database, so that connection stays closed and the start goes
  // on without it.
  Ajustes("");
  Iniciar(Linea());
  EXPECT_FALSE(gDbDllEstad().gOpenFlag);
  EXPECT_EQ(gTimeOut, 90);
  EXPECT_GT(gIdControlAcceso, 0);
}

TEST_F(Inicio, AFolderThatCannotHoldTheDefinitionFileStillLoadsConfigurationAndAccessLog) {
  // Nothing can be written at the file's path (also when the tests run as root).
  fs::create_directory(carpeta.Ruta() / "consultas.kst");
  // The switch is off in the demo data, so finding it on afterwards proves that the configuration
  // was read in spite of the failed file.
  Mirar().gCnn.Execute("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'SS_CONFIDENCIALIDAD'");
  Iniciar(Linea());
  EXPECT_TRUE(gSSConfidencialidad);
  EXPECT_EQ(gCantidadDecimales, "2");
  EXPECT_GT(gIdControlAcceso, 0);
  std::string log = Kserr();
  EXPECT_NE(log.find("IniciarAplicacion"), std::string::npos);
  EXPECT_EQ(log.find("demo"), std::string::npos);  // no password in the log
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Inicio, TheIniBranchBuildsTheLineFromTheWorkstationSection) {
  // The section name is the machine name and the user name in capitals with a bar between them,
  // followed directly by BaseDeDatos. A machine pc1 with user ana gives PC1|ANABaseDeDatos.
  const std::string sec = TextoMayusculas(gSistemaInfo().NombreEquipo()) + "|" +
                          TextoMayusculas(gSistemaInfo().UsuarioSesion()) + "BaseDeDatos";
  {
    std::ofstream f(carpeta.Archivo("MQ100KX.INI"));
    // The user name is stored encrypted and no password is given, so the password has to come from
    // the installation's settings below.
    f << "[" << sec << "]\r\nServidor=sqlite\r\nDbName=EMPRESA\r\nUsuario=" << Cifrar("admin") << "\r\n";
  }
  Ajustes("[Estadisticas]\nBase=ESTAD\n[BaseDeDatos]\nUserPassWord=clave-instalacion\n");
  leerIni = true;
  SetLineaComando("");
  Iniciar("");
  EXPECT_TRUE(gDbDll().gOpenFlag);
  EXPECT_EQ(gDbDll().gUsuario, "admin");
  EXPECT_EQ(gDbDll().gUserPassWord, "clave-instalacion");  // the installation's default
  // The section names no till, so the default 1 remains.
  EXPECT_EQ(gCaja, "1");
}

// Everything up to the slash and from the colon on is cut, so SRV1/SRV2:1433 leaves SRV2. A
// backslash belongs to an instance name and stays.
TEST(ServidorSinPuerto, Examples) {
  EXPECT_EQ(ServidorSinPuerto("SRV1/SRV2:1433"), "SRV2");
  EXPECT_EQ(ServidorSinPuerto("SRV\\INST:1433"), "SRV\\INST");
  EXPECT_EQ(ServidorSinPuerto("SRV"), "SRV");
  EXPECT_EQ(ServidorSinPuerto("branch/srv01:1433"), "srv01");
}

namespace {
struct Remota : BaseArranque {};
}  // namespace

TEST_F(Remota, AnUnreachablePointOfSaleIsMarkedDisconnected) {
  DB_Dll& db = Demo();
  // Taken before the call, to serve as the lower limit for the stored detection time.
  Fecha antes = Fecha::Ahora();
  // No GESTION_ROS database is created here, so the connection must fail.
  EXPECT_FALSE(ConectarBaseRemota("sqlite", "GESTION_ROS", "replica", "", "1"));
  EXPECT_EQ(Contar(db, "SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '   1'"), 0);
  ado::Recordset rs = db.gCnn.Execute("SELECT ULTIMA_DETECCION, PEND_CLIENTES FROM V_TA_TPV WHERE CODIGO = '   1'");
  // The server's date and time (the embedded server's clock is the workstation's).
  EXPECT_GE(rs(0).Value().ToDate().Serial(), antes.SoloFecha().Serial());
  // Serial counts days, so 2.0 / 86400 allows two seconds. The lower limit above uses only the
  // date, so a stored time without its clock part would also pass.
  EXPECT_LE(rs(0).Value().ToDate().Serial(), Fecha::Ahora().Serial() + 2.0 / 86400);
  EXPECT_FALSE(rs(1).Value().ToBool());  // the service-task program sets no pending flag
  rs.Close();

  // The pending flag depends on the program's name: the same failure under this name sets it.
  programa::SetNombre("V_MA_PARROQUIANOS");
  EXPECT_FALSE(ConectarBaseRemota("sqlite", "GESTION_ROS", "replica", "", "1"));
  EXPECT_EQ(Contar(db, "SELECT PEND_CLIENTES FROM V_TA_TPV WHERE CODIGO = '   1'"), -1);  // True
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Remota, AReachablePointOfSaleAndThePortThatIsNeverTried) {
  DB_Dll& db = Demo();
  CrearDemo("GESTION_CBA");
  // Marked as disconnected first, so the -1 read at the end can only come from the successful
  // connection.
  db.gCnn.Execute("UPDATE V_TA_TPV SET CONECTADO = 0 WHERE CODIGO = '   2'");
  // GESTION_CBA exists, so the false result comes from the port and not from a missing database.
  // The spaces around 3306 do not hide it.
  EXPECT_FALSE(ConectarBaseRemota("sqlite", "GESTION_CBA", "replica", "", "2", Variant(" 3306 ")));
  EXPECT_FALSE(gDbDllRemota().gOpenFlag);
  EXPECT_TRUE(ConectarBaseRemota("pv/sqlite:99", "GESTION_CBA", "replica", "", "2"));
  EXPECT_EQ(gDbDllRemota().gServidor, "sqlite");
  // Remote connections wait up to 360 seconds for a command, against 90 for the main one by
  // default.
  EXPECT_EQ(gDbDllRemota().gCnn.CommandTimeout(), 360);
  EXPECT_EQ(Contar(db, "SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '   2'"), -1);
}

TEST_F(Remota, TheRemoteStatisticsServerTakesItsDefaultsAndNeverStoresThePassword) {
  Demo();
  Ajustes("[Estadisticas]\nBase=ESTAD\n[EstadisticasRemotas]\nServidor1=sqlite\nServidor2=sqlite\nBase=REMOTA\n"
          "Clave=secreta\n");
  // The statistics database has to be open first, because the remote defaults are stored in its
  // configuration table.
  ConectarBaseEstad();
  ASSERT_TRUE(gDbDllEstad().gOpenFlag);
  EXPECT_FALSE(ConectarBaseRemota("", "", "", "", ""));  // REMOTA does not exist: both choices fail
  std::vector<std::string> claves = Columna(gDbDllEstad(), "SELECT Clave FROM TA_CONFIGURACION ORDER BY Clave");
  // Server, database and user are stored for each of the two choices, and no key holds a password.
  // TIMEOUT comes from opening the statistics database.
  EXPECT_EQ(claves, (std::vector<std::string>{"GRDBNAME", "GRDBNAME1", "GRSERVER", "GRSERVER1", "GRUSER", "GRUSER1",
                                              "TIMEOUT"}));
  // With the database in place the same empty arguments now succeed, so the defaults are worked
  // out again after a failure.
  CrearBase("REMOTA");
  EXPECT_TRUE(ConectarBaseRemota("", "", "", "", ""));
  // The password is taken from the settings file, as it is not in the table.
  EXPECT_EQ(gDbDllRemota().gUserPassWord, "secreta");
  EXPECT_EQ(gDbDllRemota().gCnn.CommandTimeout(), 360);
}

namespace {
struct Configuracion : BaseArranque {};
}  // namespace

TEST_F(Configuracion, AnEmptyTableGivesTheDefaultsAndTheFallbackRules) {
  DB_Dll& db = Demo("operador");
  db.gCnn.Execute("DELETE FROM TA_CONFIGURACION");
  // Without a unit on the user's row, the loading must fall back to the padded code checked below.
  db.gCnn.Execute("UPDATE TA_USUARIOS SET UNegocio = NULL");
  gUsuarioLogeado = "operador";
  CargarConfiguracion("/x/");
  EXPECT_EQ(gCantidadDecimales, " ");
  EXPECT_FALSE(gSSConfidencialidad);
  EXPECT_FALSE(gMaderera);
  // Differs from the 12648447 of the demo data, so this is the default for a missing row and not a
  // value left over.
  EXPECT_EQ(gColorFondo, 16776960);
  EXPECT_EQ(gColorLetra, 0);
  EXPECT_EQ(gMaxDto, Money());
  EXPECT_EQ(gCondIvaEmpresa, 1);
  EXPECT_EQ(gUnidadMedidaM3, "");
  EXPECT_EQ(gUNegocio, "   1");
  EXPECT_TRUE(gOtrosValoresConfiguracion.ModuloOrdenDeTrabajo);
  EXPECT_EQ(gOtrosValoresConfiguracion.TopDefault, "1000");

  struct Caso {
    const char* clave;
    const char* valor;
  };
  for (Caso c : {Caso{"CONDIVA", "5"}, Caso{"MADERERA", "S"}, Caso{"SS_CONFIDENCIALIDAD", "si"},
                 Caso{"CANTIDADDECIMALESVENTAS", "3"}})
    db.gCnn.Execute(std::string("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('") + c.clave + "', '" + c.valor +
                    "')");
  // Cleared so that the check below cannot pass on the value left by the first load.
  gUNegocio.clear();
  gUsuarioLogeado = "o'neil";  // no row, and a quote in the name
  CargarConfiguracion("/x/");
  EXPECT_EQ(gCondIvaEmpresa, 5);
  EXPECT_TRUE(gMaderera);
  EXPECT_TRUE(gSSConfidencialidad);
  EXPECT_EQ(gCantidadDecimales, " ");  // not a sales program
  EXPECT_EQ(gUNegocio, "   1");
  // The name decides whether the program counts as a sales program; for this one the separate
  // sales decimals row applies, giving 3.
  programa::SetNombre("v_mv_mostrador");
  CargarConfiguracion("/x/");
  EXPECT_EQ(gCantidadDecimales, "3");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Configuracion, CompanyVatConditionRoundsAndFallsBack) {
  DB_Dll& db = Demo();
  // A null pointer means the row is not there. CONDIVAEMPRESA wins when it holds a usable value
  // other than 0; otherwise CONDIVA is used, and failing that 1. Halves go to the even number: 4.5
  // gives 4 and 5.5 gives 6.
  struct Caso {
    const char *empresa, *condiva;
    int esperado;
  } casos[] = {
      {"7", "5", 7}, {"4.5", nullptr, 4}, {"5.5", nullptr, 6}, {"0", "5", 5}, {nullptr, "5", 5},
      {"99999", "5", 5},  // too large for the value: that read is skipped
      {"NADA", nullptr, 1},
  };
  for (const auto& c : casos) {
    db.gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('CONDIVAEMPRESA', 'CONDIVA')");
    for (auto [clave, valor] : {std::pair{"CONDIVAEMPRESA", c.empresa}, std::pair{"CONDIVA", c.condiva}})
      if (valor)
        db.gCnn.Execute(std::string("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('") + clave + "', '" +
                        valor + "')");
    // Set to 0, which no case expects, so a value left by the previous case cannot pass.
    gCondIvaEmpresa = 0;
    CargarConfiguracion("/x/");
    EXPECT_EQ(gCondIvaEmpresa, c.esperado) << (c.empresa ? c.empresa : "-");
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Inicio, OracleMarkerBuildsTheConnectionStringAndTheServerLosesItsPrefixAndPort) {
  guion.Responder(vb::No);  // the refused connection is not retried
  // The leading # marks an Oracle server. From #pv/ORA:1521 the mark, the prefix up to the slash
  // and the port are removed, which leaves ORA, while the database name XE becomes the Data
  // Source.
  EXPECT_THROW(Iniciar(LineaParametrosLanzamiento("#pv/ORA:1521", "XE", "ana", "pw", "", "", "1")),
               programa::ProgramaTerminado);
  EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=ana;Password=pw;");
  EXPECT_EQ(gDbDll().gServidor, "ORA");
  EXPECT_TRUE(dialogo.vistos.empty());  // user and server were given
  // The progress notice must be gone by the time the program ends.
  EXPECT_EQ(gCartel().Ventana(), nullptr);

  // A connection string given by the caller stays as it is.
  cadena = "Provider=OraOLEDB.Oracle.1;Data Source=PROPIA;";
  guion.Responder(vb::No);
  EXPECT_THROW(Iniciar(LineaParametrosLanzamiento("#ORA", "XE", "ana", "pw", "", "", "1")),
               programa::ProgramaTerminado);
  // PROPIA and not XE as the Data Source shows that the string was not built again from the line.
  EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=PROPIA;");
}

TEST_F(Inicio, AServerWithAnAlternateNameAndPortConnectsToTheBareServer) {
  Iniciar(LineaParametrosLanzamiento("pv/sqlite:1433", "EMPRESA", "admin", "demo", "", "", "1"));
  EXPECT_TRUE(gDbDll().gOpenFlag);
  // The prefix and port are cut before connecting; the rest, sqlite, is what selects the embedded
  // engine.
  EXPECT_EQ(gDbDll().gServidor, "sqlite");
  EXPECT_TRUE(dialogo.vistos.empty());
  EXPECT_EQ(gUsuarioLogeado, "admin");
}

TEST_F(Inicio, ASecondCallKeepsTheConnectionAndLineButLogsAndLoadsAgain) {
  Iniciar(Linea());
  const long primero = gIdControlAcceso;
  // Changed behind the running program, so reading 3 afterwards proves that the second call loads
  // the configuration again.
  Mirar().gCnn.Execute("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'CANTIDADDECIMALES'");
  // Database, user and till all differ from the first line, so if any of it were applied the
  // checks below would show it.
  Iniciar(LineaParametrosLanzamiento("sqlite", "OTRA", "otro", "x", "T", "otro", "5"));
  EXPECT_EQ(gDbDll().gDBName, "EMPRESA");
  EXPECT_EQ(gCaja, "2");  // the line is not read again
  EXPECT_EQ(gCantidadDecimales, "3");
  EXPECT_GT(gIdControlAcceso, primero);
  EXPECT_EQ(Contar(Mirar(), "SELECT COUNT(*) FROM Control_Acceso"), 2);
}

// Settings that others can read are said once, in a box at the start, and not read.
TEST_F(Inicio, SettingsOpenToOthersAreSaidOnceInABoxAtTheStart) {
  Ajustes("[Estadisticas]\nBase=ESTAD\nClave=x\n");
  // This replaces the whole mode: the owner reads and writes, and others may read, which is what
  // makes the start refuse the file.
  fs::permissions(ArchivoAjustes(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  guion.Responder(vb::OK);
  Iniciar(Linea());
  ASSERT_TRUE(gDbDll().gOpenFlag);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, AvisoAjustes());
  EXPECT_NE(guion.Ultima().prompt.find(ArchivoAjustes()), std::string::npos);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  EXPECT_EQ(guion.Ultima().estilo, vb::Exclamation | vb::OKOnly);
}

// A program folder moved because the executable's cannot be written is said once, in a box
// naming where the program looks; the databases are found there.
TEST_F(Inicio, AMovedProgramFolderIsSaidOnceInABoxAtTheStart) {
  // The program keeps its data in a kes folder under XDG_DATA_HOME, which is pointed at datos
  // below.
  const fs::path datos = carpeta.Ruta() / "datos" / "kes";
  fs::create_directories(datos);
  for (const char* b : {"EMPRESA.db", "ESTAD.db"}) fs::copy_file(carpeta.Ruta() / b, datos / b);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned. After that
  // the pointer only tells whether the variable was set.
  const std::string xdgPrevio = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", (carpeta.Ruta() / "datos").c_str(), 1);
  const char* kc = std::getenv("KES_CARPETA");
  const std::string kcPrevio = kc ? kc : "";
  unsetenv("KES_CARPETA");
  // The folder instalado is not created here, so nothing can be written next to this executable
  // path.
  programa::SetEjecutable((carpeta.Ruta() / "instalado" / "V_TA_LABORES").string());
  // An empty folder makes the program work out its place anew instead of using the one fixed for
  // the tests.
  programa::SetCarpeta("");
  guion.Responder(vb::OK);
  Iniciar(Linea());
  // Read before the settings are put back, since it would otherwise give the test folder again.
  const std::string carpetaUsada = programa::Carpeta();
  programa::SetEjecutable("");
  programa::SetCarpeta(carpeta.Ruta().string());
  // The environment is restored before the checks, because a failing ASSERT leaves the test at
  // once and later tests would run with the changed values.
  if (xdg) setenv("XDG_DATA_HOME", xdgPrevio.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (kc) setenv("KES_CARPETA", kcPrevio.c_str(), 1);

  EXPECT_EQ(carpetaUsada, datos.string());
  EXPECT_TRUE(gDbDll().gOpenFlag);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  EXPECT_NE(guion.Ultima().prompt.find((carpeta.Ruta() / "instalado").string()), std::string::npos);
  EXPECT_NE(guion.Ultima().prompt.find(datos.string()), std::string::npos);
  EXPECT_NE(guion.Ultima().prompt.find("KES_CARPETA"), std::string::npos);
  EXPECT_TRUE(fs::exists(datos / "consultas.kst"));
}

// A main database the engine cannot use fails at the connection step, once, with the retry
// question; No ends the program before anything runs on it.
TEST_F(Inicio, AnUnusableMainDatabaseShowsTheConnectionErrorOnceAndNoEnds) {
  const std::string archivo = carpeta.Archivo("EMPRESA.db");
  // The good contents are kept in memory so that each case starts from an undamaged database.
  const std::string sano = LeerBytes(archivo);
  struct Caso {
    const char* nombre;
    // Damages the database file in the way this case needs, just before the start runs.
    std::function<void()> estropear;
    const char* motivo;
  };
  const std::vector<Caso> casos{
      {"random bytes",
       [&] {
         std::string basura(8192, '\0');
         // A formula and not a random source, so the bytes are the same on each run. They begin
         // 13, 151, which is not how an SQLite file begins.
         for (size_t i = 0; i < basura.size(); ++i) basura[i] = static_cast<char>((i * 7919 + 13) % 251);
         std::ofstream(archivo, std::ios::binary | std::ios::trunc) << basura;
       },
       "not a database"},
      {"read-only copy", [&] { fs::permissions(archivo, fs::perms::owner_read | fs::perms::group_read); },
       "solo lectura"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.estropear();
    salidas.clear();
    // The script keeps the boxes of all cases, so the check below is made against the count before
    // this start.
    const size_t antes = guion.Cajas().size();
    guion.Responder(vb::No);
    EXPECT_THROW(Iniciar(Linea()), programa::ProgramaTerminado);
    ASSERT_EQ(guion.Cajas().size(), antes + 1);
    EXPECT_EQ(guion.Ultima().titulo, " Error de Conexion a Base de Datos");
    EXPECT_NE(guion.Ultima().prompt.find(archivo), std::string::npos) << guion.Ultima().prompt;
    EXPECT_NE(guion.Ultima().prompt.find(c.motivo), std::string::npos) << guion.Ultima().prompt;
    // The hints for a refused login are left out: the file is what fails.
    for (const char* pista : {"Usuario, contraseña", "nombre del servidor", "inicio de sesion"})
      EXPECT_EQ(guion.Ultima().prompt.find(pista), std::string::npos) << guion.Ultima().prompt;
    EXPECT_NE(guion.Ultima().prompt.find("Desea Intentarlo Nuevamente"), std::string::npos);
    EXPECT_EQ(salidas, std::vector<int>{1});  // a start that opens nothing says so
    EXPECT_FALSE(gDbDll().gOpenFlag);
    // Connections are released before the file is replaced, so none of them stays open on the old
    // contents.
    LiberarInstanciasDbDll();
    // Write permission has to return first, as the read-only case took it away.
    fs::permissions(archivo, fs::perms::owner_read | fs::perms::owner_write);
    ReemplazarArchivo(archivo, sano);
    EXPECT_EQ(Contar(Mirar(), "SELECT COUNT(*) FROM Control_Acceso"), 0);
    // The look through Mirar opened the restored file again, so it is released before the next
    // case damages it.
    LiberarInstanciasDbDll();
  }
}
