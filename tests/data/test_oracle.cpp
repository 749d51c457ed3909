/*
 * Checks the translation of SQL Server text into Oracle text and the running of whole batches
 * built on it. ORACLE_Dicc rewrites one text, and its tests send tables of input and expected
 * output through Ora and Verificar, which fix the connection string to an Oracle one.
 * EjecutaLoteOracle cuts a batch into statements, rewrites them and hands them to an EjecutorLote.
 * Grabador plays that part: a test loads its prepared answers first, runs the batch, then compares
 * the log of calls, the row count and the batch text that remains.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/error.h"
#include "data/oracle_dicc.h"

using namespace kes;

namespace {

// The provider named in the connection string decides whether anything is rewritten, so the tests
// need one string of each kind.
const std::string kOracle = "Provider=OraOLEDB.Oracle.1;Data Source=KES;User Id=u;Password=p;";
const std::string kSqlServer = "PROVIDER=SQLOLEDB;Server=s;Database =d;UId=u;Pwd=p;";

// With the default empty predicate nothing is known about column types, and a quoted date is then
// judged by its form and its position alone.
std::string Ora(const std::string& sql, const EsColumnaFecha& pred = {}) { return ORACLE_Dicc(sql, kOracle, pred); }

struct Caso {
  const char* en;
  const char* sale;
};

void Verificar(const std::vector<Caso>& casos, const EsColumnaFecha& pred = {}) {
  // The input is printed on failure, since every case of a table shares this one line.
  for (const auto& c : casos) EXPECT_EQ(Ora(c.en, pred), c.sale) << c.en;
}

}  // namespace

TEST(ORACLE_Dicc, OtherConnectionsAndSingleWords) {
  // This text holds TOP, brackets, a quoted date, ISNULL and an empty comparison, yet comes back
  // untouched because the provider is not Oracle.
  for (const char* s : {"SELECT TOP 10 [A] FROM T WHERE F = '05/03/2024' AND ISNULL(X,0) = ''", "len", "X"})
    EXPECT_EQ(ORACLE_Dicc(s, kSqlServer), s);
  // The provider is recognised in lower case and without the rest of the string.
  EXPECT_EQ(ORACLE_Dicc("len", "provider=oraoledb.oracle.1"), "LENGTH");
  // Text without a space counts as a single word. LEN is translated there in whatever case it
  // comes, while brackets and ISNULL, which a full statement would have rewritten, are left as
  // they are. Empty text stays empty.
  Verificar({{"len", "LENGTH"}, {"Len", "LENGTH"}, {"LEN", "LENGTH"}, {"CODIGO", "CODIGO"}, {"", ""},
             {"[A]", "[A]"}, {"ISNULL(X,0)", "ISNULL(X,0)"}});
}

TEST(ORACLE_Dicc, TopBecomesARownumLimit) {
  // The limit joins an existing WHERE with AND, or brings its own WHERE. A condition with OR is
  // put in parentheses first: AND binds tighter, so A = 1 OR B = 2 AND ROWNUM <= 1 would let
  // through every row with A = 1. DISTINCT is wrapped like an ordered query, because ROWNUM would
  // otherwise count rows before the duplicates go. The double spaces are part of the exact result:
  // they remain where TOP and its number stood.
  Verificar({
      {"SELECT TOP 10 CODIGO FROM T WHERE X = 1", "SELECT  CODIGO FROM T WHERE X = 1  AND ROWNUM <= 10  "},
      {"SELECT top 10 CODIGO FROM T", "SELECT  CODIGO FROM T  WHERE ROWNUM <= 10  "},
      {"SELECT TOP 1 * FROM T WHERE A = 1 OR B = 2", "SELECT  * FROM T WHERE (A = 1 OR B = 2)  AND ROWNUM <= 1  "},
      // ordered or grouped: limit the ordered result, not the rows before ordering
      {"SELECT TOP 5 CODIGO FROM T WHERE X = 1 ORDER BY CODIGO DESC",
       "SELECT * FROM (SELECT  CODIGO FROM T WHERE X = 1 ORDER BY CODIGO DESC)  WHERE ROWNUM <= 5  "},
      {"SELECT TOP 3 RUBRO, COUNT(*) FROM T GROUP BY RUBRO",
       "SELECT * FROM (SELECT  RUBRO, COUNT(*) FROM T GROUP BY RUBRO)  WHERE ROWNUM <= 3  "},
      {"SELECT DISTINCT TOP 3 RUBRO FROM T", "SELECT * FROM (SELECT DISTINCT  RUBRO FROM T)  WHERE ROWNUM <= 3  "},
      // a TOP inside a sub-query stays inside it
      {"SELECT A FROM T WHERE A = (SELECT TOP 1 B FROM U ORDER BY B)",
       "SELECT A FROM T WHERE A = (SELECT * FROM (SELECT  B FROM U ORDER BY B)  WHERE ROWNUM <= 1  )"},
      {"SELECT A FROM T WHERE A IN (SELECT TOP 2 B FROM U)", "SELECT A FROM T WHERE A IN (SELECT  B FROM U  WHERE ROWNUM <= 2  )"},
      // no TOP word
      {"SELECT LAPTOP FROM T WHERE D = 'top 5'", "SELECT LAPTOP FROM T WHERE D = 'top 5'"},
  });
  // A TOP with no column list or FROM after it cannot be turned into a limit, so it raises an
  // error instead of returning half a statement.
  EXPECT_THROW(Ora("SELECT TOP 10"), Error);
}

TEST(ORACLE_Dicc, FunctionNamesBracketsAndStyles) {
  // LEN is matched with up to four spaces before its parenthesis. CHARINDEX takes the sought text
  // first and InStr takes it second, so the first two arguments change places and an optional
  // start position stays third. In CONVERT the type picks the function: NVARCHAR gives TO_CHAR and
  // INT gives TO_NUMBER. Style 103 becomes 'DD/MM/YYYY' only as the style of a CONVERT; the 103 in
  // A + 103 or B = 103 and the one within X1035 stay. Nested calls are translated as well.
  Verificar({
      {"SELECT LEN(A), LEN (B), LEN  (C), LEN   (D), LEN    (E) FROM T",
       "SELECT LENGTH(A), LENGTH(B), LENGTH(C), LENGTH(D), LENGTH(E) FROM T"},
      {"SELECT MAX(LEN(A)),LEN(B) FROM T", "SELECT MAX(LENGTH(A)),LENGTH(B) FROM T"},
      {"SELECT [Nota de Credito] FROM [T 1]", "SELECT \"Nota de Credito\" FROM \"T 1\""},
      {"SELECT CHARINDEX('-', CODIGO) FROM T", "SELECT InStr(CODIGO, '-') FROM T"},
      {"SELECT charindex(',', SUBSTRING(A, 2, 3), 4) FROM T", "SELECT InStr(SUBSTR(A, 2, 3), ',', 4) FROM T"},
      {"SELECT CONVERT(NVARCHAR, FECHA, 103) FROM T", "SELECT TO_CHAR( FECHA, 'DD/MM/YYYY') FROM T"},
      {"SELECT CONVERT(INT, A) FROM T", "SELECT TO_NUMBER( A) FROM T"},
      {"SELECT CONVERT(NVARCHAR,ISNULL(F, G),103) FROM T", "SELECT TO_CHAR(NVL(F, G),'DD/MM/YYYY') FROM T"},
      {"SELECT A + 103, CONVERT(NVARCHAR,X1035,103) FROM T WHERE B = 103",
       "SELECT A + 103, TO_CHAR(X1035,'DD/MM/YYYY') FROM T WHERE B = 103"},
      {"SELECT SUBSTRING(A,1,2), ISNULL(B,0) FROM T", "SELECT SUBSTR(A,1,2), NVL(B,0) FROM T"},
  });
}

TEST(ORACLE_Dicc, EmptyTextComparisonsAfterTheWhere) {
  // Oracle treats an empty string as null, so B = '' would never be true and has to become IS
  // NULL. Only an equality after the WHERE changes: SET A = '' is an assignment and stays, as do
  // >= and <>. The literal '''' holds one quote and is not empty, and a WHERE inside quoted text
  // does not count as the start of the conditions.
  Verificar({
      {"SELECT A FROM T WHERE B = '' AND C='' OR D = 'x'", "SELECT A FROM T WHERE B  IS NULL  AND C IS NULL  OR D = 'x'"},
      {"UPDATE T SET A = '' WHERE B = ''", "UPDATE T SET A = '' WHERE B  IS NULL "},
      {"SELECT A FROM T WHERE B >= '' AND C <> '' AND D = ''''", "SELECT A FROM T WHERE B >= '' AND C <> '' AND D = ''''"},
      {"SELECT A FROM T WHERE B = 'WHERE C = '''", "SELECT A FROM T WHERE B = 'WHERE C = '''"},
  });
}

TEST(ORACLE_Dicc, QuotedDatesInDatePositions) {
  // A date may come year first or day first, with dashes or slashes, and is normalised to day,
  // month and four-digit year: '5/3/24' becomes 05/03/2024. A time part selects the longer mask.
  // Date positions are either side of a comparison with a column, BETWEEN, an IN list, a SET
  // assignment and a VALUES item. Text such as '1/2' or '20240305' does not count as a date, and a
  // comparison between two literals is left alone because no column takes part.
  Verificar({
      {"SELECT A FROM T WHERE FECHA = '2024-03-05'", "SELECT A FROM T WHERE FECHA = TO_DATE('05/03/2024','DD/MM/YYYY')"},
      {"SELECT A FROM T WHERE FECHA >= '5/3/24' AND '31/12/2024' > T.FECHA",
       "SELECT A FROM T WHERE FECHA >= TO_DATE('05/03/2024','DD/MM/YYYY') AND TO_DATE('31/12/2024','DD/MM/YYYY') > T.FECHA"},
      {"SELECT A FROM T WHERE FECHA BETWEEN '01-03-2024' AND '31/03/2024'",
       "SELECT A FROM T WHERE FECHA BETWEEN TO_DATE('01/03/2024','DD/MM/YYYY') AND TO_DATE('31/03/2024','DD/MM/YYYY')"},
      {"SELECT A FROM T WHERE FECHA IN ('01/03/2024', '02/03/2024')",
       "SELECT A FROM T WHERE FECHA IN (TO_DATE('01/03/2024','DD/MM/YYYY'), TO_DATE('02/03/2024','DD/MM/YYYY'))"},
      {"UPDATE T SET ALTA = '2024-03-05 14:07:09' WHERE A = 1",
       "UPDATE T SET ALTA = TO_DATE('05/03/2024 14:07:09','DD/MM/YYYY HH24:MI:SS') WHERE A = 1"},
      {"INSERT INTO T (CODIGO, ALTA) VALUES ('A1', '05/03/2024')",
       "INSERT INTO T (CODIGO, ALTA) VALUES ('A1', TO_DATE('05/03/2024','DD/MM/YYYY'))"},
      // already converted, not a date, or not in a date position
      {"SELECT A FROM T WHERE FECHA = TO_DATE('05/03/2024','DD/MM/YYYY')",
       "SELECT A FROM T WHERE FECHA = TO_DATE('05/03/2024','DD/MM/YYYY')"},
      {"SELECT A FROM T WHERE CODIGO = 'A-001' AND NOMBRE = 'Perez' AND NRO = '20240305' AND R = '1/2'",
       "SELECT A FROM T WHERE CODIGO = 'A-001' AND NOMBRE = 'Perez' AND NRO = '20240305' AND R = '1/2'"},
      {"SELECT '05/03/2024' AS F FROM T WHERE D LIKE '05/03/2024%' AND 'x' = '05/03/2024'",
       "SELECT '05/03/2024' AS F FROM T WHERE D LIKE '05/03/2024%' AND 'x' = '05/03/2024'"},
  });
  // With the column types known, only date columns take dates.
  auto fechas = [](std::string_view c) { return c == "FECHA" || c == "ALTA"; };
  // Both literals look like dates, so only the predicate keeps OBS as text. In the INSERT each
  // value is paired with its column by position: the first belongs to OBS and stays, the second to
  // ALTA and is converted.
  Verificar({{"SELECT A FROM T WHERE FECHA = '05/03/2024' AND OBS = '05/03/2024'",
              "SELECT A FROM T WHERE FECHA = TO_DATE('05/03/2024','DD/MM/YYYY') AND OBS = '05/03/2024'"},
             {"INSERT INTO T (OBS, ALTA) VALUES ('05/03/2024', '06/03/2024')",
              "INSERT INTO T (OBS, ALTA) VALUES ('05/03/2024', TO_DATE('06/03/2024','DD/MM/YYYY'))"}},
            fechas);
}

TEST(ORACLE_Dicc, TextInsideLiteralsIsNeverChanged) {
  // The literal names nearly every construct that is rewritten elsewhere, and the comparison after
  // it still changes, so the scan must pick up again at the closing quote.
  Verificar({{"UPDATE T SET D = 'TOP 5 [x] LEN( ISNULL( SUBSTRING( CHARINDEX( CONVERT(INT, 103' WHERE A = ''",
              "UPDATE T SET D = 'TOP 5 [x] LEN( ISNULL( SUBSTRING( CHARINDEX( CONVERT(INT, 103' WHERE A  IS NULL "}});
  // A quote that is never closed leaves no way to tell text from code, so it raises an error.
  EXPECT_THROW(Ora("SELECT A FROM T WHERE B = 'x"), Error);
}

TEST(DescartaSentenciaNoOracle, DropsOnlyWhatOracleCannotRun) {
  struct C {
    std::string en;
    std::string sale;
  } casos[] = {
      {"SET NOCOUNT ON", ""},
      {"set nocount off", ""},
      {"IF NOT EXISTS (SELECT * FROM T)", ""},
      {"UPDATE T SET A = 1", "UPDATE T SET A = 1"},
      {"INSERT INTO T VALUES ('SET NOCOUNT ON')", "INSERT INTO T VALUES ('SET NOCOUNT ON')"},
  };
  for (auto& c : casos) {
    std::string s = c.en;
    // The function edits its argument in place and returns a reference to that same string, not to
    // a copy.
    EXPECT_EQ(&DescartaSentenciaNoOracle(s), &s);
    EXPECT_EQ(s, c.sale) << c.en;
  }
}

namespace {

// Connection that records what the batch asks of it.
class Grabador : public EjecutorLote {
 public:
  std::vector<std::string> llamadas;
  std::map<std::string, long> filas;        // rows reported per statement
  std::map<std::string, bool> conFilas;     // queries that return rows
  // Left empty, it matches no real statement and nothing fails.
  std::string falla;                        // statement that fails
  std::vector<long> errores;

  void BeginTrans() override { llamadas.push_back("BeginTrans"); }
  void CommitTrans() override { llamadas.push_back("CommitTrans"); }
  void RollbackTrans() override { llamadas.push_back("RollbackTrans"); }
  long Execute(const std::string& s) override {
    // The throw comes before the call is recorded, so a failed statement does not show in
    // llamadas.
    if (s == falla) throw Error(-2147217900, "ORA-00942: table or view does not exist");
    llamadas.push_back("Execute " + s);
    auto f = filas.find(s);
    return f == filas.end() ? 0 : f->second;
  }
  bool DevuelveFilas(const std::string& q) override {
    llamadas.push_back("Consulta " + q);
    // A query that was not prepared reads as false, meaning no rows.
    return conFilas[q];
  }
  std::vector<long> Errores() override { return errores; }
  void LimpiarErrores() override { errores.clear(); }
};

}  // namespace

TEST(EjecutaLoteOracle, TransactionsGoToTheConnectionAndRowsAddUp) {
  Grabador g;
  g.filas["UPDATE T SET A = NVL(B,0)"] = 3;
  std::string lote = "BEGIN TRANSACTION\r\nUPDATE T SET A = ISNULL(B,0)\r\nGO\r\nCOMMIT TRANSACTION\r\n";
  // Starting from 5 shows that the batch adds to the caller's count and does not reset it: 5 + 3 =
  // 8.
  long n = 5;
  EjecutaLoteOracle(lote, n, g, kOracle);
  EXPECT_EQ(g.llamadas, (std::vector<std::string>{"BeginTrans", "Execute UPDATE T SET A = NVL(B,0)", "CommitTrans"}));
  EXPECT_EQ(n, 8);
  EXPECT_EQ(lote, "");

  Grabador r;
  lote = "BEGIN TRANS\r\nDELETE FROM T\r\nROLLBACK TRANS";
  EjecutaLoteOracle(lote, n, r, kOracle);
  EXPECT_EQ(r.llamadas, (std::vector<std::string>{"BeginTrans", "Execute DELETE FROM T", "RollbackTrans"}));
  // The DELETE has no prepared count and reports 0, so the total stays at 8.
  EXPECT_EQ(n, 8);
}

TEST(EjecutaLoteOracle, StatementsAreCutAtKeywordsOutsideText) {
  // A statement ends where the next one's keyword starts, even on the same line. The keyword must
  // be a whole word outside quotes: FECHA_UPDATE and 'DELETE ME' cut nothing. GO separates in
  // either case, with either line ending or in mid-line, but inside a literal it is text. SET
  // NOCOUNT and PRINT are dropped, while SET TRANSACTION is sent on. A plain SELECT makes no call
  // at all.
  struct C {
    std::string lote;
    std::vector<std::string> llamadas;
  } casos[] = {
      {"SET NOCOUNT ON\r\nINSERT INTO T (A) VALUES (1)\r\nSET NOCOUNT OFF", {"Execute INSERT INTO T (A) VALUES (1)"}},
      {"PRINT 'x' UPDATE T SET A = 1", {"Execute UPDATE T SET A = 1"}},
      {"UPDATE T SET D = 'DELETE ME' WHERE A = 1", {"Execute UPDATE T SET D = 'DELETE ME' WHERE A = 1"}},
      {"UPDATE T SET FECHA_UPDATE = 1 DELETE FROM U", {"Execute UPDATE T SET FECHA_UPDATE = 1", "Execute DELETE FROM U"}},
      {"SET TRANSACTION ISOLATION LEVEL READ COMMITTED", {"Execute SET TRANSACTION ISOLATION LEVEL READ COMMITTED"}},
      {"INSERT INTO T (D) VALUES ('a\r\nGO\r\nb')", {"Execute INSERT INTO T (D) VALUES ('a\r\nGO\r\nb')"}},
      {"UPDATE T SET A = 1\nGO\nUPDATE U SET B = 2\ngo", {"Execute UPDATE T SET A = 1", "Execute UPDATE U SET B = 2"}},
      {"CREATE TABLE X (A INT) GO GRANT SELECT ON X TO PUBLIC",
       {"Execute CREATE TABLE X (A INT)", "Execute GRANT SELECT ON X TO PUBLIC"}},
      {"SELECT * FROM T", {}},
  };
  for (auto& c : casos) {
    Grabador g;
    long n = 0;
    std::string lote = c.lote;
    EjecutaLoteOracle(lote, n, g, kOracle);
    EXPECT_EQ(g.llamadas, c.llamadas) << c.lote;
  }
}

TEST(EjecutaLoteOracle, ExistenceGuardsAreEvaluated) {
  const std::string crear =
      "IF NOT EXISTS (SELECT * FROM USER_TABLES WHERE TABLE_NAME = 'X')\r\nCREATE TABLE X (A INT)\r\nUPDATE Y SET A = 1";
  const std::string consulta = "Consulta SELECT * FROM USER_TABLES WHERE TABLE_NAME = 'X'";
  // The guard covers only the statement right after it: CREATE TABLE depends on the answer, while
  // the UPDATE runs in both rounds.
  for (bool existe : {false, true}) {
    Grabador g;
    g.conFilas["SELECT * FROM USER_TABLES WHERE TABLE_NAME = 'X'"] = existe;
    std::string lote = crear;
    long n = 0;
    EjecutaLoteOracle(lote, n, g, kOracle);
    std::vector<std::string> esperado{consulta};
    if (!existe) esperado.push_back("Execute CREATE TABLE X (A INT)");
    esperado.push_back("Execute UPDATE Y SET A = 1");
    EXPECT_EQ(g.llamadas, esperado) << existe;
  }
  for (bool existe : {false, true}) {
    Grabador g;
    // The guard's query is rewritten before it is asked, so TOP 1 has already become a ROWNUM
    // limit in this key.
    g.conFilas["SELECT  1 FROM USER_TABLES WHERE TABLE_NAME = 'X'  AND ROWNUM <= 1  "] = existe;
    std::string lote = "IF EXISTS(SELECT TOP 1 1 FROM USER_TABLES WHERE TABLE_NAME = 'X') DROP TABLE X";
    long n = 0;
    EjecutaLoteOracle(lote, n, g, kOracle);
    std::vector<std::string> esperado{"Consulta SELECT  1 FROM USER_TABLES WHERE TABLE_NAME = 'X'  AND ROWNUM <= 1  "};
    // Without NOT the sense is reversed: the DROP runs only when rows were found.
    if (existe) esperado.push_back("Execute DROP TABLE X");
    EXPECT_EQ(g.llamadas, esperado) << existe;
  }
}

TEST(EjecutaLoteOracle, AFailureLeavesTheRestOfTheBatchToRepeat) {
  Grabador g;
  g.falla = "UPDATE U SET B = 2";
  g.filas["UPDATE T SET A = 1"] = 1;
  std::string lote = "UPDATE T SET A = 1\r\nUPDATE U SET B = 2\r\nUPDATE V SET C = 3";
  long n = 0;
  EXPECT_THROW(EjecutaLoteOracle(lote, n, g, kOracle), Error);
  EXPECT_EQ(g.llamadas, (std::vector<std::string>{"Execute UPDATE T SET A = 1"}));
  EXPECT_EQ(n, 1);
  // Finished statements are removed and the failed one heads the rest. The remainder is put
  // together again with a space and a line feed, in place of the CR LF that came in.
  EXPECT_EQ(lote, "UPDATE U SET B = 2 \nUPDATE V SET C = 3");
  g.falla.clear();
  EjecutaLoteOracle(lote, n, g, kOracle);
  // The log continues from the first call. The first UPDATE appears once, so the repetition
  // resumed at the failure without running finished work again.
  EXPECT_EQ(g.llamadas, (std::vector<std::string>{"Execute UPDATE T SET A = 1", "Execute UPDATE U SET B = 2",
                                                  "Execute UPDATE V SET C = 3"}));
  EXPECT_EQ(lote, "");

  // A guarded statement that fails keeps its guard for the repetition.
  Grabador h;
  h.falla = "CREATE TABLE X (A INT)";
  lote = "IF NOT EXISTS (SELECT * FROM X) CREATE TABLE X (A INT)";
  EXPECT_THROW(EjecutaLoteOracle(lote, n, h, kOracle), Error);
  // Without its guard, a repetition would try to create the table whatever the query answered.
  EXPECT_EQ(lote, "IF NOT EXISTS (SELECT * FROM X) CREATE TABLE X (A INT)");
}

TEST(EjecutaLoteOracle, OnlyALoneInformationalErrorIsCleared) {
  struct C {
    // The 265929 entry goes only when it is the single error present. Two of them stay, and so
    // does a single error with another number, so real failures still reach the caller.
    std::vector<long> antes, despues;
  } casos[] = {{{265929}, {}}, {{265929, 265929}, {265929, 265929}}, {{-2147217900}, {-2147217900}}, {{}, {}}};
  for (auto& c : casos) {
    Grabador g;
    g.errores = c.antes;
    std::string lote = "UPDATE T SET A = 1";
    long n = 0;
    EjecutaLoteOracle(lote, n, g, kOracle);
    EXPECT_EQ(g.errores, c.despues);
  }
}
