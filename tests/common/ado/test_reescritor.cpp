// Table-driven cases of the SQL Server -> SQLite rewriting.
#include <gtest/gtest.h>

#include <cctype>

#include "common/ado/reescritor.h"

using kes::ado::CatalogoSql;
using kes::ado::Reescribir;
using kes::ado::ReescribirTexto;

namespace {

struct Caso {
  const char* original;
  const char* esperado;
};

// Column kinds for the cases. Fecha turns a quoted date set against the column into canonical
// form, Texto makes + between columns a concatenation, and 0 marks neither, so ID + 1 stays a sum.
// Names are registered in capitals yet the cases write Control_Acceso or IdTarea, so the lookup
// must ignore case.
CatalogoSql Catalogo() {
  CatalogoSql c;
  c.Agregar("TA_COTIZACION", "FECHA_HORA", CatalogoSql::Fecha);
  c.Agregar("TA_COTIZACION", "MONEDA2", 0);
  c.Agregar("CONTROL_ACCESO", "ID", 0);
  c.Agregar("CONTROL_ACCESO", "ENTRADA", CatalogoSql::Fecha);
  c.Agregar("CONTROL_ACCESO", "USUARIO", CatalogoSql::Texto);
  c.Agregar("V_TA_LABORES", "IDTAREA", CatalogoSql::Texto);
  c.Agregar("V_TA_LABORES", "DESCRIPCION", CatalogoSql::Texto);
  return c;
}

// Runs of blanks collapsed to one (the rewriter keeps the blanks around what it removes).
std::string Compacto(const std::string& s) {
  // Tabs and line breaks stay as they are. Blanks inside quoted text are collapsed too, so 'abc  '
  // and 'abc ' look equal here; TextoEntreComillasIntacto compares without this helper.
  std::string r;
  for (char c : s) {
    if (c == ' ' && !r.empty() && r.back() == ' ') continue;
    r += c;
  }
  return r;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.original; }

// A readable name for a case: its number and the first words of its statement.
template <class C>
std::string NombreCaso(const ::testing::TestParamInfo<C>& info) {
  // GoogleTest accepts only letters, digits and underscores in these names and wants no
  // duplicates; the index keeps apart two statements that begin alike. For case 6, SELECT TOP (5)
  // a FROM t gives 6_SELECT_TOP_5_a_FROM_t.
  std::string r = std::to_string(info.index) + "_";
  // Set by a run of other characters and spent on the next letter or digit, so a run yields one
  // underscore and none trails at the end.
  bool separar = false;
  for (const char* c = info.param.original; *c && r.size() < 48; ++c) {
    // The cast matters for bytes above 127, as in año: isalnum has undefined behaviour on negative
    // values other than EOF.
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      if (separar && r.back() != '_') r += '_';
      r += *c;
      separar = false;
    } else {
      separar = true;
    }
  }
  return r;
}

class Reescritura : public ::testing::TestWithParam<Caso> {};

TEST_P(Reescritura, ComoSqlite) {
  CatalogoSql cat = Catalogo();
  std::string una = ReescribirTexto(GetParam().original, &cat);
  // Only this check levels the blanks; the second pass is compared raw, so even one added blank
  // fails it.
  EXPECT_EQ(Compacto(una), Compacto(GetParam().esperado));
  // Idempotent: rewriting the result changes nothing.
  EXPECT_EQ(ReescribirTexto(una, &cat), una);
}

// TOP becomes a LIMIT at the end of its own SELECT, so the one in a subquery lands before the
// closing bracket. Slashed dates read day first: '05/01/2024' against FECHA_HORA becomes
// '2024-01-05 00:00:00', but against the text column IDTAREA it stays. In UPDATE only the target's
// own qualifier goes from the left of an assignment: t.a becomes a, while u.a stays. Quoted values
// gain COLLATE NOCASE, except in the CREATE TABLE default. Brackets around an inserted SELECT are
// dropped, but not when ORDER BY 1 follows them.
INSTANTIATE_TEST_SUITE_P(
    Casos, Reescritura,
    ::testing::Values(
        Caso{"SELECT TOP 1 * FROM TA_CONFIGURACION with(nolock) WHERE CLAVE='theme'",
             "SELECT  * FROM TA_CONFIGURACION  WHERE CLAVE='theme' COLLATE NOCASE LIMIT 1"},
        Caso{"SELECT TOP 1  * FROM V_TA_LABORES with(nolock)  WHERE LTRIM(RTRIM(IdTarea)) ='12'",
             "SELECT   * FROM V_TA_LABORES   WHERE LTRIM(RTRIM(IdTarea)) ='12' COLLATE NOCASE LIMIT 1"},
        Caso{"select x from t WITH (NOLOCK, ROWLOCK) where a=1", "select x from t  where a=1"},
        Caso{"select x from t (nolock)", "select x from t"},
        Caso{"SELECT     TOP 100 PERCENT IdFamilia FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
             "SELECT      IdFamilia FROM V_TA_FAMILIAS b ORDER BY IdFamilia"},
        Caso{"SELECT a, (SELECT TOP 1 b FROM t2 ORDER BY b DESC) AS [r] FROM t",
             "SELECT a, (SELECT  b FROM t2 ORDER BY b DESC LIMIT 1) AS [r] FROM t"},
        Caso{"SELECT TOP (5) a FROM t", "SELECT  a FROM t LIMIT 5"},
        Caso{"SELECT a FROM [base].DBO.tabla", "SELECT a FROM tabla"},
        Caso{"SELECT dbo.MA_CUENTAS.DESCRIPCION FROM dbo.MA_CUENTAS", "SELECT MA_CUENTAS.DESCRIPCION FROM MA_CUENTAS"},
        Caso{"SELECT a FROM base..tabla", "SELECT a FROM tabla"},
        Caso{"DELETE V_TA_CPRA_VTADIAS WHERE IDCOND_CPRA_VTA = '1'",
             "DELETE FROM V_TA_CPRA_VTADIAS WHERE IDCOND_CPRA_VTA = '1' COLLATE NOCASE"},
        Caso{"UPDATE v_ma_articulos SET v_ma_articulos.costo = 12.5 , v_ma_articulos.precio1= 15 WHERE idarticulo= '7'",
             "UPDATE v_ma_articulos SET costo = 12.5 , precio1= 15 WHERE idarticulo= '7' COLLATE NOCASE"},
        Caso{"UPDATE [T] SET t.a = t.a + 1, b = (SELECT u.c FROM u), T.c = 0 WHERE t.b = 2",
             "UPDATE [T] SET a = t.a + 1, b = (SELECT u.c FROM u), c = 0 WHERE t.b = 2"},
        Caso{"UPDATE t SET u.a = 1", "UPDATE t SET u.a = 1"},
        Caso{"Delete ta_config_form where formulario = 'x'",
             "Delete FROM ta_config_form where formulario = 'x' COLLATE NOCASE"},
        Caso{"SELECT ISNULL(a, 0), LEFT(b, 2), RIGHT(b,1), SUBSTRING (c,1,1) FROM t",
             "SELECT IFNULL(a, 0), kes_left(b, 2), kes_right(b,1), substr (c,1,1) FROM t"},
        Caso{"SELECT * FROM t LEFT OUTER JOIN u ON t.a = u.a", "SELECT * FROM t LEFT OUTER JOIN u ON t.a = u.a"},
        Caso{"select  getDate() as fecha", "select  getDate() as fecha"},
        Caso{"SELECT DATEADD(day, 1, f), DATEDIFF(month, a, b) FROM t",
             "SELECT DATEADD('day', 1, f), DATEDIFF('month', a, b) FROM t"},
        Caso{"SELECT CONVERT(nvarchar,(HorasEstimadas / 60)) + ':' + CONVERT(nvarchar,CONVERT(int, HorasEstimadas) % 60) AS [Horas] FROM V_TA_Labores",
             "SELECT kes_convert('nvarchar',(HorasEstimadas / 60)) || ':' COLLATE NOCASE || kes_convert('nvarchar',kes_convert('int', HorasEstimadas) % 60) AS [Horas] FROM V_TA_Labores"},
        Caso{"SELECT CONVERT(varchar(10), f, 103) FROM t", "SELECT kes_convert('varchar(10)', f, 103) FROM t"},
        Caso{"SELECT CAST(a AS DATETIME) FROM t", "SELECT kes_convert('DATETIME', a ) FROM t"},
        Caso{"SELECT IdTarea + ' - ' + Descripcion FROM V_TA_LABORES",
             "SELECT IdTarea || ' - ' COLLATE NOCASE || Descripcion FROM V_TA_LABORES"},
        Caso{"SELECT Descripcion + IdTarea, ID + 1 FROM V_TA_LABORES",
             "SELECT Descripcion || IdTarea, ID + 1 FROM V_TA_LABORES"},
        Caso{"SELECT N'año'", "SELECT 'año' COLLATE NOCASE"},
        Caso{"SELECT 'ABC' = 'abc  '", "SELECT 'ABC' COLLATE NOCASE = 'abc  ' COLLATE NOCASE"},
        Caso{"SELECT * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA = '05/01/2024'",
             "SELECT * FROM TA_COTIZACION    WHERE FECHA_HORA = '2024-01-05 00:00:00' COLLATE NOCASE"},
        Caso{"SELECT * FROM TA_COTIZACION WHERE FECHA_HORA < '05/01/2024 10:30' ORDER BY FECHA_HORA DESC",
             "SELECT * FROM TA_COTIZACION WHERE FECHA_HORA < '2024-01-05 10:30:00' COLLATE NOCASE ORDER BY FECHA_HORA DESC"},
        Caso{"SELECT * FROM TA_COTIZACION WHERE FECHA_HORA BETWEEN '01/01/2024' AND '31/01/2024'",
             "SELECT * FROM TA_COTIZACION WHERE FECHA_HORA BETWEEN '2024-01-01 00:00:00' COLLATE NOCASE AND '2024-01-31 00:00:00' COLLATE NOCASE"},
        Caso{"SELECT * FROM V_TA_LABORES WHERE IDTAREA = '05/01/2024'",
             "SELECT * FROM V_TA_LABORES WHERE IDTAREA = '05/01/2024' COLLATE NOCASE"},
        Caso{"SELECT * FROM TA_COTIZACION WHERE FECHA_HORA = #05/01/2024#",
             "SELECT * FROM TA_COTIZACION WHERE FECHA_HORA = '2024-01-05 00:00:00' COLLATE NOCASE"},
        Caso{"INSERT INTO Control_Acceso (Usuario, Entrada) VALUES ('ANA', '05/01/2024 08:00:00')",
             "INSERT INTO Control_Acceso (Usuario, Entrada) VALUES ('ANA' COLLATE NOCASE, '2024-01-05 08:00:00' COLLATE NOCASE)"},
        Caso{"UPDATE Control_Acceso SET Entrada = '05/01/2024' WHERE ID = 3",
             "UPDATE Control_Acceso SET Entrada = '2024-01-05 00:00:00' COLLATE NOCASE WHERE ID = 3"},
        Caso{"INSERT INTO AUX_ESTADISTICACTA (USUARIO,NOMBRE,GRUPO) (SELECT 'PC|ANA',IDBanco,DESCRIPCION FROM V_TA_Bancos)",
             "INSERT INTO AUX_ESTADISTICACTA (USUARIO,NOMBRE,GRUPO) SELECT 'PC|ANA' COLLATE NOCASE,IDBanco,DESCRIPCION FROM V_TA_Bancos"},
        Caso{"INSERT INTO dbo.t (SELECT a FROM u WHERE b IN (SELECT c FROM v))",
             "INSERT INTO t SELECT a FROM u WHERE b IN (SELECT c FROM v)"},
        Caso{"INSERT INTO t (a) SELECT a FROM u", "INSERT INTO t (a) SELECT a FROM u"},
        Caso{"INSERT INTO t (a) (SELECT a FROM u) ORDER BY 1", "INSERT INTO t (a) (SELECT a FROM u) ORDER BY 1"},
        Caso{"SELECT SCOPE_IDENTITY(), @@IDENTITY", "SELECT last_insert_rowid(), last_insert_rowid()"},
        Caso{"CREATE TABLE x (a VARCHAR(4) DEFAULT '' NOT NULL)", "CREATE TABLE x (a VARCHAR(4) DEFAULT '' NOT NULL)"},
        // Quoted text and comments are never touched.
        Caso{"SELECT 'with(nolock) TOP 5 [x] dbo.t' FROM t", "SELECT 'with(nolock) TOP 5 [x] dbo.t' COLLATE NOCASE FROM t"},
        Caso{"SELECT a -- TOP 5 with(nolock)\nFROM t", "SELECT a -- TOP 5 with(nolock)\nFROM t"},
        Caso{"SELECT [TOP 5], \"dbo.x\" FROM t /* LEFT( */", "SELECT [TOP 5], \"dbo.x\" FROM t /* LEFT( */"},
        Caso{"SELECT 'it''s', N'O''Neil'", "SELECT 'it''s' COLLATE NOCASE, 'O''Neil' COLLATE NOCASE"}),
    NombreCaso<Caso>);

// A batch and the statements it must split into, in order and already rewritten. The first field
// has to be called original, since NombreCaso reads that name from either case type.
struct CasoLote {
  const char* original;
  std::vector<std::string> sentencias;
};

void PrintTo(const CasoLote& c, std::ostream* os) { *os << c.original; }

class Lotes : public ::testing::TestWithParam<CasoLote> {};

TEST_P(Lotes, SeDividen) {
  std::vector<std::string> r;
  for (auto& s : Reescribir(GetParam().original)) r.push_back(s.texto);
  // Compared exactly, without Compacto: line breaks inside a statement must survive and those at
  // its ends must go.
  EXPECT_EQ(r, GetParam().sentencias);
}

// A line break, even a lone carriage return, ends a statement when the next line begins a new one.
// It does not when that line continues the statement: the SELECT after INSERT INTO t (a), after
// UNION or after CREATE VIEW v AS, and the SET of an UPDATE. Inside quotes neither a line break
// nor a semicolon-free SELECT splits. SET NOCOUNT ON and GO give no statement of their own, and
// BEGIN TRANSACTION shortens to BEGIN.
INSTANTIATE_TEST_SUITE_P(
    Casos, Lotes,
    ::testing::Values(
        CasoLote{"BEGIN TRANSACTION \r\rINSERT INTO t (a) VALUES (1)\rINSERT INTO t (a) VALUES (2)\r",
                 {"BEGIN", "INSERT INTO t (a) VALUES (1)", "INSERT INTO t (a) VALUES (2)"}},
        CasoLote{"SET NOCOUNT ON\nSELECT a\nFROM t\nWHERE b = 1\nGO\nCOMMIT TRAN", {"SELECT a\nFROM t\nWHERE b = 1", "COMMIT"}},
        CasoLote{"INSERT INTO t (a)\nSELECT a FROM u\nUNION\nSELECT b FROM v\nROLLBACK TRANSACTION",
                 {"INSERT INTO t (a)\nSELECT a FROM u\nUNION\nSELECT b FROM v", "ROLLBACK"}},
        CasoLote{"UPDATE t\nSET a = 1\nWHERE b = 2\nDELETE u\nUPDATE v SET c = 0",
                 {"UPDATE t\nSET a = 1\nWHERE b = 2", "DELETE FROM u", "UPDATE v SET c = 0"}},
        CasoLote{"SELECT 'a\nSELECT b'; SELECT 1", {"SELECT 'a\nSELECT b' COLLATE NOCASE", "SELECT 1"}},
        CasoLote{"CREATE VIEW v AS\nSELECT a FROM t\nGO\nDROP VIEW v", {"CREATE VIEW v AS\nSELECT a FROM t", "DROP VIEW v"}}),
    NombreCaso<CasoLote>);

// The kind lets a caller tell transaction statements apart without reading texto. The endings
// TRAN, TRANSACTION and none must all be recognised.
TEST(Reescritor, TransaccionesMarcadas) {
  auto r = Reescribir("BEGIN TRAN\nCOMMIT TRANSACTION\nROLLBACK");
  // Stops here on a wrong count, since the lines below index r.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].tipo, kes::ado::SentenciaSql::Tipo::Iniciar);
  EXPECT_EQ(r[1].tipo, kes::ado::SentenciaSql::Tipo::Confirmar);
  EXPECT_EQ(r[2].tipo, kes::ado::SentenciaSql::Tipo::Deshacer);
}

// Each literal holds text that means something to the rewriter outside quotes, such as a hint, TOP
// or a sum.
TEST(Reescritor, TextoEntreComillasIntacto) {
  for (const char* lit : {"'  with(nolock)  '", "'TOP 5'", "'[x]'", "'a + b'", "'dbo.x'", "'LEFT(a,1)'"}) {
    std::string r = ReescribirTexto(std::string("SELECT ") + lit);
    EXPECT_EQ(r, std::string("SELECT ") + lit + " COLLATE NOCASE");
  }
}

// TOP 100 PERCENT is different: it selects every row, so the cases above expect it simply removed.
TEST(Reescritor, LoDesconocidoPasaIgual) {
  // TOP n PERCENT has no SQLite form: it passes through for SQLite to reject.
  EXPECT_EQ(ReescribirTexto("SELECT TOP 10 PERCENT a FROM t"), "SELECT TOP 10 PERCENT a FROM t");
}

}  // namespace
