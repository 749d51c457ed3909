// Connection, record set and errors on a database built from db/.
#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/ado/cadena.h"
#include "common/ado/funciones.h"
#include "tests/common/ado/base_prueba.h"
#include "tests/support/otro_puesto.h"

using namespace kes;
using namespace kes::ado;

namespace {

// Fixture that opens a connection on a test database for each test. gtest builds a fresh object
// per test, and members are destroyed in reverse order, so cn goes away before the base it was
// opened from; keep base declared first. TearDown runs while both still exist and clears the
// failures planned through inyector, which are set by free functions, not held in the fixture, and
// could otherwise reach a later test.
class Ado : public ::testing::Test {
 protected:
  void TearDown() override { inyector::Limpiar(); }
  test::BasePrueba base;
  Connection cn = base.Abrir();
};

TEST_F(Ado, TopConNolockEncuentraLaClaveSinDistinguirMayusculas) {
  Recordset rs;
  // TOP and with(nolock) are not SQLite syntax, so this passes only because the statement is
  // rewritten before it runs. The key is stored as THEME and asked for as theme, so the match must
  // ignore case.
  rs.Open("SELECT TOP 1 * FROM TA_CONFIGURACION with(nolock) WHERE CLAVE='theme'", cn);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs("clave").Value().str(), "THEME");
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(Ado, TextoComoLaIntercalacionDeSqlServer) {
  // The rules covered here: trailing blanks do not count in = or in the value given to LIKE, case
  // is ignored for accented letters too, but an accent makes a different letter (arbol is not
  // árbol), and Ñ sorts between N and O. LIKE also takes the [a-c] and [^a] sets, which SQLite's
  // own LIKE lacks.
  struct {
    const char* expr;
    bool esperado;
  } casos[] = {{"'ABC' = 'abc  '", true},      {"'ÁRBOL' = 'árbol'", true}, {"'ÑANDÚ' = 'ñandú'", true},
               {"'arbol' = 'árbol'", false},   {"'abc' LIKE 'AB%'", true},  {"'ñu   ' LIKE 'Ñ_'", true},
               {"'abc' LIKE 'a[a-c]c'", true}, {"'abc' LIKE '[^a]%'", false}, {"'N' < 'Ñ' AND 'Ñ' < 'O'", true},
               {"LTRIM(RTRIM('  12 ')) = '12'", true}};
  for (auto& c : casos) {
    Recordset rs = cn.Execute(std::string("SELECT CASE WHEN ") + c.expr + " THEN 1 ELSE 0 END AS r");
    EXPECT_EQ(rs(0L).Value().ToLong(), c.esperado ? 1 : 0) << c.expr;
  }
  // ORDER BY and GROUP BY on a text column.
  cn.Execute("CREATE TABLE T_ORDEN (Nombre VARCHAR(20) COLLATE NOCASE)");
  // The statements are separated by line breaks alone, without semicolons. 'nube' and 'NUBE  ' are
  // equal under the collation, so four rows give three groups: the first has a count of 2, then
  // Ñandú, then oso.
  cn.Execute("INSERT INTO T_ORDEN VALUES ('oso')\nINSERT INTO T_ORDEN VALUES ('Ñandú')\nINSERT INTO T_ORDEN VALUES ('nube')\n"
             "INSERT INTO T_ORDEN VALUES ('NUBE  ')");
  Recordset rs = cn.Execute("SELECT Nombre, COUNT(*) AS n FROM T_ORDEN GROUP BY Nombre ORDER BY Nombre");
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs("n").Value().ToLong(), 2);
  rs.MoveNext();
  EXPECT_EQ(rs("Nombre").Value().str(), "Ñandú");
  rs.MoveNext();
  EXPECT_EQ(rs("Nombre").Value().str(), "oso");
}

TEST_F(Ado, LoteConClaveDuplicadaDeja2627YNadaGuardado) {
  long antes = cn.Execute("SELECT COUNT(*) FROM TA_CONFIGURACION")(0L).Value().ToLong();
  // Lone carriage returns separate the statements of this batch. The first insert is valid and the
  // second repeats an existing key in another case, so the failure comes when the transaction
  // already holds a new row.
  std::string lote = "BEGIN TRANSACTION \r\r"
                     "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NUEVA', 'x')\r"
                     "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'theme', 'x')\r";
  EXPECT_EQ(test::NumeroError([&] { cn.Execute(lote); }), hr::Integridad);
  ASSERT_GE(cn.GetErrors().Count(), 1);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 2627);
  EXPECT_EQ(cn.GetErrors()[0].SQLState, "23000");
  // The failed batch leaves its transaction open, so the caller has to end it. This rollback is
  // what takes NUEVA out again and brings the count back to the value in antes.
  cn.Execute("ROLLBACK TRANSACTION");
  EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM TA_CONFIGURACION")(0L).Value().ToLong(), antes);
}

TEST_F(Ado, TiposYTamaniosDeclarados) {
  Recordset rs;
  rs.Open("SELECT * FROM V_TA_Cajas", cn);
  // Field names are looked up without regard to case: IDCAJAS here and IdCajas on the next line
  // reach the same column.
  EXPECT_EQ(rs("IDCAJAS").Type(), 200);
  EXPECT_EQ(rs("IdCajas").DefinedSize(), 4);
  EXPECT_EQ(rs("Confidencial").Type(), 11);
  rs.Close();
  rs.Open("SELECT * FROM TA_COTIZACION", cn);
  EXPECT_EQ(rs("Moneda1").Type(), 6);
  EXPECT_EQ(rs("FECHA_HORA").Type(), 135);
  // Declared type against ADO type number and size. For sized texts the size is the declared
  // length in characters, so NCHAR(3) gives 3 and not 6 bytes; for the other types it is fixed,
  // whatever the value stored. NTEXT reports half of TEXT, rounded down: 2147483647 / 2 =
  // 1073741823.
  struct {
    const char* decl;
    int tipo;
    long tam;
  } casos[] = {{"VARCHAR(4)", 200, 4}, {"MONEY", 6, 8},      {"INT", 3, 4},         {"SMALLINT", 2, 2},
               {"BIT", 11, 2},         {"DATETIME", 135, 16}, {"FLOAT", 5, 8},      {"REAL", 4, 4},
               {"DECIMAL(18,2)", 131, 19}, {"CHAR(8)", 129, 8}, {"NCHAR(3)", 130, 3}, {"NVARCHAR(50)", 202, 50},
               {"TEXT", 201, 2147483647},  {"NTEXT", 203, 1073741823}};
  for (auto& c : casos) {
    TipoADO t = TipoDesdeDeclarado(c.decl);
    EXPECT_EQ(t.tipo, c.tipo) << c.decl;
    EXPECT_EQ(t.tamanio, c.tam) << c.decl;
  }
}

TEST_F(Ado, ValoresTipados) {
  // The date text is read day first, so 05/01/2024 is 5 January, as the comparison with
  // Crear(2024, 1, 5) confirms. moneda3 is left out on purpose, to be read back as Null.
  cn.Execute("INSERT INTO TA_COTIZACION (FECHA_HORA, Moneda1, moneda2) VALUES ('05/01/2024', 1, 1234.5678)");
  Recordset rs;
  rs.Open("SELECT * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA = '05/01/2024'", cn);
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs("moneda2").Value().Tipo(), VarTipo::Currency);
  // Money holds ten-thousandths in an integer, so 1234.5678 is raw 12345678 and the comparison is
  // exact, with no floating-point rounding.
  EXPECT_EQ(rs("moneda2").Value().ToMoney(), Money::Raw(12345678));
  EXPECT_EQ(rs("FECHA_HORA").Value().ToDate(), Fecha::Crear(2024, 1, 5));
  EXPECT_TRUE(rs("moneda3").Value().IsNull());
  Recordset b = cn.Execute("SELECT Confidencial FROM V_TA_Cajas");
  // Reading a cell needs a current row, so the type is checked only if the view has rows; with an
  // empty view this part checks nothing.
  if (!b.Eof()) {
    EXPECT_EQ(b(0L).Value().Tipo(), VarTipo::Boolean);
  }
  Recordset f = cn.Execute("select  getDate() as fecha");
  EXPECT_EQ(f("fecha").Value().Tipo(), VarTipo::Date);
}

TEST_F(Ado, GetdateLeeElRelojInstalado) {
  // The clock is installed by a free function and outlives the record set and the connection.
  // TearDown makes no call to remove it, so the test has to do it itself, or later reads of
  // getDate() would keep giving this fixed time.
  SetRelojServidor([] { return Fecha::Crear(2021, 6, 30, 23, 59, 0); });
  Recordset f = cn.Execute("select  getDate() as fecha");
  EXPECT_EQ(f("fecha").Value().ToDate(), Fecha::Crear(2021, 6, 30, 23, 59, 0));
  f.Close();
  // An empty function removes the clock. The result tells whether there was one to remove: true
  // here, and false when the call is repeated at the end.
  EXPECT_TRUE(SetRelojServidor({}));
  Recordset g = cn.Execute("select  getDate() as fecha");
  EXPECT_NE(g("fecha").Value().ToDate(), Fecha::Crear(2021, 6, 30, 23, 59, 0));
  EXPECT_FALSE(SetRelojServidor({}));
}

TEST_F(Ado, FuncionesDeSqlServer) {
  // Cases where SQL Server's rules are easy to get wrong. LEN skips trailing blanks; a month added
  // to 31 January stops at the last day, 29 February 2024; DATEDIFF counts boundaries crossed, so
  // one day across New Year is a whole year, while 1 January to 1 March is 31 + 29 = 60 days. 125
  // / 60 is integer division, giving 2, and the remainder is 5.
  struct {
    const char* expr;
    const char* esperado;
  } casos[] = {{"LEN('abc  ')", "3"},
               {"LEFT('abcdef', 2) + RIGHT('abcdef', 2)", "abef"},
               {"SUBSTRING('abcdef', 2, 3)", "bcd"},
               {"CHARINDEX('C', 'abcabc')", "3"},
               {"ISNULL(NULL, 'x')", "x"},
               {"CONVERT(varchar(10), CONVERT(datetime, '05/01/2024', 103), 103)", "05/01/2024"},
               {"CONVERT(varchar, DATEADD(month, 1, '2024-01-31'), 112)", "20240229"},
               {"DATEDIFF(day, '2024-01-01', '2024-03-01')", "60"},
               {"DATEDIFF(year, '2023-12-31', '2024-01-01')", "1"},
               {"CONVERT(nvarchar, 125 / 60) + ':' + CONVERT(nvarchar, CONVERT(int, 125) % 60)", "2:5"},
               {"UPPER('ñandú')", "ÑANDÚ"},
               {"REPLICATE('0', 3) + SPACE(1)", "000 "}};
  for (auto& c : casos) {
    Recordset rs = cn.Execute(std::string("SELECT ") + c.expr + " AS r");
    EXPECT_EQ(rs(0L).Value().Texto(), c.esperado) << c.expr;
  }
}

TEST_F(Ado, AltaModificacionYBajaPorRecordset) {
  Recordset rs;
  rs.Open("SELECT * FROM V_TA_Cajas with(nolock) WHERE IdCajas = '  99'", cn, adOpenDynamic, adLockOptimistic);
  EXPECT_TRUE(rs.Eof());
  // The query found no row, so the new one is added to an empty set. After Update it counts as a
  // row of the set and is the current one, which is why its default can be read without opening
  // the set again.
  rs.AddNew();
  EXPECT_EQ(rs.EditMode(), adEditAdd);
  rs("IdCajas") = "  99";
  rs("Descripcion") = "Caja de prueba";
  rs.Update();
  EXPECT_EQ(rs.EditMode(), adEditNone);
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs("Confidencial").Value().Tipo(), VarTipo::Boolean);  // the default, read back
  rs.Close();

  rs.Open("SELECT * FROM V_TA_Cajas WHERE IdCajas = '  99'", cn, adOpenDynamic, adLockOptimistic);
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs("descripcion").Value().str(), "Caja de prueba");
  // Assigning to a field of the current row starts the edit; no separate call is needed. Both
  // assignments stay pending until Update, and the result is then read through another record set,
  // so that the check sees what was stored and not the edited copy.
  rs("Descripcion") = "Otra";
  rs("Confidencial") = true;
  EXPECT_EQ(rs.EditMode(), adEditInProgress);
  rs.Update();
  rs.Close();
  Recordset v = cn.Execute("SELECT Descripcion, Confidencial FROM V_TA_Cajas WHERE IdCajas = '  99'");
  EXPECT_EQ(v(0L).Value().str(), "Otra");
  EXPECT_EQ(v(1L).Value().ToBool(), true);

  rs.Open("SELECT * FROM V_TA_Cajas WHERE IdCajas = '  99'", cn, adOpenDynamic, adLockOptimistic);
  rs.Delete();
  // Delete does not move to another row. The position stays on the deleted one, where reading a
  // field raises BofEof, until MoveNext leaves it; as it was the only row, that move ends at Eof.
  EXPECT_EQ(test::NumeroError([&] { (void)rs("Descripcion").Value(); }), err::BofEof);
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  rs.Close();
  EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM V_TA_Cajas WHERE IdCajas = '  99'")(0L).Value().ToLong(), 0);
}

TEST_F(Ado, ValorDemasiadoLargoSeRechazaSinEscribir) {
  Recordset rs;
  rs.Open("SELECT * FROM V_TA_Cajas", cn, adOpenDynamic, adLockOptimistic);
  ASSERT_FALSE(rs.Eof());
  // Kept before the edit, to be compared after CancelUpdate. The column is declared with 4
  // characters, so the five of 12345 cannot fit.
  Variant original = rs("IdCajas").Value();
  rs("IdCajas") = "12345";
  // The assignment itself is accepted and the size is checked in Update. The refusal does not drop
  // the edit: it is still pending, and the caller must correct or cancel it.
  EXPECT_EQ(test::NumeroError([&] { rs.Update(); }), hr::Desborde);
  ASSERT_EQ(cn.GetErrors().Count(), 1);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 8152);
  EXPECT_EQ(cn.GetErrors()[0].SQLState, "22001");
  // A pending edit keeps the record set from closing until it is cancelled.
  EXPECT_EQ(test::NumeroError([&] { rs.Close(); }), err::NotAllowed);
  rs.CancelUpdate();
  EXPECT_EQ(rs("IdCajas").Value().str(), original.str());
  rs.Close();
  EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM V_TA_Cajas WHERE IdCajas = '12345'")(0L).Value().ToLong(), 0);
  // Plain statements are refused too.
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("INSERT INTO V_TA_Cajas (IdCajas) VALUES ('12345')"); }), hr::Desborde);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 8152);
}

TEST_F(Ado, NavegacionYCuentas) {
  cn.Execute("CREATE TABLE T_NAV (Id INT PRIMARY KEY, Nombre VARCHAR(10) COLLATE NOCASE, NOMBRE2 VARCHAR(10))");
  cn.Execute("INSERT INTO T_NAV VALUES (1,'a','x')\nINSERT INTO T_NAV VALUES (2,'b','y')\nINSERT INTO T_NAV VALUES (3,'c','z')");
  // The cursor type makes no difference to these operations: even a forward-only set knows its
  // count and can move back.
  for (long cursor : {adOpenForwardOnly, adOpenKeyset, adOpenDynamic, adOpenStatic}) {
    Recordset rs;
    // The alias gives the third column the same name as the second except for case. Access by name
    // must take the first, so the expected value is a and not x.
    rs.Open("SELECT Id, Nombre, Nombre2 AS NOMBRE FROM T_NAV ORDER BY Id", cn, cursor);
    EXPECT_EQ(rs.RecordCount(), 3) << cursor;
    EXPECT_EQ(rs("nombre").Value().str(), "a");  // the first of duplicate names
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs(0L).Value().ToLong(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // The first MoveNext after the last row is allowed and lands on Eof; a second one from there
    // raises. MoveLast, MoveNext and this call therefore have to stay in this order.
    EXPECT_EQ(test::NumeroError([&] { rs.MoveNext(); }), err::BofEof);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    rs.MoveFirst();
    auto filas = rs.GetRows();
    ASSERT_EQ(filas.size(), 3u);
    // GetRows is indexed by column first and row second: [1][2] is Nombre in the third row, c.
    // With three columns and three rows the size alone would not show a swap of the two. The call
    // also leaves the set at Eof.
    EXPECT_EQ(filas[1][2].str(), "c");
    EXPECT_TRUE(rs.Eof());
  }
  Recordset vacio = cn.Execute("SELECT * FROM T_NAV WHERE Id = 9");
  EXPECT_TRUE(vacio.Bof() && vacio.Eof());
  EXPECT_EQ(vacio.RecordCount(), 0);
  EXPECT_EQ(test::NumeroError([&] { (void)vacio.GetFields().Item("NoExiste"); }), err::ItemNotFound);
  // Read-only record sets refuse edits.
  Recordset ro;
  // Open without cursor and lock arguments gives a read-only set. The refusal comes when the field
  // is assigned, before any Update.
  ro.Open("SELECT * FROM T_NAV", cn);
  EXPECT_EQ(test::NumeroError([&] { ro("Nombre") = "q"; }), errado::NoActualizable);
}

TEST_F(Ado, ErroresDeEstado) {
  Recordset rs;
  EXPECT_EQ(test::NumeroError([&] { rs.Close(); }), err::ObjectClosed);
  // The order matters from here on: cn must still be open for this error, then closed for the next
  // three, and the Open without arguments works because the connection keeps the string it was
  // first opened with.
  EXPECT_EQ(test::NumeroError([&] { cn.Open(base.Cadena()); }), err::ObjectOpen);
  cn.Close();
  EXPECT_EQ(test::NumeroError([&] { cn.Close(); }), err::ObjectClosed);
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("SELECT 1"); }), err::ConnectionUnusable);
  EXPECT_EQ(test::NumeroError([&] { rs.Open("SELECT 1", cn); }), err::ConnectionUnusable);
  cn.Open();  // the same connection string again
  EXPECT_EQ(cn.State(), adStateOpen);
  // A statement SQLite rejects: the error shows the original and the rewritten text.
  try {
    cn.Execute("SELECT TOP 10 PERCENT * FROM TA_CONFIGURACION");
    // FAIL() returns from the test, so a statement that is unexpectedly accepted is reported here
    // and the checks that follow are not run.
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, hr::ErroresEnComando);
    EXPECT_NE(e.Description.find("Sentencia original: SELECT TOP 10 PERCENT"), std::string::npos);
    EXPECT_NE(e.Description.find("Sentencia reescrita:"), std::string::npos);
  }
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("SELECT * FROM NO_EXISTE"); }), hr::NoExisteTabla);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 208);
}

TEST_F(Ado, Transacciones) {
  cn.BeginTrans();
  cn.Execute("UPDATE TA_CONFIGURACION SET Valor = 'cambiado' WHERE Clave = 'THEME'");
  cn.RollbackTrans();
  EXPECT_NE(cn.Execute("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'THEME'")(0L).Value().str(), "cambiado");
  cn.BeginTrans();
  long n = 0;
  // The second argument receives the number of rows changed. It is 1 although the key is written
  // in another case, so WHERE in an UPDATE follows the same text rules as in a SELECT.
  cn.Execute("UPDATE TA_CONFIGURACION SET Valor = 'cambiado' WHERE Clave = 'theme'", &n);
  EXPECT_EQ(n, 1);
  cn.CommitTrans();
  EXPECT_EQ(cn.Execute("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'THEME'")(0L).Value().str(), "cambiado");
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("COMMIT TRANSACTION"); }), hr::ErroresEnComando);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 3902);
}

// A COMMIT that another workstation's read holds past the time-out: the guard raises, the
// transaction is really over, and what the connection writes next lands in the file.
TEST_F(Ado, RefusedCommitLeavesNoTransactionOpen) {
  test::OtroPuesto otro(base.Carpeta().Archivo("prueba.db"));
  // Keeps the wait short: the commits below are meant to run out of time while the other side
  // holds its read.
  cn.SetCommandTimeout(1);
  auto valor = [&](const char* clave) {
    Recordset rs = cn.Execute(std::string("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = '") + clave + "'");
    return rs(0L).Value().ToLong();
  };
  // The held read does not stop the inserts below, only the commit, which needs the readers gone
  // to write to the file. That is why the error is expected from Confirmar and CommitTrans and not
  // from Execute.
  ASSERT_EQ(otro.RetenerLectura(), SQLITE_OK);
  {
    Transaccion t(cn);
    cn.Execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('RECHAZADA', '1')");
    EXPECT_EQ(test::NumeroError([&] { t.Confirmar(); }), hr::TiempoAgotado);
    // After the refusal the guard is no longer active and the level is 0, so its destructor has
    // nothing left to undo at the end of the block.
    EXPECT_FALSE(t.Activa());
    EXPECT_EQ(cn.NivelTransaccion(), 0);
  }
  EXPECT_EQ(valor("RECHAZADA"), 0);
  // The same through CommitTrans.
  cn.BeginTrans();
  cn.Execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('RECHAZADA', '2')");
  EXPECT_EQ(test::NumeroError([&] { cn.CommitTrans(); }), hr::TiempoAgotado);
  EXPECT_EQ(cn.NivelTransaccion(), 0);
  // The reader has to let go before the next block, or its commit would time out like the two
  // before.
  ASSERT_EQ(otro.Soltar(), SQLITE_OK);

  {
    Transaccion t(cn);
    cn.Execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('DESPUES', '1')");
    t.Confirmar();
  }
  cn.Execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('SUELTA', '1')");
  // Closing and opening again makes the counts come from the file. If a refused commit had left a
  // transaction open, DESPUES and SUELTA would be visible on the old connection but lost on
  // closing it.
  cn.Close();
  cn.Open();
  EXPECT_EQ(valor("RECHAZADA"), 0);
  EXPECT_EQ(valor("DESPUES"), 1);
  EXPECT_EQ(valor("SUELTA"), 1);
}

// A guard whose transaction the engine ended on its own (RAISE(ROLLBACK)) ends quietly.
TEST_F(Ado, GuardOfATransactionTheEngineEndedEndsQuietly) {
  cn.Execute("CREATE TABLE T_R (n INT)");
  // RAISE(ROLLBACK) undoes the whole transaction and not just the failing insert, so the engine
  // ends it without the guards taking part.
  cn.Execute("CREATE TRIGGER T_R_NO BEFORE INSERT ON T_R WHEN NEW.n = 2 BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
  {
    Transaccion t(cn);
    cn.Execute("INSERT INTO T_R VALUES (1)");
    // A nested guard, so that two of them are alive when the transaction disappears. They are
    // destroyed in reverse order, interna first, both with the level already at 0, and neither may
    // raise or roll back again.
    Transaccion interna(cn);
    EXPECT_NE(test::NumeroError([&] { cn.Execute("INSERT INTO T_R VALUES (2)"); }), 0);
    EXPECT_EQ(cn.NivelTransaccion(), 0);
  }
  cn.Execute("INSERT INTO T_R VALUES (3)");
  // Row 1 went with the engine's rollback and row 2 was never stored, so the single row is the 3
  // inserted after the guards ended.
  EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM T_R")(0L).Value().ToLong(), 1);
}

TEST_F(Ado, EsquemaDeTablasYColumnas) {
  Recordset t = cn.OpenSchema(adSchemaTables);
  bool hallada = false;
  while (!t.Eof()) {
    if (CompararTexto(t("TABLE_NAME").Value().str(), "ta_usuarios") == 0) hallada = true;
    t.MoveNext();
  }
  EXPECT_TRUE(hallada);
  // The restrictions go by position: catalog, schema, table and column. An empty Variant leaves
  // its position unfiltered, and the table name matches in any case. The comparison below also
  // fixes the order of the columns.
  Recordset c = cn.OpenSchema(adSchemaColumns, {Variant("prueba"), Variant(), Variant("ta_configuracion"), Variant()});
  std::vector<std::string> cols;
  while (!c.Eof()) {
    cols.push_back(c("COLUMN_NAME").Value().str());
    c.MoveNext();
  }
  EXPECT_EQ(cols, (std::vector<std::string>{"Grupo", "Clave", "Valor", "ValorAux", "PoliticaNegocio"}));
}

// The columns are read again after any schema change, this connection's or another's, and a
// table that another connection drops is gone from the list.
TEST_F(Ado, EsquemaSigueLosCambiosDeOtraConexion) {
  auto columnas = [&](const char* tabla) {
    std::vector<std::string> r;
    for (Recordset c = cn.OpenSchema(adSchemaColumns, {Variant("prueba"), Variant(), Variant(tabla), Variant()});
         !c.Eof(); c.MoveNext())
      r.push_back(c("COLUMN_NAME").Value().str());
    return r;
  };
  cn.Execute("CREATE TABLE T_ESQ (a INT, b VARCHAR(4))");
  EXPECT_EQ(columnas("t_esq"), (std::vector<std::string>{"a", "b"}));
  // Nothing changed since the call before, so this repeat must give the same list. It comes before
  // the other connection's ALTER, so that cn has already read the columns once when they change
  // behind its back.
  EXPECT_EQ(columnas("t_esq"), (std::vector<std::string>{"a", "b"}));
  Connection otra = base.Abrir();
  otra.Execute("ALTER TABLE T_ESQ ADD c MONEY");
  EXPECT_EQ(columnas("t_esq"), (std::vector<std::string>{"a", "b", "c"}));
  cn.Execute("ALTER TABLE T_ESQ ADD d INT");
  EXPECT_EQ(columnas("T_ESQ"), (std::vector<std::string>{"a", "b", "c", "d"}));
  otra.Execute("DROP TABLE T_ESQ");
  EXPECT_TRUE(columnas("t_esq").empty());
  otra.Close();
}

TEST_F(Ado, InyectorDeFallos) {
  inyector::FallarProxima({err::EFail, 11, "08S01", "General network error."});
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("SELECT 1"); }), err::EFail);
  ASSERT_EQ(cn.GetErrors().Count(), 1);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 11);
  cn.Execute("SELECT 1");  // only the next call failed

  // Plans the failure by position among the calls: Execute is the first and passes, and the record
  // set's Open is the second and fails, so both kinds of call advance the same counter.
  inyector::FallarLlamada(2, {err::ConnectionUnusable, 0, "08003", "cerrada"});
  cn.Execute("SELECT 1");
  Recordset rs;
  EXPECT_EQ(test::NumeroError([&] { rs.Open("SELECT 1", cn); }), err::ConnectionUnusable);
  EXPECT_EQ(cn.GetErrors().Count(), 1);

  // Planned on the statements that contain a text: the others do not count.
  inyector::FallarSentencia(2, "insert into t_cuenta", {err::EFail, 11, "08S01", "General network error."});
  cn.Execute("CREATE TABLE T_CUENTA (n INT)");
  cn.Execute("INSERT INTO T_CUENTA VALUES (1)");
  cn.Execute("SELECT 1");
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("INSERT INTO T_CUENTA VALUES (2)"); }), err::EFail);
  cn.Execute("INSERT INTO T_CUENTA VALUES (3)");
  EXPECT_EQ(cn.Execute("SELECT COUNT(*) FROM T_CUENTA")(0L).Value().ToLong(), 2);

  // Planned while the connection is still open, since only openings count: the next two Open calls
  // fail and the third succeeds on the same object.
  inyector::FallarAperturas(2);
  cn.Close();
  EXPECT_EQ(test::NumeroError([&] { cn.Open(); }), err::EFail);
  EXPECT_EQ(test::NumeroError([&] { cn.Open(); }), err::EFail);
  cn.Open();
  EXPECT_EQ(cn.State(), adStateOpen);
}

// Statements that differ only in their values share one prepared form: each still reads and
// writes its own values, of the types the literals have, and the result columns keep their names.
TEST_F(Ado, LiteralesComoParametrosSinCambiarElSentido) {
  // Libre has no declared type, so SQLite stores what it is given, 1 as an integer and '2' as a
  // text. That makes it show any change of type when a literal is passed as a parameter.
  cn.Execute("CREATE TABLE VALORES (Id INT PRIMARY KEY, Texto VARCHAR(20), Numero FLOAT, Libre)");
  cn.Execute("INSERT INTO VALORES (Id, Texto, Numero, Libre) VALUES (1, 'uno', 1.5, 1), (2, 'O''Brien', 2, '2')");
  // Besides plain values, these cover forms that are easy to misread when literals are taken out:
  // a doubled quote, an exponent (15e-1 is 1.5), a quoted text inside a comment, which is no value
  // at all, and a blob literal, whose X belongs to the quotes after it.
  struct {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT Texto FROM VALORES WHERE Id = 1", "uno"},
      {"SELECT Texto FROM VALORES WHERE Id = 2", "O'Brien"},
      {"SELECT Id FROM VALORES WHERE Texto = 'O''Brien'", "2"},
      {"SELECT Id FROM VALORES WHERE Numero = 1.5", "1"},
      {"SELECT Id FROM VALORES WHERE Numero = 15e-1", "1"},
      {"SELECT Id FROM VALORES WHERE Libre = 1", "1"},
      {"SELECT Id FROM VALORES WHERE Libre = '2'", "2"},
      {"SELECT COUNT(*) FROM VALORES WHERE Libre = 2", "1"},
      {"SELECT COUNT(*) FROM VALORES WHERE 2 = Libre", "1"},  // left as a literal: the same
      {"SELECT typeof(Libre) FROM VALORES WHERE Id = 2", "text"},
      {"SELECT Id FROM VALORES WHERE Texto = 'uno' -- 'dos'", "1"},
      {"SELECT Id FROM VALORES WHERE Numero >= 1.75 AND Texto <> 'x'", "2"},
      {"SELECT Id FROM VALORES WHERE Id = 1 AND X'01' = X'01'", "1"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.sql);
    Recordset rs = cn.Execute(c.sql);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(0L).Value().ToText(), c.esperado);
  }
  // This update and the next have the same shape but different value types, 7.25 and 8. The typeof
  // checks below expect real and integer, so the second must not inherit the type used for the
  // first.
  cn.Execute("UPDATE VALORES SET Libre = 7.25, Texto = 'siete' WHERE Id = 1");
  cn.Execute("UPDATE VALORES SET Libre = 8, Texto = 'ocho' WHERE Id = 2");
  Recordset rs = cn.Execute("SELECT typeof(Libre), Libre, Texto, Id = 1 FROM VALORES WHERE Id >= 1 ORDER BY Id");
  // An unnamed result column takes its name from the text of the expression, so the 1 must still
  // appear there and not a parameter mark.
  EXPECT_EQ(rs(3L).Name(), "Id = 1");
  EXPECT_EQ(rs(0L).Value().ToText(), "real");
  EXPECT_EQ(rs(1L).Value().ToDouble(), 7.25);
  EXPECT_EQ(rs(2L).Value().ToText(), "siete");
  rs.MoveNext();
  EXPECT_EQ(rs(0L).Value().ToText(), "integer");
  EXPECT_EQ(rs(2L).Value().ToText(), "ocho");
}

TEST(CadenaDeConexion, Formas) {
  // Server=sqlite names no folder, and the file is then expected inside this temporary one, so
  // carpeta must exist when the path is asked for.
  test::CarpetaTemporal carpeta;
  auto sql = CadenaConexion::Parse("PROVIDER=SQLOLEDB;Server=sqlite;Database =Empresa;UId=ana;Pwd=x;");
  EXPECT_EQ(sql.QueMotor(), CadenaConexion::Motor::Embebido);
  EXPECT_EQ(sql.Base(), "Empresa");
  EXPECT_EQ(sql.Usuario(), "ana");
  EXPECT_EQ(sql.ArchivoEmbebido(), carpeta.Archivo("Empresa.db"));
  // A folder may follow the server name after a colon. Blanks around keys and values are dropped,
  // so the path is /datos/estad/Est.db with no blank before the slash.
  auto otra = CadenaConexion::Parse("Provider=SQLOLEDB;SERVER = SQLite:/datos/estad ;DATABASE=Est");
  EXPECT_EQ(otra.ArchivoEmbebido(), "/datos/estad/Est.db");
  auto ora = CadenaConexion::Parse("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=u;Password=p;");
  EXPECT_EQ(ora.QueMotor(), CadenaConexion::Motor::Externo);
  // For this provider and for Access the base comes from Data Source and not from Database.
  EXPECT_EQ(ora.Base(), "ORCL");
  auto acc = CadenaConexion::Parse("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =C:\\x\\b.mdb;User Id=a;Password=;");
  EXPECT_EQ(acc.QueMotor(), CadenaConexion::Motor::Access);
  EXPECT_EQ(acc.Base(), "C:\\x\\b.mdb");
  EXPECT_THROW(CadenaConexion::Parse("Provider=SQLOLEDB;Server"), FalloProveedor);
  // The database is a name, never a path.
  EXPECT_THROW(CadenaConexion::Parse("Server=sqlite;Database=../x").ArchivoEmbebido(), FalloProveedor);
}

TEST(CadenaDeConexion, ErroresAlAbrir) {
  test::CarpetaTemporal carpeta;
  Connection cn;
  EXPECT_EQ(test::NumeroError([&] { cn.Open("Provider=SQLOLEDB;Server=servidor\\QUORBIT;Database=x;UId=u;Pwd=p;"); }), err::EFail);
  ASSERT_EQ(cn.GetErrors().Count(), 1);
  EXPECT_NE(cn.GetErrors()[0].Description.find("ODBC"), std::string::npos);
  EXPECT_EQ(test::NumeroError([&] { cn.Open("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + carpeta.Archivo("no.mdb") + ";"); }),
            err::EFail);
  EXPECT_EQ(cn.GetErrors()[0].SQLState, "3024");
  // Opening a database that does not exist is an error and does not create it. The same cn goes
  // through four failed openings in this test, must end closed, and is then opened normally.
  EXPECT_EQ(test::NumeroError([&] { cn.Open("Provider=SQLOLEDB;Server=sqlite;Database=falta;"); }), err::EFail);
  EXPECT_EQ(test::NumeroError([&] { cn.Open("esto no es una cadena"); }), err::EFail);
  EXPECT_EQ(cn.State(), adStateClosed);
  // An Access file opens with the embedded engine.
  CrearBaseDesdeScripts(carpeta.Archivo("local.mdb"), {(test::CarpetaFuentes() / "db" / "esquema.sql").string()});
  cn.Open("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + carpeta.Archivo("local.mdb") + ";User Id=admin;Password=;");
  EXPECT_EQ(cn.State(), adStateOpen);
}

}  // namespace

namespace {

TEST_F(Ado, MoveAbsolutePositionAndOriginalValue) {
  cn.Execute("CREATE TABLE T_MOV (Id INT PRIMARY KEY, Nombre VARCHAR(10))");
  cn.Execute("INSERT INTO T_MOV VALUES (1,'a')\nINSERT INTO T_MOV VALUES (2,'b')\nINSERT INTO T_MOV VALUES (3,'c')");
  Recordset rs;
  rs.Open("SELECT Id, Nombre FROM T_MOV ORDER BY Id", cn, adOpenKeyset, adLockOptimistic);
  rs.Move(2);
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  EXPECT_EQ(rs("Id").Value().ToLong(), 3);
  rs.Move(-1);
  EXPECT_EQ(rs("Id").Value().ToLong(), 2);
  // Positions are counted from 1, with 0 before the first row: from row 2, a move of -2 lands on
  // 0, which is Bof. From there -1 raises, while 4 goes to position 4, one past the three rows,
  // which is Eof.
  rs.Move(-2);
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(rs.AbsolutePosition(), adPosBOF);
  EXPECT_EQ(test::NumeroError([&] { rs.Move(-1); }), err::BofEof);
  rs.Move(4);
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.AbsolutePosition(), adPosEOF);
  EXPECT_EQ(test::NumeroError([&] { rs.Move(1); }), err::BofEof);
  rs.SetAbsolutePosition(1);
  EXPECT_EQ(rs("Nombre").Value().str(), "a");
  // There are three rows, so 4 is out of range. The refused call leaves the position on row 1, and
  // that is the row edited next.
  EXPECT_NE(test::NumeroError([&] { rs.SetAbsolutePosition(4); }), 0);

  // The value as read stays the original one while the row is edited, until it is stored.
  rs("Nombre") = Variant("z");
  EXPECT_EQ(rs("Nombre").Value().str(), "z");
  EXPECT_EQ(rs("Nombre").OriginalValue().str(), "a");
  rs.Update();
  EXPECT_EQ(rs("Nombre").OriginalValue().str(), "z");
  rs.AddNew();
  EXPECT_TRUE(rs("Nombre").OriginalValue().IsNull());
  // The new row must be dropped before Close, which refuses to run while an edit is pending.
  rs.CancelUpdate();
  rs.Close();
  EXPECT_EQ(cn.Execute("SELECT Nombre FROM T_MOV WHERE Id = 1")(0L).Value().str(), "z");
}

// The text view of a cell agrees with its value: texts (empty and long ones too) are viewed,
// anything else is not text; an edited row is viewed as edited.
TEST_F(Ado, ValorTextoComoElValor) {
  cn.Execute("CREATE TABLE T_VISTA (Id INT PRIMARY KEY, Corto VARCHAR(10), Vacio VARCHAR(10), Largo VARCHAR(400), "
             "Nulo VARCHAR(10), Monto MONEY, Real FLOAT)");
  std::string largo(300, 'x');
  cn.Execute("INSERT INTO T_VISTA VALUES (1, 'ñandú', '', '" + largo + "', NULL, 12.5, 0.25)");
  Recordset rs;
  rs.Open("SELECT * FROM T_VISTA", cn, adOpenKeyset, adLockOptimistic);
  struct {
    const char* campo;
    bool texto;
    std::string esperado;
  } casos[] = {{"Id", false, ""},    {"Corto", true, "ñandú"}, {"Vacio", true, ""},  {"Largo", true, largo},
               {"Nulo", false, ""},  {"Monto", false, ""},     {"Real", false, ""}};
  for (auto& c : casos) {
    // Starts with a text that no cell holds, so that an empty text which was really viewed can be
    // told from a view that was never set.
    std::string_view t = "sin tocar";
    EXPECT_EQ(rs(c.campo).ValorTexto(t), c.texto) << c.campo;
    EXPECT_EQ(rs(c.campo).Value().EsTexto(), c.texto) << c.campo;
    if (c.texto) {
      EXPECT_EQ(t, c.esperado) << c.campo;
    }
  }
  rs("Corto") = Variant("otro");
  rs("Nulo") = Variant("nuevo");
  rs("Vacio") = Variant::Null();
  std::string_view t;
  // A view does not own its characters, so it is asked for again after every change to the row and
  // not kept from before. Nulo has become a text by now, and Vacio, set to Null, has stopped being
  // one.
  ASSERT_TRUE(rs("Corto").ValorTexto(t));
  EXPECT_EQ(t, "otro");
  ASSERT_TRUE(rs("Nulo").ValorTexto(t));
  EXPECT_EQ(t, "nuevo");
  EXPECT_FALSE(rs("Vacio").ValorTexto(t));
  rs.CancelUpdate();
  ASSERT_TRUE(rs("Corto").ValorTexto(t));
  EXPECT_EQ(t, "ñandú");
  rs.MoveNext();
  EXPECT_EQ(test::NumeroError([&] { rs("Corto").ValorTexto(t); }), err::BofEof);
}

}  // namespace
