/*
 * Checks what DB_Dll does with statements and queries on an open connection, above all when the
 * connection drops halfway. EjecutaConsultaSQL reconnects and repeats by itself, AbrirRecordset
 * goes through the error dialog, and EjecutaConsultaRSQL reports without reconnecting. Most tests
 * take the open EMPRESA connection from Principal(), queue a fault and the answers to the expected
 * boxes, run one call, and then look at the table, the boxes and the connection's error list. A
 * CommandTimeout of 90 serves throughout as the sign that a reconnection took place. The last
 * tests cover DatosTabla, the error dialog with its log, and the transaction guard.
 */
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;
namespace ado = kes::ado;

namespace {

struct SentenciasDll : BaseDll {
  // The text carries the database and server names, so it only matches a question about EMPRESA on
  // sqlite, which is what Principal() gives.
  const std::string kPregunta =
      "\r\n\r\n\r\nSe perdio la conexion con la base de datos EMPRESA\r\n Servidor sqlite\r\n\r\n"
      "Elija SI para reintentar conectarse\r\nElija NO para cerrar la aplicacion\r\n\r\n\r\n";

  // Group and value are fixed, so inserting the same key twice gives a duplicate key error, which
  // several tests use as an ordinary statement failure.
  static std::string Insertar(const std::string& clave) {
    return "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('G', '" + clave + "', 'v')";
  }
  static long Claves(DB_Dll& db, const std::string& clave) {
    return Contar(db, "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
  }
  void EsperarPregunta(size_t i) {
    // A failed ASSERT leaves only this helper and not the calling test. It is here to keep the
    // index below within the list.
    ASSERT_LT(i, guion.Cajas().size());
    EXPECT_EQ(guion.Cajas()[i].prompt, kPregunta);
    EXPECT_EQ(guion.Cajas()[i].titulo, "AVISO AL OPERADOR");
    EXPECT_EQ(guion.Cajas()[i].estilo, vb::YesNo | vb::Critical);
  }
};

}  // namespace

TEST_F(SentenciasDll, LostConnectionDuringAStatementIsReopenedAndRepeatedSilently) {
  DB_Dll& db = Principal();
  ado::inyector::FallarProxima(Red());
  long afectados = 0;
  db.EjecutaConsultaSQL(Insertar("K1"), &afectados);
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_TRUE(db.gOpenFlag);
  EXPECT_EQ(db.gCnn.CommandTimeout(), 90);  // it went through the reconnection
  EXPECT_EQ(afectados, 1);
  // One row, neither none nor two: the statement was repeated after the reopening, and the attempt
  // that met the fault stored nothing.
  EXPECT_EQ(Claves(db, "K1"), 1);
}

TEST_F(SentenciasDll, FourFailedReconnectionsAskAndNoEndsTheProgram) {
  DB_Dll& db = Principal();
  ado::inyector::FallarProxima(Red());
  // Four failed openings use up the silent attempts. With three, the fourth would succeed and no
  // question would appear.
  ado::inyector::FallarAperturas(4, FalloApertura());
  guion.Responder(vb::No);
  // Ending the program shows up in the tests as this exception, with the exit code recorded in
  // salidas.
  EXPECT_THROW(db.EjecutaConsultaSQL(Insertar("K1")), programa::ProgramaTerminado);
  EXPECT_EQ(salidas, std::vector<int>{0});
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EsperarPregunta(0);
}

TEST_F(SentenciasDll, YesTriesAgainAndAsksAgainAtOnceOnTheNextFailure) {
  DB_Dll& db = Principal();
  ado::inyector::FallarProxima(Red());
  // Four openings fail silently and lead to the first question. After Yes the fifth fails and the
  // second question follows at once, without four more silent attempts. After the second Yes the
  // sixth opening works.
  ado::inyector::FallarAperturas(5, FalloApertura());
  guion.Responder(vb::Yes).Responder(vb::Yes);
  db.EjecutaConsultaSQL(Insertar("K1"));
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EsperarPregunta(1);
  EXPECT_TRUE(salidas.empty());
  EXPECT_TRUE(db.gOpenFlag);
  EXPECT_EQ(Claves(db, "K1"), 1);
}

TEST_F(SentenciasDll, FailedStatementsLeaveTheirErrorsAndShowNothing) {
  DB_Dll& db = Principal();
  db.EjecutaConsultaSQL(Insertar("DUP"));
  // The call neither throws nor shows a box for the duplicate, so a caller learns of it only
  // through the connection's errors; 2627 is SQL Server's code for a broken key.
  db.EjecutaConsultaSQL(Insertar("DUP"));
  ASSERT_GE(db.gCnn.GetErrors().Count(), 1);
  EXPECT_EQ(db.gCnn.GetErrors()[0].NativeError, 2627);

  // A truncation stored nothing, so it is a failure like the others.
  std::string larga(60, 'L');
  db.EjecutaConsultaSQL(Insertar(larga));
  ASSERT_GE(db.gCnn.GetErrors().Count(), 1);
  EXPECT_EQ(db.gCnn.GetErrors()[0].NativeError, 8152);
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave LIKE 'LLLL%'"), 0);

  // Texts with TRANS never reconnect.
  ado::inyector::FallarProxima(Red());
  // A lost connection takes its open transaction with it, so such a text is not repeated. The
  // network error stays in the list, the timeout shows that no reconnection took place, and the
  // row is missing.
  db.EjecutaConsultaSQL("BEGIN TRANSACTION\r" + Insertar("T1") + "\rCOMMIT TRANSACTION\r");
  EXPECT_EQ(db.gCnn.GetErrors()[0].NativeError, 11);
  EXPECT_NE(db.gCnn.CommandTimeout(), 90);
  EXPECT_EQ(Claves(db, "T1"), 0);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(SentenciasDll, ResultOfAStatementIsHandedBackOnlyWhenAsked) {
  DB_Dll& db = Principal();
  db.EjecutaConsultaSQL(Insertar("K1"));
  ado::Recordset rs;
  // The text is kept in a variable because the call rewrites it in place: the @admin_ mark is
  // removed and the plain table name stays.
  std::string sql = "SELECT Valor FROM @admin_TA_CONFIGURACION WHERE Clave = 'K1'";
  db.EjecutaConsultaSQL(sql, nullptr, &rs);
  EXPECT_EQ(sql, "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'K1'");
  ASSERT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_EQ(rs("Valor").Value().Texto(), "v");
  long afectados = 0;
  // Without a recordset argument only the number of affected rows comes back.
  db.EjecutaConsultaSQL("UPDATE TA_CONFIGURACION SET Valor = 'w'", &afectados);
  EXPECT_GE(afectados, 1);
}

TEST_F(SentenciasDll, EachInstanceWatchesAndReopensItsOwnConnection) {
  DB_Dll& db = Principal();
  CrearBase("ESTAD");
  DB_Dll& estad = gDbDllEstad();
  Credenciales(estad, "ESTAD");
  estad.OpenServerADODB(false, ado::adUseClient, "", true, false);
  ASSERT_TRUE(estad.gOpenFlag);

  // The fault goes to whichever statement runs next, here the one on estad. Only its timeout may
  // change to 90; the main connection keeps its own.
  ado::inyector::FallarProxima(Red());
  estad.EjecutaConsultaSQL(Insertar("E1"));
  EXPECT_EQ(Claves(estad, "E1"), 1);
  EXPECT_EQ(estad.gCnn.CommandTimeout(), 90);
  EXPECT_NE(db.gCnn.CommandTimeout(), 90);

  // A network error left on the main connection does not make the other one reconnect.
  ado::inyector::FallarProxima(Red());
  // The text contains TRANS, so db does not reconnect and the network error stays in its list, as
  // the next check makes sure.
  db.EjecutaConsultaSQL("BEGIN TRANSACTION\r" + Insertar("X") + "\r");
  ASSERT_EQ(db.gCnn.GetErrors()[0].NativeError, 11);
  // Puts back a value other than 90, since the first half of the test left 90 there. Only then can
  // the last timeout check reveal an unwanted reconnection.
  estad.gCnn.SetCommandTimeout(30);
  // The key is already in the table, so this fails with 2627. The error to be judged is therefore
  // estad's own and not the network error waiting on db.
  estad.EjecutaConsultaSQL(Insertar("E1"));
  EXPECT_EQ(estad.gCnn.GetErrors()[0].NativeError, 2627);
  EXPECT_EQ(estad.gCnn.CommandTimeout(), 30);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(SentenciasDll, OpeningRewritesTheQueryForTheUser) {
  DB_Dll& db = Principal();
  // The rewriting depends on this flag. Without administrator rights the query goes to
  // SS_MA_CUENTAS, which returns one of the two accounts inserted below.
  db.gEsAdmin = false;
  db.EjecutaConsultaSQL("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Confidencial) VALUES ('1', 'Caja', 0)");
  db.EjecutaConsultaSQL("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Confidencial) VALUES ('2', 'Reservada', 1)");
  ado::Recordset rs;
  std::string sql = "SELECT * FROM MA_CUENTAS ORDER BY Codigo";
  db.AbrirRecordset(sql, rs);
  EXPECT_EQ(sql, "SELECT * FROM SS_MA_CUENTAS ORDER BY Codigo");
  EXPECT_EQ(rs.RecordCount(), 1);
  // The @ADMIN_ mark leads to the base table even for this user, so both rows come back. The
  // recordset is still open from the first query and is handed over that way.
  sql = "SELECT * FROM @ADMIN_MA_CUENTAS ORDER BY Codigo";
  db.AbrirRecordset(sql, rs, {}, ado::adOpenStatic);
  EXPECT_EQ(sql, "SELECT * FROM MA_CUENTAS ORDER BY Codigo");
  EXPECT_EQ(rs.RecordCount(), 2);
  db.CierraRecordset(rs);
  EXPECT_EQ(rs.State(), ado::adStateClosed);
}

TEST_F(SentenciasDll, OracleIsDecidedByTheProviderNotByTheWordInTheString) {
  // The database name puts the word ORACLE into the connection string while the provider stays
  // SQLOLEDB. A search for the word would take this for Oracle and translate TOP and with(nolock).
  CrearBase("ORACLE_DATOS");
  DB_Dll db;
  Credenciales(db, "ORACLE_DATOS");
  db.OpenServerADODB(false, ado::adUseClient, "", false, true);
  ASSERT_TRUE(db.gOpenFlag);
  EXPECT_FALSE(db.EsOracle());
  db.EjecutaConsultaSQL(Insertar("K1"));
  ado::Recordset rs;
  db.AbrirRecordset("SELECT TOP 1 Clave FROM TA_CONFIGURACION with(nolock) ORDER BY Clave", rs);
  ASSERT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_EQ(rs("Clave").Value().Texto(), "K1");
  EXPECT_EQ(db.ORACLE_Dicc("SELECT TOP 1 * FROM X"), "SELECT TOP 1 * FROM X");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(SentenciasDll, OpeningAfterALostConnectionShowsTheErrorDialogFirst) {
  struct Caso {
    int respuesta;
    bool abierto;
    const char* palabra;
  } casos[] = {{vb::Retry, true, "Reintentar"}, {vb::Ignore, false, "Ignorar"}, {vb::Abort, false, "Abortar"}};
  DB_Dll& db = Principal();
  for (const auto& c : casos) {
    // One fault per case: the repeat after Retry finds a working connection, while Ignore and
    // Abort return with the recordset closed. gOpenFlag stays true in all three.
    ado::inyector::FallarProxima(Red());
    guion.Responder(c.respuesta);
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM TA_CONFIGURACION", rs);
    EXPECT_EQ(rs.State() == ado::adStateOpen, c.abierto) << c.palabra;
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(guion.Ultima().titulo, "kes.inyector - AbrirRecordset Aviso al operador!!! - 5 ");
    EXPECT_EQ(guion.Ultima().estilo, vb::AbortRetryIgnore | vb::Critical);
    // Searching backwards from position 0 is a test for the beginning of the text; what follows
    // the number is left open.
    EXPECT_EQ(guion.Ultima().prompt.rfind("Ha ocurrido el Siguiente Error (-2147467259) ", 0), 0u);
  }
  // The three answers go to the same log, so it is read once after the loop. Its text is in a
  // single-byte code page, where \xf3 is the accented o.
  auto lineas = LeerBytes(carpeta.Ruta() / "KSERR.LOG");
  for (const auto& c : casos)
    EXPECT_NE(lineas.find(std::string(" Respondi\xf3 : ") + c.palabra + "\r\n"), std::string::npos) << c.palabra;
}

TEST_F(SentenciasDll, OpeningAsksAfterTwoFailedReconnections) {
  DB_Dll& db = Principal();
  ado::inyector::FallarProxima(Red());
  // Two failed openings are enough to bring up the question here, against four in
  // EjecutaConsultaSQL.
  ado::inyector::FallarAperturas(2, FalloApertura());
  guion.Responder(vb::No);
  ado::Recordset rs;
  EXPECT_THROW(db.AbrirRecordset("SELECT * FROM TA_CONFIGURACION", rs), programa::ProgramaTerminado);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EsperarPregunta(0);
  EXPECT_EQ(salidas, std::vector<int>{0});
}

TEST_F(SentenciasDll, ClosingARecordSetWithAPendingEditCancelsIt) {
  DB_Dll& db = Principal();
  ado::Recordset rs;
  db.CierraRecordset(rs);  // closed: nothing happens
  // A keyset cursor with optimistic locking is needed for AddNew. ADO refuses to close a recordset
  // in the middle of such an edit, so CierraRecordset has to cancel it first, and the new row must
  // not reach the table.
  db.AbrirRecordset("SELECT * FROM TA_CONFIGURACION", rs, {}, ado::adOpenKeyset, ado::adLockOptimistic);
  rs.AddNew();
  rs("Clave") = Variant("NUEVA");
  db.CierraRecordset(rs);
  EXPECT_EQ(rs.State(), ado::adStateClosed);
  EXPECT_EQ(Claves(db, "NUEVA"), 0);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(SentenciasDll, RemoteVariantShowsOnlyUnexpectedErrors) {
  DB_Dll& db = Principal();
  std::string r1 = Insertar("R1"), r2 = Insertar("R2");
  db.EjecutaConsultaRSQL(r1);
  db.EjecutaConsultaRSQL(r1);  // duplicate key: silent
  EXPECT_TRUE(guion.Cajas().empty());
  // Unlike a duplicate key, this error is not expected by the call, so its bare description is
  // shown. The statement is not repeated.
  ado::inyector::FallarProxima({err::ConnectionUnusable, 0, "08003", "La conexion no se puede usar"});
  guion.Responder(vb::OK);
  db.EjecutaConsultaRSQL(r2);
  EXPECT_EQ(guion.Ultima().prompt, "La conexion no se puede usar");
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al operador!!!");
  EXPECT_EQ(guion.Ultima().estilo, vb::Critical);
  EXPECT_NE(db.gCnn.CommandTimeout(), 90);  // it never reconnects
}

TEST_F(SentenciasDll, DatosTablaReadsOneFieldAsText) {
  DB_Dll& db = Principal();
  // The key is stored with two leading blanks and in capitals, and Grupo is NULL. The searches
  // below write it differently on purpose.
  db.EjecutaConsultaSQL("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES (NULL, '  O''NEIL', 'v1')");
  // " o'neil " finds the stored '  O'NEIL' by default, apostrophe included. With the seventh
  // argument false, as in the next call, the same row is not found.
  EXPECT_EQ(db.DatosTabla("TA_CONFIGURACION", " o'neil ", "Valor", "Clave").Texto(), "v1");
  EXPECT_EQ(db.DatosTabla("TA_CONFIGURACION", "o'neil", "Valor", "Clave", 8, "  ", false).Texto(), "");
  // A NULL field comes back as an empty text and not as an Empty value, the same as when no row
  // matches.
  EXPECT_TRUE(db.DatosTabla("TA_CONFIGURACION", "o'neil", "Grupo", "Clave").EsTexto());
  EXPECT_EQ(db.DatosTabla("TA_CONFIGURACION", "o'neil", "Grupo", "Clave").Texto(), "");
  EXPECT_EQ(db.DatosTabla("TA_CONFIGURACION", "o'neil", "Valor", "Clave", 8, "Valor = 'otro'").Texto(), "");
  // The eighth argument keeps the error of an unknown field quiet and gives an empty text. Without
  // it, as below, a box appears and Abort gives Empty.
  EXPECT_EQ(db.DatosTabla("TA_CONFIGURACION", "o'neil", "NoExiste", "Clave", 8, "", true, true).Texto(), "");
  EXPECT_TRUE(guion.Cajas().empty());

  guion.Responder(vb::Abort);
  EXPECT_TRUE(db.DatosTabla("TA_CONFIGURACION", "o'neil", "NoExiste", "Clave").IsEmpty());
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  EXPECT_EQ(guion.Ultima().estilo, vb::AbortRetryIgnore | vb::Critical);

  // Clearing the flag is enough to get Empty, although the row is still in the table.
  db.gOpenFlag = false;
  EXPECT_TRUE(db.DatosTabla("TA_CONFIGURACION", "o'neil", "Valor", "Clave").IsEmpty());
}

TEST_F(SentenciasDll, ErrorDialogLogLineIsByteExact) {
  DB_Dll db;
  guion.Responder(vb::Retry).Responder(vb::OK);
  // The result is the button pressed: 4 for Retry here and 1 for OK below. Without a style the box
  // offers Abort, Retry and Ignore; the routine name, when given, becomes part of the title.
  EXPECT_EQ(db.TratamientoErrores(Error(3709, "X", "Microsoft OLE DB Provider for SQL Server"), std::nullopt,
                                  "AbrirRecordset"),
            4);
  EXPECT_EQ(guion.Cajas()[0].prompt, "Ha ocurrido el Siguiente Error (3709) X");
  EXPECT_EQ(guion.Cajas()[0].titulo, "Microsoft OLE DB Provider for SQL Server - AbrirRecordset Aviso al operador!!! - 5 ");
  EXPECT_EQ(guion.Cajas()[0].estilo, vb::AbortRetryIgnore | vb::Critical);
  EXPECT_EQ(db.TratamientoErrores(Error(-2147217900, "  Sintaxis incorrecta cerca de 'ñ'  ", "ADODB"), vb::OKOnly), 1);
  EXPECT_EQ(guion.Cajas()[1].titulo, "ADODB Aviso al operador!!! - 5 ");
  EXPECT_EQ(guion.Cajas()[1].estilo, vb::OKOnly);
  // The whole log is compared byte by byte, so the two calls, their order and their answers must
  // stay in step with the fixture file.
  EXPECT_EQ(LeerBytes(carpeta.Ruta() / "KSERR.LOG"), LeerBytes(CarpetaFuentes() / "tests/data/fixtures/kserr.log"));
}

TEST_F(SentenciasDll, ErrorDialogLogPathAndErrorZero) {
  DB_Dll db;
  // Error number 0 means that nothing happened: no box, no log file, result 0.
  EXPECT_EQ(db.TratamientoErrores(Error(0, "nada")), 0);
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta() / "KSERR.LOG"));

  // From here on the log goes to this path, and the default KSERR.LOG must not be created beside
  // it.
  db.ArchivoErrores(Variant(carpeta.Archivo("otro.log")));
  EXPECT_EQ(db.gLogErr, carpeta.Archivo("otro.log"));
  EXPECT_EQ(db.ArchivoErrores().Texto(), carpeta.Archivo("otro.log"));
  guion.Responder(vb::Ignore);
  EXPECT_EQ(db.TratamientoErrores(Error(5, "x")), 5);
  EXPECT_TRUE(std::filesystem::exists(carpeta.Ruta() / "otro.log"));
  EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta() / "KSERR.LOG"));
}

TEST_F(SentenciasDll, TheMainConnectionsGuardLandsEverythingOrNothing) {
  DB_Dll& db = Principal();
  auto cajas = [&] { return Contar(db, "SELECT COUNT(*) FROM V_TA_Cajas"); };
  const long antes = cajas();
  {
    // The guard undoes the work when it goes out of scope, unless Confirmar was called. Failed
    // statements do not throw, so only the row counts tell what landed.
    auto t = db.Transaccion();
    db.EjecutaConsultaSQL("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('  91', 'Uno')");
    db.EjecutaConsultaSQL("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('  92', 'Dos')");
  }  // not confirmed
  EXPECT_EQ(cajas(), antes);
  {
    auto t = db.Transaccion();
    db.EjecutaConsultaSQL("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('  91', 'Uno')");
    db.EjecutaConsultaSQL("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('  92', 'Dos')");
    t.Confirmar();
  }
  EXPECT_EQ(cajas(), antes + 2);
}
