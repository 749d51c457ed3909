/*
 * Checks how a DB_Dll gets connected: from its own fields, from a ready connection string, through
 * the connection dialog, or from an Access file chosen in a file picker. A typical test fills the
 * object's fields, queues scripted answers (guion for boxes, dialogo for the connection dialog,
 * archivos for the picker) and provider faults (ado::inyector), makes one call and reads the
 * outcome from gConnString, gOpenFlag, gEsAdmin and the state of gCnn. Answers and faults must be
 * queued before the call that consumes them. Failures seldom reach the test as exceptions, so the
 * flag, the state and the list of boxes are what tell success from failure.
 */
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;
namespace ado = kes::ado;

namespace {

struct ConexionDll : BaseDll {};

// Rows for the administrator test: one for each kind of value the column can hold, including
// empty, NULL, plain text and text that starts with a 1. There is no row for 'nadie', which lets a
// test ask for a user the table does not know.
const char* kUsuarios =
    "CREATE TABLE TA_USUARIOS (Nombre VARCHAR(50) NOT NULL PRIMARY KEY, Administrador VARCHAR(10) NULL);\n"
    "INSERT INTO TA_USUARIOS VALUES ('uno', '1');\n"
    "INSERT INTO TA_USUARIOS VALUES ('cero', '0');\n"
    "INSERT INTO TA_USUARIOS VALUES ('dos', '2');\n"
    "INSERT INTO TA_USUARIOS VALUES ('vacio', '');\n"
    "INSERT INTO TA_USUARIOS VALUES ('nulo', NULL);\n"
    "INSERT INTO TA_USUARIOS VALUES ('texto', 'SI');\n"
    "INSERT INTO TA_USUARIOS VALUES ('unoytexto', '1x');\n";

}  // namespace

TEST_F(ConexionDll, SqlServerStringIsBuiltPieceByPieceAndOpens) {
  CrearBase("EMPRESA");
  DB_Dll db;
  Credenciales(db, "EMPRESA");
  db.gExtended = "Connect Timeout=5;";
  // The arguments are, in order: ask through the dialog, cursor location, ready string, look the
  // user up as administrator, and show error boxes. With the fourth one false, gEsAdmin ends up
  // true.
  db.OpenServerADODB(false, ado::adUseClient, "", false, true);
  // The comparison is exact, down to the blank in "Database =". gExtended goes in last and
  // unchanged, so it has to bring its own closing semicolon.
  EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=sqlite;Database =EMPRESA;UId=admin;Pwd=s3cr3to;Connect Timeout=5;");
  EXPECT_EQ(db.gProveedor, "SQLOLEDB");
  EXPECT_TRUE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
  EXPECT_EQ(db.gCnn.CursorLocation(), ado::adUseClient);
  EXPECT_TRUE(db.gEsAdmin);  // ValidaAdmin False
}

TEST_F(ConexionDll, OnlyAnEmptyProviderBecomesSQLOLEDB) {
  struct Caso {
    const char* antes;
    // Two blanks stay two blanks, so the default is chosen by an empty text and not by a blank
    // one.
    const char* despues;
  } casos[] = {{"", "SQLOLEDB"}, {"  ", "  "}, {"OraOLEDB.Oracle.1", "OraOLEDB.Oracle.1"}};
  for (const auto& c : casos) {
    DB_Dll db;
    // No database of this name is created: the provider is filled in whether or not the opening
    // works, and the last argument keeps the failure quiet.
    Credenciales(db, "NOEXISTE");
    db.gProveedor = c.antes;
    db.OpenServerADODB(false, ado::adUseClient, "", false, false);
    EXPECT_EQ(db.gProveedor, c.despues) << '"' << c.antes << '"';
  }
}

TEST_F(ConexionDll, AHashAnywhereInTheServerGivesTheOracleString) {
  // The mark is tried at the start, in the middle and at the end, since its position must not
  // matter.
  for (const char* servidor : {"#ORA1", "ORA#1", "ORA1#"}) {
    DB_Dll db;
    db.gServidor = servidor;
    db.gDBName = "XE";
    db.gUsuario = "u";
    db.gUserPassWord = "p";
    db.gExtended = "Extra=1;";
    db.OpenServerADODB(false, ado::adUseClient, "", true, false);
    // In this form the database name becomes the Data Source, while neither the server nor
    // gExtended appears. gExtended is filled above so that its absence here means something.
    EXPECT_EQ(db.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=p;") << servidor;
    EXPECT_EQ(db.gServidor, servidor);
    EXPECT_FALSE(db.gOpenFlag);  // no Oracle engine here: a silent failure
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ConexionDll, AReadyStringIsUsedUnlessTheDialogIsAsked) {
  CrearBase("EMPRESA");
  CrearBase("OTRA");
  // The ready string names OTRA while the object's fields name EMPRESA, so the default database
  // shows which of the two was used.
  const std::string lista = "PROVIDER=SQLOLEDB;Server=sqlite;Database =OTRA;";
  DB_Dll db;
  Credenciales(db, "EMPRESA");
  db.OpenServerADODB(false, ado::adUseClient, lista, false, true);
  EXPECT_EQ(db.gConnString, lista);
  EXPECT_EQ(db.gCnn.DefaultDatabase(), "OTRA");

  DB_Dll otra;
  // An answer holds accepted, database, server, user, password and platform, where platform 0
  // leads to the SQL Server string and 1 to the Oracle one. The ready string is passed as well,
  // and the result must come from the answer instead.
  dialogo.respuestas.push_back({true, "EMPRESA", "sqlite", "ana", "x", 0});
  otra.OpenServerADODB(true, ado::adUseClient, lista, false, true);
  EXPECT_EQ(otra.gConnString, "PROVIDER=SQLOLEDB;Server=sqlite;Database =EMPRESA;UId=ana;Pwd=x;");
  EXPECT_TRUE(otra.gOpenFlag);
}

TEST_F(ConexionDll, CancellingTheDialogLeavesTheObjectUnconnectedAndSilent) {
  DB_Dll db;
  Credenciales(db, "EMPRESA");
  // An Oracle provider is set so that the platform check below has something to contradict: the
  // dialog still opens on platform 0.
  db.gProveedor = "OraOLEDB.Oracle.1";
  // A default-built answer is not accepted, which is how the script plays the Cancel button.
  dialogo.respuestas.push_back(DialogoGuion::Respuesta{});
  db.OpenServerADODB(true);
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
  EXPECT_TRUE(guion.Cajas().empty());
  ASSERT_EQ(dialogo.vistos.size(), 1u);
  // Pre-filled with the object's values and the first platform.
  EXPECT_EQ(dialogo.vistos[0].db, "EMPRESA");
  EXPECT_EQ(dialogo.vistos[0].servidor, "sqlite");
  EXPECT_EQ(dialogo.vistos[0].usuario, "admin");
  EXPECT_EQ(dialogo.vistos[0].clave, "s3cr3to");
  EXPECT_EQ(dialogo.vistos[0].plataforma, 0);
  // Loads and unloads must pair up on the cancel path too, or the dialog would stay loaded after
  // the call.
  EXPECT_EQ(dialogo.cargas, 1);
  EXPECT_EQ(dialogo.descargas, 1);
}

TEST_F(ConexionDll, WithoutAnInstalledDialogTheExchangeIsCancelled) {
  // A missing connection dialog behaves like a cancelled one, without an exception. The file
  // picker differs: its absence makes OpenLocalADODB throw.
  SetDialogoConexion(nullptr);
  DB_Dll db;
  db.OpenServerADODB(true);
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ConexionDll, PickingOracleMarksTheServerOnce) {
  struct Caso {
    const char* tecleado;
    // "ORASRV" is stored as "#ORASRV", because the mark is what later selects the Oracle string.
    // "ORA#SRV" already has one, and a second must not be added.
    const char* guardado;
  } casos[] = {{"ORASRV", "#ORASRV"}, {"ORA#SRV", "ORA#SRV"}};
  for (const auto& c : casos) {
    DB_Dll db;
    dialogo.respuestas.push_back({true, "XE", c.tecleado, "u", "p", 1});
    db.OpenServerADODB(true, ado::adUseClient, "", true, false);
    EXPECT_EQ(db.gServidor, c.guardado);
    EXPECT_EQ(db.gProveedor, "OraOLEDB.Oracle.1");
    EXPECT_EQ(db.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=p;");
  }
}

TEST_F(ConexionDll, AdministratorIsExactlyTheValueOne) {
  CrearBase("EMPRESA", kUsuarios);
  struct Caso {
    const char* usuario;
    // " UNO " must find the row 'uno', so outer blanks and case do not count. '1x' passes just as
    // '1' does, while '2', '0', 'SI', the empty text and NULL do not. A user without a row is
    // simply not an administrator, and no box appears.
    bool admin;
  } casos[] = {{"uno", true}, {" UNO ", true}, {"cero", false}, {"dos", false}, {"vacio", false},
               {"nulo", false}, {"texto", false}, {"unoytexto", true}, {"nadie", false}};
  for (const auto& c : casos) {
    DB_Dll db;
    Credenciales(db, "EMPRESA", c.usuario);
    // The defaults matter here: without arguments the call looks the user up and may show boxes,
    // so the empty list of boxes at the end is a real check.
    db.OpenServerADODB();
    EXPECT_TRUE(db.gOpenFlag) << c.usuario;
    EXPECT_EQ(db.gEsAdmin, c.admin) << c.usuario;
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ConexionDll, AdministratorTestSkippedOrUnchanged) {
  CrearBase("EMPRESA", kUsuarios);
  CrearBase("SINUSUARIOS", "CREATE TABLE X (A INT);");
  {
    DB_Dll db;  // silent instances count as administrators when the users table exists
    Credenciales(db, "EMPRESA", "cero");
    // 'cero' holds '0' in the table, so the true below can only come from the silent mode and not
    // from the row.
    db.OpenServerADODB(false, ado::adUseClient, "", true, false);
    EXPECT_TRUE(db.gEsAdmin);
  }
  {
    DB_Dll db;  // no users table: unchanged
    Credenciales(db, "SINUSUARIOS", "uno");
    db.OpenServerADODB(false, ado::adUseClient, "", true, false);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_FALSE(db.gEsAdmin);
  }
  {
    DB_Dll db;  // a blank database name skips the test
    db.gEsAdmin = true;
    // Credenciales is not called, which leaves gDBName blank although the string itself names a
    // database. The user in the string is 'cero', so running the test would have cleared the flag
    // set above.
    db.OpenServerADODB(false, ado::adUseClient, "PROVIDER=SQLOLEDB;Server=sqlite;Database =EMPRESA;UId=cero;", true, true);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_TRUE(db.gEsAdmin);
  }
}

TEST_F(ConexionDll, AnOpenConnectionIsClosedAndOpenedAgainOncePerCall) {
  CrearBase("EMPRESA");
  for (bool muestra : {false, true}) {
    DB_Dll db;
    Credenciales(db, "EMPRESA");
    db.OpenServerADODB(false, ado::adUseClient, "", false, muestra);
    // The second call meets a connection that is already open. It must close it and open it again
    // without a box, whether or not boxes are allowed.
    db.OpenServerADODB(false, ado::adUseClient, "", false, muestra);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
  }
  EXPECT_TRUE(guion.Cajas().empty());

  // A second 3705 in the same call is an ordinary failure.
  DB_Dll db;
  Credenciales(db, "EMPRESA");
  db.OpenServerADODB(false, ado::adUseClient, "", false, false);
  // The connection is still open from the call before, so the first 3705 is genuine. The injected
  // one then hits the reopening, and the call must give up there instead of closing and opening
  // without end.
  ado::inyector::FallarAperturas(1, {err::ObjectOpen, 0, "", "Operation is not allowed when the object is open."});
  db.OpenServerADODB(false, ado::adUseClient, "", false, false);
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ConexionDll, ConnectionErrorBoxTextAndRetryThroughTheDialog) {
  CrearBase("EMPRESA");
  DB_Dll& db = gDbDll();
  Credenciales(db, "NOEXISTE");
  // The fault covers a single opening, so the retry through the dialog succeeds. Injecting it also
  // fixes the state, native code and description that the box text below is compared with.
  ado::inyector::FallarAperturas(1, {err::EFail, 4060, "42000", "No se puede abrir la base de datos 'NOEXISTE'"});
  guion.Responder(vb::Yes);
  dialogo.respuestas.push_back({true, "EMPRESA", "sqlite", "admin", "s3cr3to", 0});
  db.OpenServerADODB(false, ado::adUseClient, "", false, true);
  EXPECT_TRUE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
  EXPECT_EQ(dialogo.ocultados, 1);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  const auto& caja = guion.Ultima();
  EXPECT_EQ(caja.titulo, " Error de Conexion a Base de Datos");
  EXPECT_EQ(caja.estilo, vb::YesNo | vb::Critical);
  // The number is err::EFail written as a signed decimal. The server in hint 2 and the user in
  // hint 3 come from the object's fields, and lines end partly in a bare \r and partly in \r\n,
  // all of it compared exactly.
  EXPECT_EQ(caja.prompt,
            " Estado de Sql: 42000\r"
            "Numero de Error: -2147467259\r"
            "Descripcion: No se puede abrir la base de datos 'NOEXISTE'\r"
            "Codigo Nativo: 4060\r\r\n"
            "Nombre de Proceso: LABORES\r\r\n"
            "\r\n"
            "1. Verifique el Usuario, contraseña y base de datos\r\n"
            "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : "
            "sqlite\\QUORBIT\r\n"
            "3. Verifique si el inicio de sesion para el usuario admin existe\r\n"
            "\r\n\r\n"
            " - Desea Intentarlo Nuevamente??? ");
}

TEST_F(ConexionDll, DecliningTheRetryLeavesTheObjectUnconnected) {
  DB_Dll db;
  // Nothing is injected here: the database was never created, so the opening fails by itself.
  Credenciales(db, "NOEXISTE");
  guion.Responder(vb::No);
  db.OpenServerADODB();
  EXPECT_FALSE(db.gOpenFlag);
}

TEST_F(ConexionDll, PasswordsNeverReachTheConnectionErrorBox) {
  CrearBase("EMPRESA");
  DB_Dll db;
  Credenciales(db, "EMPRESA");
  // The password appears twice, once after Pwd= and once bare in parentheses. Masking by the key
  // name alone would leave the second one readable.
  ado::inyector::FallarAperturas(
      1, {err::EFail, 18456, "28000", "Login failed: PROVIDER=SQLOLEDB;Server=sqlite;UId=admin;Pwd=s3cr3to; (s3cr3to)"});
  guion.Responder(vb::No);
  db.OpenServerADODB();
  EXPECT_EQ(guion.Ultima().prompt.find("s3cr3to"), std::string::npos);
  // Finding the masked pair shows that the provider's text was kept and only the password
  // replaced.
  EXPECT_NE(guion.Ultima().prompt.find("Pwd=****;"), std::string::npos);
}

TEST_F(ConexionDll, AFailureWithoutProviderErrorsIsShownAndLeavesTheObjectUnconnected) {
  CrearBase("EMPRESA");
  DB_Dll db;
  Credenciales(db, "EMPRESA");
  guion.Responder(vb::OK);
  // The failure comes before any provider error exists, so there is nothing to fill the long text
  // with: the box has only an OK button and offers no retry.
  db.OpenServerADODB(false, 7);  // a cursor location the connection refuses
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly);
  EXPECT_EQ(guion.Ultima().titulo, "LABORES");
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
}

TEST_F(ConexionDll, ReconnectingReopensAClosedConnectionWithItsOwnString) {
  CrearBase("EMPRESA");
  DB_Dll db;
  Credenciales(db, "EMPRESA");
  db.OpenServerADODB(false, ado::adUseClient, "", false, true);
  db.gCnn.Close();
  db.ReintentaConectar();
  EXPECT_TRUE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
  // A timeout of 90 is the trace a reconnection leaves on the connection. The statement tests rely
  // on it to tell whether one took place.
  EXPECT_EQ(db.gCnn.CommandTimeout(), 90);
  EXPECT_EQ(db.gCnn.ConnectionString(), db.gConnString);

  ado::inyector::FallarAperturas(1, FalloApertura());  // E_FAIL: silent
  db.ReintentaConectar();
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_TRUE(guion.Cajas().empty());

  // Other errors go to the error dialog; only a connection that stands counts as connected.
  struct Caso {
    int respuesta;
    bool conectado;
  } casos[] = {{vb::Abort, false}, {vb::Ignore, false}, {vb::Retry, true}};
  for (const auto& c : casos) {
    // Each case has to start from a closed connection. After a failed attempt it is closed
    // already, hence the check before closing.
    if (db.gCnn.State() == ado::adStateOpen) db.gCnn.Close();
    // Only one opening fails, so Retry finds the next one working, while Abort and Ignore leave
    // the connection closed and the flag false.
    ado::inyector::FallarAperturas(1, {err::ConnectionUnusable, 0, "08003", "rota"});
    guion.Responder(c.respuesta);
    db.ReintentaConectar();
    EXPECT_EQ(db.gOpenFlag, c.conectado) << c.respuesta;
    EXPECT_EQ(db.gCnn.State() == ado::adStateOpen, c.conectado) << c.respuesta;
    EXPECT_EQ(guion.Ultima().titulo, "kes.inyector - AbrirRecordset Aviso al operador!!! - 5 ");
  }
}

TEST_F(ConexionDll, AccessFileIsPickedOpenedAndPickedAgainWhenMissing) {
  std::string mdb = carpeta.Archivo("datos.mdb");
  ado::CrearBaseDesdeScripts(mdb, {(CarpetaFuentes() / "db" / "esquema.sql").string()});
  DB_Dll db;
  db.gProveedor = db.pJETOLEDB40();
  db.gUsuario = "Admin";
  // gDBName is empty, so the picker comes first. Its first answer names a file that does not
  // exist, which must bring the picker back for the second one.
  archivos.respuestas = {carpeta.Archivo("falta.mdb"), mdb};
  db.OpenLocalADODB();
  ASSERT_EQ(archivos.vistos.size(), 2u);
  EXPECT_EQ(archivos.vistos[0].TituloDialogo, "Buscar Base de Datos");
  EXPECT_EQ(archivos.vistos[0].FiltroArchivos, "Base de Datos de Microsoft Access |*.MDB");
  EXPECT_EQ(db.gDBName, mdb);
  EXPECT_EQ(db.gConnString, "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + mdb + ";User Id=Admin;Password=;");
  EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
  EXPECT_FALSE(db.gOpenFlag);  // never touched here
  EXPECT_TRUE(guion.Cajas().empty());

  DB_Dll otra;
  // An empty optional stands for a cancelled picker: no string is built and nothing is opened.
  archivos.respuestas = {std::nullopt};
  otra.OpenLocalADODB();
  EXPECT_EQ(otra.gCnn.State(), ado::adStateClosed);
  EXPECT_EQ(otra.gConnString, "");
}

TEST_F(ConexionDll, PickingAnAccessFileWithoutAnInstalledDialogFailsLoudly) {
  SetServicioDialogoArchivo(nullptr);
  DB_Dll db;
  db.gProveedor = db.pJETOLEDB40();
  EXPECT_THROW(db.OpenLocalADODB(), ui::DialogoInesperado);
  EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
  EXPECT_EQ(db.gConnString, "");
}

TEST_F(ConexionDll, AccessPasswordIsAskedMaskedAndTheRetriesAreBounded) {
  std::string mdb = carpeta.Archivo("datos.mdb");
  ado::CrearBaseDesdeScripts(mdb, {(CarpetaFuentes() / "db" / "esquema.sql").string()});
  const ado::inyector::Fallo clave{err::EFail, -1, "3031", "Not a valid password."};
  {
    DB_Dll db;
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = mdb;
    // The first opening is refused and the second accepted, so exactly one password is asked for.
    // It is added at the end as the Jet database password, leaving the user's Password= empty.
    ado::inyector::FallarAperturas(1, clave);
    guion.Escribir("pw1");
    db.OpenLocalADODB();
    ASSERT_EQ(guion.Cajas().size(), 1u);
    EXPECT_TRUE(guion.Ultima().entrada);
    EXPECT_EQ(guion.Ultima().prompt, "ingrese el password:");
    EXPECT_EQ(guion.Ultima().titulo, "Password Access");
    EXPECT_EQ(db.gConnString,
              "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + mdb + ";User Id=;Password=; Jet OLEDB:Database Password=pw1;");
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
  }
  {
    DB_Dll db;  // the stored password, tried a bounded number of times, then the error box
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = mdb;
    db.gIgnoraPassWord = true;
    db.gUserPassWord = "guardada";
    // Ten faults are more than the attempts allowed. With too few, one attempt would get through
    // and the connection would end up open.
    ado::inyector::FallarAperturas(10, clave);
    guion.Responder(vb::OK);
    db.OpenLocalADODB();
    // The count includes the input box of the block above, because the script is shared by the
    // whole test. This block adds only the error box: with gIgnoraPassWord set, the password is
    // not asked for.
    EXPECT_EQ(guion.Cajas().size(), 2u);
    EXPECT_EQ(guion.Ultima().prompt, "-2147467259  Not a valid password.");
    EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
    EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
    EXPECT_EQ(db.gConnString, "");
  }
}

TEST(InstanciasGlobales, CreatedOnFirstUseAndReleased) {
  DB_Dll* antes = &gDbDll();
  EXPECT_EQ(antes, &gDbDll());
  DB_Dll* todas[] = {&gDbDll(), &gDbDllEstad(), &gDbDllRemota(), &gDbDllSat(), &gDbDllGrupo()};
  // Compares each pair of the five instances once, so no two accessors may share an object.
  for (size_t i = 0; i < 5; ++i)
    for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(todas[i], todas[j]);
  // The server name is a marker: if it is gone after the release, the next access gave a fresh
  // object.
  gDbDll().gServidor = "x";
  LiberarDbDll();
  EXPECT_EQ(gDbDll().gServidor, "");
  EXPECT_FALSE(gDbDll().gOpenFlag);
  // This is a plain TEST without a fixture to clean up after it, so it releases the global
  // instances itself.
  LiberarInstanciasDbDll();
}
