// The data-access object on an Oracle connection: its batches go statement by statement
// through the connection (transactions, existence guards, the Oracle rewriting). The
// embedded engine stands in for the server and keeps every statement it is sent.
#include <memory>
#include <string>
#include <vector>

#include "tests/data/base_dll.h"
#include "tests/support/motor_espia.h"

using namespace kes;
using namespace kes::test;

namespace {

// The engine built by the factory writes into sentencias, and db holds the connection to it.
// Members are destroyed in reverse order, so declaring sentencias before db keeps the record alive
// until the connection has gone.
struct LoteOracleDll : BaseDll {
  std::vector<std::string> sentencias;
  ado::FabricaBackend previa;
  DB_Dll db;

  LoteOracleDll() {
    // The factory has to be in place before the connection is opened below. It captures this, so
    // it must not outlive the fixture, which is why the earlier factory is kept in previa.
    previa = ado::SetFabricaExterna([this](const ado::CadenaConexion&) { return std::make_unique<MotorEspia>(sentencias); });
    CrearBase("ORA", "CREATE TABLE T (A INTEGER, B INTEGER, D VARCHAR(20));");
    // A "#" in the server makes the connection an Oracle one; its data source is the database.
    db.gServidor = "#ORASRV";
    db.gDBName = "ORA";
    db.gUsuario = "u";
    db.gUserPassWord = "p";
    db.OpenServerADODB(false, ado::adUseClient, "", false, true);
    // Whatever opening the connection sent is dropped, so each test starts from an empty record.
    sentencias.clear();
  }
  ~LoteOracleDll() override {
    if (db.gCnn.State() == ado::adStateOpen) db.gCnn.Close();
    ado::SetFabricaExterna(previa);
  }

  // The rows of T as "A,B,D" (the test's own reads are left out of the record).
  std::vector<std::string> Filas() {
    std::vector<std::string> r;
    ado::Recordset rs = db.gCnn.Execute("SELECT A, B, D FROM T ORDER BY A");
    for (; !rs.Eof(); rs.MoveNext())
      r.push_back(rs(0).Value().Texto() + "," + rs(1).Value().Texto() + "," + rs(2).Value().Texto());
    rs.Close();
    // Drops the SELECT above, which must be the last entry at this point. Reading the rows
    // therefore leaves the record as the batch left it.
    sentencias.pop_back();
    return r;
  }
};

TEST_F(LoteOracleDll, TheConnectionIsAnOracleOne) {
  ASSERT_TRUE(db.gOpenFlag);
  EXPECT_TRUE(db.EsOracle());
  EXPECT_EQ(db.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=ORA;User Id=u;Password=p;");
}

TEST_F(LoteOracleDll, ABatchRunsStatementByStatementRewrittenInOneTransaction) {
  std::string lote =
      "SET NOCOUNT ON\r\nBEGIN TRANSACTION\r\nINSERT INTO T (A, D) VALUES (1, 'abc')\r\n"
      "INSERT INTO T (A, D) VALUES (2, 'de')\r\nGO\r\nUPDATE T SET B = LEN(D)\r\nCOMMIT TRANSACTION\r\n";
  long afectados = 0;
  db.EjecutaConsultaSQL(lote, &afectados);
  // SET NOCOUNT, GO and the transaction words do not reach the engine as statements, and LEN
  // arrives as LENGTH.
  EXPECT_EQ(sentencias, (std::vector<std::string>{"INSERT INTO T (A, D) VALUES (1, 'abc')",
                                                  "INSERT INTO T (A, D) VALUES (2, 'de')",
                                                  "UPDATE T SET B = LENGTH(D)"}));
  // One row for each INSERT plus two for the UPDATE: 1 + 1 + 2 = 4.
  EXPECT_EQ(afectados, 4);
  // The batch is passed by reference and consumed as it runs, so complete success leaves it empty.
  EXPECT_EQ(lote, "");
  EXPECT_EQ(db.gCnn.GetErrors().Count(), 0);
  EXPECT_EQ(db.gCnn.NivelTransaccion(), 0);
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1,3,abc", "2,2,de"}));
}

TEST_F(LoteOracleDll, ARollbackInTheBatchUndoesOnTheConnection) {
  db.gCnn.Execute("INSERT INTO T (A, B, D) VALUES (1, 0, 'x')");
  // The seeding INSERT is recorded too and would spoil the comparison below.
  sentencias.clear();
  db.EjecutaConsultaSQL("BEGIN TRANS\r\nDELETE FROM T\r\nROLLBACK TRANS");
  EXPECT_EQ(sentencias, (std::vector<std::string>{"DELETE FROM T"}));
  EXPECT_EQ(db.gCnn.NivelTransaccion(), 0);
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1,0,x"}));
}

TEST_F(LoteOracleDll, AnExistenceGuardReadsTheConnectionsRows) {
  const std::string lote = "IF NOT EXISTS (SELECT * FROM T WHERE A = 1)\r\nINSERT INTO T (A, B, D) VALUES (1, 0, 'x')";
  // Each run gets its own copy, because running a batch consumes its text.
  db.EjecutaConsultaSQL(std::string(lote));
  db.EjecutaConsultaSQL(std::string(lote));
  // The first run finds no row and inserts. The second finds A = 1 and skips the INSERT, so only
  // its guard query is added.
  EXPECT_EQ(sentencias, (std::vector<std::string>{"SELECT * FROM T WHERE A = 1",
                                                  "INSERT INTO T (A, B, D) VALUES (1, 0, 'x')",
                                                  "SELECT * FROM T WHERE A = 1"}));
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1,0,x"}));
}

TEST_F(LoteOracleDll, AFailingStatementStopsTheBatchSilentlyAndKeepsTheRest) {
  db.gCnn.Execute("INSERT INTO T (A, B, D) VALUES (1, 0, 'x')");
  sentencias.clear();
  std::string lote = "UPDATE T SET B = 1\r\nINSERT INTO NOEXISTE (A) VALUES (1)\r\nUPDATE T SET B = 2";
  long afectados = 0;
  db.EjecutaConsultaSQL(lote, &afectados);
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_GT(db.gCnn.GetErrors().Count(), 0);
  // Only the first UPDATE counts, with its one row.
  EXPECT_EQ(afectados, 1);
  // The failing statement was sent and so is recorded; the one after it never was.
  EXPECT_EQ(sentencias, (std::vector<std::string>{"UPDATE T SET B = 1", "INSERT INTO NOEXISTE (A) VALUES (1)"}));
  EXPECT_EQ(lote.find("UPDATE T SET B = 1"), std::string::npos);
  EXPECT_NE(lote.find("INSERT INTO NOEXISTE (A) VALUES (1)"), std::string::npos);
  EXPECT_NE(lote.find("UPDATE T SET B = 2"), std::string::npos);
  // B stays 1: the batch opened no transaction, so the first UPDATE is not undone.
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1,1,x"}));
}

}  // namespace
