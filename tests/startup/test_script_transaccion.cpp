/*
 * Runs lists of SQL statements as one transaction through GActualizarDatoScript and checks the
 * outcome in three places: the output arguments, the message box and the database. A failure must
 * undo the statements of the list, yet the row describing it in AUX_ERR has to survive, so the
 * tests count rows in TA_MONEDAS and AUX_ERR separately. GrabarErrorAux, which writes that row, is
 * also tested directly. The last test repeats the checks for failures of different origin,
 * rebuilding the demo database around each case.
 */
#include "startup/script_transaccion.h"

#include <functional>

#include "tests/startup/base_inicio.h"

using namespace kes;
using namespace kes::test;

namespace {

// Blank entries are mixed in to show that they are tolerated. The first insert is valid and the
// second repeats an existing key, so a rollback is visible as the absence of code '   9'.
struct ScriptTransaccion : BaseInicio {
  std::vector<std::string> sentencias{
      "", "INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   9', 'Pesos Oro')", "  ",
      "INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'Repetida')", ""};
  bool hubo = false;
  // Starts at a value that is neither success nor an expected error, so a call that forgets to set
  // it is noticed.
  long nro = -1;
  std::string texto, desc;
};

// The exact text sent for the fixture's list. The blank entry between the two inserts leaves no
// trace: a single carriage return separates them.
const char* kScript =
    "BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   9', 'Pesos Oro')"
    "\rINSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'Repetida')\r";

}  // namespace

TEST_F(ScriptTransaccion, DuplicateKeyRollsBackRecordsAuxErrAndShowsTheMessage) {
  DB_Dll& db = Demo();
  guion.Responder(vb::OK);
  GActualizarDatoScript(sentencias, hubo, nro, false, false, texto, desc, true);

  EXPECT_TRUE(hubo);
  // 2627 is SQL Server's number for a violated primary or unique key.
  EXPECT_EQ(nro, 2627);
  EXPECT_EQ(texto, kScript);
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = '   9'"), 0);  // rolled back
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador!");
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly + vb::Critical);
  // rfind with position 0 tests for a prefix: the result is 0 when the text starts with it and
  // npos otherwise.
  EXPECT_EQ(guion.Ultima().prompt.rfind("2627 : ", 0), 0u);
  EXPECT_EQ(guion.Ultima().prompt.substr(guion.Ultima().prompt.size() - 2), "\r\n");
  EXPECT_EQ(desc, guion.Ultima().prompt);

  ado::Recordset rs = db.gCnn.Execute("SELECT Proceso, fecha, Error, Descripcion, SQL, PC, Usuario FROM AUX_ERR");
  // The row is present although the script was rolled back, so it must be written outside the
  // script's transaction.
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs("Proceso").Value().Texto(), "LABORES");
  EXPECT_EQ(rs("Error").Value().ToLong(), 2627);
  EXPECT_EQ(rs("Descripcion").Value().Texto(), desc);
  EXPECT_EQ(rs("SQL").Value().Texto(), kScript);
  EXPECT_EQ(rs("Usuario").Value().Texto(), "admin");
  EXPECT_EQ(rs("fecha").Value().Texto().size(), 14u);  // dd/mm/yy hh:mm
  EXPECT_FALSE(rs("PC").Value().Texto().empty());
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  rs.Close();
  // The connection is usable and outside any transaction afterwards.
  db.gCnn.Execute("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   8', 'Otra')");
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = '   8'"), 1);
}

TEST_F(ScriptTransaccion, AToleratedNumberIsSilentButStillRolledBackAndRecorded) {
  DB_Dll& db = Demo();
  // The first flag is now true, and that makes the duplicate key tolerated. It silences the
  // message box but changes neither the rollback nor the reported number.
  GActualizarDatoScript(sentencias, hubo, nro, true, false, texto, desc, true);
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_TRUE(hubo);
  EXPECT_EQ(nro, 2627);
  EXPECT_FALSE(desc.empty());
  EXPECT_EQ(desc.find("2627 : "), std::string::npos);  // the database's own description
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = '   9'"), 0);
  // The stored description is blank here, unlike desc, which the caller still receives filled.
  EXPECT_EQ(Columna(db, "SELECT Descripcion FROM AUX_ERR"), std::vector<std::string>{""});
}

TEST_F(ScriptTransaccion, ACleanScriptCommitsAndReportsNoError) {
  DB_Dll& db = Demo();
  // Updates the row inserted earlier in the same script, so finding 'AU' afterwards proves that
  // both statements ran, in list order.
  sentencias[3] = "UPDATE TA_MONEDAS SET SIMBOLO = 'AU' WHERE CODIGO = '   9'";
  GActualizarDatoScript(sentencias, hubo, nro, false, false, texto, desc, true);
  EXPECT_FALSE(hubo);
  EXPECT_EQ(nro, 0);
  EXPECT_EQ(Columna(db, "SELECT SIMBOLO FROM TA_MONEDAS WHERE CODIGO = '   9'"), std::vector<std::string>{"AU"});
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM AUX_ERR"), 0);
  EXPECT_TRUE(guion.Cajas().empty());
  // Committed: a rollback now changes nothing.
  db.gCnn.GetErrors().Clear();
  std::string sql = "ROLLBACK TRANSACTION";
  db.EjecutaConsultaSQL(sql);
  EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = '   9'"), 1);
}

TEST_F(ScriptTransaccion, AListWithNothingToSendLeavesTheOutputsAlone) {
  Demo();
  std::vector<std::string> vacias{"", "   ", ""};
  // The outputs get recognisable old values. Despite the test's name, hubo is the exception: it is
  // cleared to false, while the other three must keep what they held.
  hubo = true;
  nro = 77;
  texto = "antes";
  desc = "previa";
  GActualizarDatoScript(vacias, hubo, nro, false, false, texto, desc, true);
  EXPECT_FALSE(hubo);
  EXPECT_EQ(nro, 77);
  EXPECT_EQ(texto, "antes");
  EXPECT_EQ(desc, "previa");
}

TEST_F(ScriptTransaccion, GrabarErrorAuxNamesTheProgramAndCutsTheDescription) {
  DB_Dll& db = Demo();
  std::string proceso;
  // An empty process name is replaced by the program's name, also in the caller's variable; a name
  // already given, such as "REPLICA", is kept. The 300-character description is stored as its
  // first 250.
  GrabarErrorAux("SELECT 1", proceso, 547, std::string(300, 'x'));
  EXPECT_EQ(proceso, "LABORES");
  std::string propio = "REPLICA";
  GrabarErrorAux("SELECT 2", propio, 0, "");
  EXPECT_EQ(Columna(db, "SELECT Proceso FROM AUX_ERR ORDER BY ID"), (std::vector<std::string>{"LABORES", "REPLICA"}));
  EXPECT_EQ(Columna(db, "SELECT Error FROM AUX_ERR ORDER BY ID"), (std::vector<std::string>{"547", "0"}));
  EXPECT_EQ(Columna(db, "SELECT Descripcion FROM AUX_ERR ORDER BY ID"),
            (std::vector<std::string>{std::string(250, 'x'), ""}));
}

// Every failure that stops the script is reported, rolled back and recorded, whatever raised it.
TEST_F(ScriptTransaccion, AFailureFromAnySourceIsNeverReportedAsSuccess) {
  struct Caso {
    const char* nombre;
    // Puts the database or the statement list into the failing state just before the call. It
    // works on a copy of the list, so the fixture's statements stay intact for the next case.
    std::function<void(DB_Dll&, std::vector<std::string>&)> preparar;
    long nro;
    bool conAuxErr;  // the error row can be written (the connection still works); else the
                     // record set of GrabarErrorAux shows its error dialog first
  };
  const std::vector<Caso> casos{
      {"closed connection", [](DB_Dll& db, std::vector<std::string>&) { db.gCnn.Close(); }, err::ConnectionUnusable,
       false},
      {"engine fails mid-batch",
       [](DB_Dll&, std::vector<std::string>& s) { s[3] = "UPDATE NO_EXISTE SET X = 1"; }, 208, true},
      {"commit fails",
       [](DB_Dll&, std::vector<std::string>& s) {
         // The duplicate insert is removed so that the statements themselves succeed and the
         // injected error on the second call is the one thing that can fail.
         s[3] = "";
         ado::inyector::FallarLlamada(2, {err::EFail, 1105, "HY000", "disk I/O error"});
       },
       1105, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    DB_Dll& db = Demo();
    std::vector<std::string> lista = sentencias;
    c.preparar(db, lista);
    hubo = false;
    nro = -1;
    desc.clear();
    // Answers are queued in the order the boxes appear: the record set's dialog comes first, when
    // the error row cannot be written, and the operator's notice after it.
    if (!c.conAuxErr) guion.Responder(vb::Abort);
    guion.Responder(vb::OK);
    // Boxes already shown count towards the total, so the baseline is taken before the call. For
    // the closed connection with no earlier boxes it is 0 + 1, and the check after the call
    // expects 2.
    const size_t cajas = guion.Cajas().size() + (c.conAuxErr ? 0 : 1);
    GActualizarDatoScript(lista, hubo, nro, false, false, texto, desc, true);
    EXPECT_TRUE(hubo);
    EXPECT_EQ(nro, c.nro);
    EXPECT_EQ(desc.rfind(std::to_string(c.nro) + " : ", 0), 0u) << desc;
    ASSERT_EQ(guion.Cajas().size(), cajas + 1);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador!");
    EXPECT_EQ(guion.Ultima().prompt, desc);
    // The injected failure has to be removed before the counting queries below, or it could hit
    // them instead.
    ado::inyector::Limpiar();
    // The closed-connection case leaves nothing to query, so the connection is reopened by hand
    // and its open flag brought into line.
    if (db.gCnn.State() == ado::adStateClosed) {
      db.gCnn.Open();
      db.gOpenFlag = true;
    }
    // Nothing of the script was committed; the error row stands when it could be written.
    EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = '   9'"), 0);
    EXPECT_EQ(Contar(db, "SELECT COUNT(*) FROM AUX_ERR"), c.conAuxErr ? 1 : 0);
    // Ends this case's database instance so that a connection altered by one case does not reach
    // the next.
    LiberarInstanciasDbDll();
  }
}
