// One set of record-set tests run against every engine: the embedded one, the ODBC engine over
// the SQLite ODBC driver (real driver manager, real driver, no server), and, when
// KES_TEST_MSSQL names one ("Server=...;Database=...;UId=...;Pwd=..."), a SQL Server through ODBC.
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "common/ado/ado.h"
#include "common/ado/odbc.h"
#include "common/error.h"
#include "tests/common/ado/test_odbc_soporte.h"
#include "tests/support/testsupport.h"

namespace kes::ado {
namespace {

// Runs the same record-set expectations once for each engine in a table. A Motor supplies the
// connection string, the dialect of the numbered column and the values a duplicate key leaves, so
// the test bodies name no engine. The fixture opens that string, rebuilds K_CONF with three known
// rows before each test and drops it afterwards. Tests write through the shared connection and
// then check the table with fresh queries. An engine whose string comes back empty is skipped in
// SetUp, before anything is opened.
struct Motor {
  // Also the suffix of the generated test names, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* nombre;
  // The ADO connection string for a fresh database in `carpeta`; "" when the engine is not available.
  std::function<std::string(const test::CarpetaTemporal& carpeta)> cadena;
  const char* tablaIdentidad;  // dialect of the column the engine numbers
  // What a duplicate key leaves in Errors.
  const char* estadoDuplicado;
  long nativoDuplicado;
  long numeroDuplicado;
};

void PrintTo(const Motor& m, std::ostream* os) { *os << m.nombre; }

const char* kSqlite = "ID INTEGER PRIMARY KEY AUTOINCREMENT";
const char* kSqlServer = "ID INT IDENTITY(1,1) PRIMARY KEY";

const Motor kMotores[] = {
    {"Embebido",
     [](const test::CarpetaTemporal& c) {
       CrearBaseDesdeScripts(c.Archivo("conf.db"), {});
       return std::string("Provider=SQLOLEDB;Server=sqlite;Database=conf;UId=u;Pwd=p;");
     },
     kSqlite, "23000", 2627, hr::Integridad},
    // The SQLite ODBC driver reports every failure as HY000 with SQLite's own code (19, constraint).
    {"OdbcSqlite", [](const test::CarpetaTemporal& c) { return test::CadenaSqliteOdbc(c.Archivo("conf.db")); },
     kSqlite, "HY000", 19, hr::ErroresEnComando},
    {"SqlServer",
     [](const test::CarpetaTemporal&) {
       const char* s = std::getenv("KES_TEST_MSSQL");
       // An unset variable and an empty one both give "", which SetUp turns into a skip.
       return s && *s ? "Provider=SQLOLEDB;" + std::string(s) : std::string();
     },
     kSqlServer, "23000", 2627, hr::Integridad},
};

class Conformidad : public ::testing::TestWithParam<Motor> {
 protected:
  void SetUp() override {
    InstalarOdbc();
    std::string cadena = GetParam().cadena(dir_);
    // GTEST_SKIP returns from SetUp with c_ still closed. TearDown runs all the same, which is why
    // it checks State first.
    if (cadena.empty()) GTEST_SKIP() << "no server named: set KES_TEST_MSSQL=\"Server=...;Database=...;UId=...;Pwd=...\"";
    c_.Open(cadena);
    // A server keeps its tables between runs, so one left by an interrupted run must go before the
    // CREATE.
    c_.Execute("DROP TABLE IF EXISTS K_CONF");
    c_.Execute(std::string("CREATE TABLE K_CONF (") + GetParam().tablaIdentidad +
               ", CODIGO VARCHAR(6) NOT NULL UNIQUE, DESCRIP VARCHAR(30) NULL, PRECIO MONEY NULL, ALTA DATETIME NULL, "
               "ACTIVO BIT NULL)");
    // These rows take the identities 1 to 3, which is why the AddNew test expects a number above
    // 3. B1 leaves its nullable columns null.
    for (const char* fila : {"('A1', 'Tornillo', 12.5, 1)", "('A2', 'Tuerca', 0.0125, 0)", "('B1', NULL, NULL, NULL)"})
      c_.Execute(std::string("INSERT INTO K_CONF (CODIGO, DESCRIP, PRECIO, ACTIVO) VALUES ") + fila);
  }
  void TearDown() override {
    if (c_.State() == adStateOpen) {
      // A failed drop must not prevent the Close below; the next SetUp drops the table anyway.
      try {
        c_.Execute("DROP TABLE IF EXISTS K_CONF");
      } catch (const Error&) {
      }
      c_.Close();
    }
  }
  // The condition is pasted into the SQL as it stands; the default counts the whole table.
  long Contar(const std::string& donde = "1 = 1") {
    Recordset rs = c_.Execute("SELECT COUNT(*) AS N FROM K_CONF WHERE " + donde);
    return rs(0).Value().ToLong();
  }
  Recordset Editable(const std::string& sql) {
    Recordset rs;
    rs.Open(sql, c_, adOpenKeyset, adLockOptimistic);
    return rs;
  }

  // Declared before c_ so that the connection is destroyed before the folder that may hold its
  // database.
  test::CarpetaTemporal dir_;
  Connection c_;
};

TEST_P(Conformidad, FieldsCarryTypesSizesAndTypedValues) {
  Recordset rs;
  rs.Open("SELECT ID, CODIGO, DESCRIP, PRECIO, ACTIVO FROM K_CONF ORDER BY CODIGO", c_, adOpenStatic, adLockReadOnly);
  EXPECT_EQ(rs.RecordCount(), 3);
  struct Esperado { const char* nombre; long tipo; long tamanio; };
  // ADO type numbers: 3 adInteger, 200 adVarChar, 6 adCurrency, 11 adBoolean. The size is in
  // characters for text and in bytes for the rest.
  const Esperado e[] = {{"ID", 3, 4}, {"CODIGO", 200, 6}, {"DESCRIP", 200, 30}, {"PRECIO", 6, 8}, {"ACTIVO", 11, 2}};
  ASSERT_EQ(rs.GetFields().Count(), 5);
  for (long i = 0; i < 5; ++i) {
    SCOPED_TRACE(e[i].nombre);
    EXPECT_EQ(rs(i).Name(), e[i].nombre);
    EXPECT_EQ(rs(i).Type(), e[i].tipo);
    EXPECT_EQ(rs(i).DefinedSize(), e[i].tamanio);
  }
  EXPECT_EQ(rs("CODIGO").Value().str(), "A1");
  EXPECT_EQ(rs("PRECIO").Value().Tipo(), VarTipo::Currency);
  // Money counts ten-thousandths: 12.5 is 125000 here, and the 0.0125 of the next row is 125.
  EXPECT_EQ(rs("PRECIO").Value().ToMoney(), Money::Raw(125000));
  EXPECT_EQ(rs("ACTIVO").Value().Tipo(), VarTipo::Boolean);
  EXPECT_TRUE(rs("ACTIVO").Value().ToBool());
  rs.MoveNext();
  EXPECT_EQ(rs("PRECIO").Value().ToMoney(), Money::Raw(125));
  EXPECT_FALSE(rs("ACTIVO").Value().ToBool());
  rs.MoveNext();
  EXPECT_TRUE(rs("DESCRIP").Value().IsNull());
  EXPECT_TRUE(rs("PRECIO").Value().IsNull());
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  // MoveFirst has to work from Eof, where the last MoveNext left the cursor.
  rs.MoveFirst();
  EXPECT_EQ(rs("CODIGO").Value().str(), "A1");
}

TEST_P(Conformidad, AddNewInsertsAndReadsBackTheIdentity) {
  // The false condition loads no rows but still describes the columns AddNew needs.
  Recordset rs = Editable("SELECT * FROM K_CONF WHERE 1 = 0");
  Fecha alta = Fecha::Crear(2024, 3, 1, 10, 30, 15);
  rs.AddNew();
  rs("CODIGO") = Variant("N1");
  rs("DESCRIP") = Variant("Arandela ñ");
  rs("PRECIO") = Variant(Money::Raw(99999));
  rs("ALTA") = Variant(alta);
  rs("ACTIVO") = Variant(true);
  rs.Update();
  // ID was never assigned here: Update has to bring the engine's number into the current row.
  Variant id = rs("ID").Value();
  ASSERT_FALSE(id.IsNull());
  EXPECT_GT(id.ToLong(), 3);
  rs.Close();

  Recordset l = c_.Execute("SELECT ID, DESCRIP, PRECIO, ALTA, ACTIVO FROM K_CONF WHERE CODIGO = 'N1'");
  ASSERT_FALSE(l.Eof());
  EXPECT_EQ(l("ID").Value().ToLong(), id.ToLong());
  EXPECT_EQ(l("DESCRIP").Value().str(), "Arandela ñ");
  EXPECT_EQ(l("PRECIO").Value().ToMoney(), Money::Raw(99999));
  ASSERT_EQ(l("ALTA").Value().Tipo(), VarTipo::Date);
  EXPECT_EQ(l("ALTA").Value().ToDate(), alta);
  EXPECT_TRUE(l("ACTIVO").Value().ToBool());
}

TEST_P(Conformidad, UpdateAndDeleteGoByThePrimaryKey) {
  Recordset rs = Editable("SELECT ID, CODIGO, DESCRIP FROM K_CONF WHERE CODIGO = 'A2'");
  ASSERT_FALSE(rs.Eof());
  rs("DESCRIP") = Variant("Tuerca M6");
  rs.Update();
  EXPECT_EQ(Contar("DESCRIP = 'Tuerca M6'"), 1);
  EXPECT_EQ(Contar("DESCRIP = 'Tornillo'"), 1) << "only the edited row changes";
  rs.Delete();
  EXPECT_EQ(Contar(), 2);
  EXPECT_EQ(Contar("CODIGO = 'A2'"), 0);
}

TEST_P(Conformidad, DuplicateKeyLeavesTheProviderErrorInErrors) {
  EXPECT_THROW(c_.Execute("INSERT INTO K_CONF (CODIGO) VALUES ('A1')"), Error);
  ASSERT_GE(c_.GetErrors().Count(), 1);
  const ErrorADO& e = c_.GetErrors()[0];
  EXPECT_EQ(e.SQLState, GetParam().estadoDuplicado) << e.Description;
  EXPECT_EQ(e.NativeError, GetParam().nativoDuplicado) << e.Description;
  EXPECT_EQ(e.Number, GetParam().numeroDuplicado);
  EXPECT_FALSE(e.Description.empty());
  // The refused insert leaves the three starting rows as they were.
  EXPECT_EQ(Contar(), 3);
}

TEST_P(Conformidad, TransactionsCommitAndRollBack) {
  c_.BeginTrans();
  c_.Execute("INSERT INTO K_CONF (CODIGO) VALUES ('T1')");
  c_.RollbackTrans();
  EXPECT_EQ(Contar("CODIGO = 'T1'"), 0);
  c_.BeginTrans();
  c_.Execute("INSERT INTO K_CONF (CODIGO) VALUES ('T2')");
  c_.CommitTrans();
  EXPECT_EQ(Contar("CODIGO = 'T2'"), 1);
}

TEST_P(Conformidad, ExecuteReportsRowsAffected) {
  // No command reports -5, so a count that was never written would show.
  long n = -5;
  c_.Execute("UPDATE K_CONF SET ACTIVO = 1", &n);
  EXPECT_EQ(n, 3);
  c_.Execute("DELETE FROM K_CONF WHERE CODIGO = 'ZZ'", &n);
  EXPECT_EQ(n, 0);
}

TEST_P(Conformidad, OpenSchemaListsTheTableAndItsColumns) {
  // The restrictions go by position: catalog, schema, table name. The empty ones do not filter.
  Recordset t = c_.OpenSchema(adSchemaTables, {Variant(), Variant(), Variant("K_CONF")});
  ASSERT_FALSE(t.Eof());
  EXPECT_EQ(t("TABLE_TYPE").Value().str(), "TABLE");
  Recordset k = c_.OpenSchema(adSchemaColumns, {Variant(), Variant(), Variant("K_CONF")});
  std::vector<std::string> nombres;
  for (; !k.Eof(); k.MoveNext()) {
    nombres.push_back(k("COLUMN_NAME").Value().str());
    if (nombres.back() == "CODIGO") {
      EXPECT_EQ(k("DATA_TYPE").Value().ToLong(), 200);
      EXPECT_EQ(k("CHARACTER_MAXIMUM_LENGTH").Value().ToLong(), 6);
      EXPECT_FALSE(k("IS_NULLABLE").Value().ToBool());
    }
  }
  // Comparing the whole vector also checks the number of columns and their order.
  EXPECT_EQ(nombres, (std::vector<std::string>{"ID", "CODIGO", "DESCRIP", "PRECIO", "ALTA", "ACTIVO"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Conformidad, ::testing::ValuesIn(kMotores),
                         [](const ::testing::TestParamInfo<Motor>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace kes::ado
