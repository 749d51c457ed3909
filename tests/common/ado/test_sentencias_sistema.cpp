// The statement shapes that the program sends, run on the embedded engine over the demo database,
// with SQL Server's results.
#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

#include <cstdio>
#include <functional>

#include "common/ado/ado.h"
#include "common/ado/funciones.h"
#include "common/ado/reescritor.h"
#include "tests/common/ado/base_prueba.h"

using namespace kes;
using namespace kes::ado;

namespace {

// Chooses the text by the type the engine returned. Strings keep their leading blanks, so a
// cash-box code shows as '   1' in the expected rows.
std::string Celda(const Variant& v) {
  if (v.IsNull()) return "NULL";
  switch (v.Tipo()) {
    case VarTipo::Date: return FechaCanonica(v.ToDate());
    case VarTipo::Boolean: return v.ToBool() ? "1" : "0";
    case VarTipo::String: return v.str();
    // Other types print as numbers. %.10g drops trailing zeros, so 1033.50 gives 1033.5, and keeps
    // ten significant digits, so a longer integer would come out rounded.
    default: {
      char b[40];
      std::snprintf(b, sizeof b, "%.10g", v.ToDouble());
      return b;
    }
  }
}

// Rows as "a|b" joined by ";".
std::string Filas(Connection& cn, const std::string& sql) {
  Recordset rs = cn.Execute(sql);
  std::string r;
  while (!rs.Eof()) {
    if (!r.empty()) r += ";";
    for (long i = 0; i < rs.GetFields().Count(); ++i) r += (i ? "|" : "") + Celda(rs(i).Value());
    rs.MoveNext();
  }
  return r;
}

// esperado holds either rows as Filas writes them or a statement whose rows are the answer.
struct Caso {
  const char* sql;
  const char* esperado;
};

class Sentencias : public ::testing::Test {
 protected:
  // Must stay above cn: members are built in declaration order and cn is opened through base.
  // Destruction runs backwards, so the connection goes first.
  test::BasePrueba base;
  Connection cn = base.Abrir();

  // Runs the cases in order on cn. An Error fails its own case and the loop goes on with the next.
  void Correr(const std::vector<Caso>& casos) {
    for (auto& c : casos) {
      SCOPED_TRACE(c.sql);
      try {
        // An expected value written as a statement is run and its rows compared.
        std::string esperado = c.esperado;
        // rfind from position 0 can match only at the start, so this is a prefix test; it needs
        // the capitals and the blank. The reference statement runs on the same connection as the
        // one under test.
        if (esperado.rfind("SELECT ", 0) == 0) esperado = Filas(cn, esperado);
        EXPECT_EQ(Filas(cn, c.sql), esperado);
      } catch (const Error& e) {
        ADD_FAILURE() << e.Number << " " << e.Description;
      }
    }
  }
};

// Case and trailing blanks do not count in a comparison, but leading ones do: 'Theme  ' finds
// THEME, and '   2  ' finds '   2'. Cash-box codes are text padded on the left to four places,
// hence the searches through LTRIM(RTRIM()). The lowest family above '1' is 10, not 2, because the
// codes compare as text.
TEST_F(Sentencias, BusquedasPorClave) {
  Correr({
      // Key lookups of the data-access object and the configuration reader.
      {"SELECT TOP 1 * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'theme'", "DATOS|THEME|1|NULL|0"},
      {"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'Theme  '", "1|NULL"},
      {"SELECT TOP 1  * FROM V_TA_Cajas with(nolock)  WHERE LTRIM(RTRIM(IdCajas)) ='1'", "   1|Caja Principal|   1|0"},
      {"SELECT IdCajas FROM V_TA_Cajas with(nolock)  WHERE LTRIM(RTRIM(Descripcion)) = 'CAJA principal'", "   1"},
      {"SELECT IdCajas FROM V_TA_Cajas WHERE RTRIM(Descripcion) IN ('caja mostrador', 'CAJA ROSARIO') ORDER BY 1",
       "   2;   4"},
      {"SELECT * FROM V_TA_Cajas with(nolock)   WHERE IdCajas ='   2  '", "   2|Caja Mostrador|   1|0"},
      {"Select Nombre, UNegocio from ta_usuarios  with(nolock)  where Nombre = 'ADMIN'", "admin|   1"},
      {"SELECT TOP 1 * FROM V_TA_Cajas with(nolock)  WHERE IdCajas = 4", "   4|Caja Rosario|   2|0"},
      {"SELECT MAX(IdCajas) AS MAYOR FROM V_TA_Cajas WHERE Confidencial = 0", "   4"},
      {"SELECT MIN(IdFamilia) AS MENOR FROM V_TA_FAMILIAS  with(nolock)  WHERE IdFamilia > '1'", "10"},
      {"SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE substring(ltrim(idarticulo),1,1)<>'0'",
       "SELECT COUNT(*) FROM V_MA_ARTICULOS"},
  });
}

// Comparisons between columns or function results must ignore case too, not just those with a
// literal. In LIKE, _ stands for one character, so FERRETER_A matches Ferretería although í takes
// more than one byte in UTF-8. LEN leaves out trailing blanks but counts leading ones: '   1' plus
// two blanks gives 4.
TEST_F(Sentencias, TextosComparadosComoSqlServer) {
  Correr({
      {"SELECT COUNT(*) FROM TA_LABORES L INNER JOIN TA_MENU M ON L.TAREA = M.Clave WHERE L.USUARIO = 'Admin'", "7"},
      {"SELECT COUNT(*) FROM V_TA_Cajas WHERE Descripcion = UPPER(Descripcion)", "4"},
      {"SELECT COUNT(*) FROM V_TA_Cajas WHERE UPPER(Descripcion) = LOWER(Descripcion)", "4"},
      {"SELECT COUNT(*) FROM V_TA_Cajas WHERE LTRIM(IdCajas) = RTRIM(LTRIM(IdCajas)) + '  '", "4"},
      {"SELECT TA_LABORES.USUARIO, TA_MENU.Proceso FROM TA_LABORES with(nolock) INNER JOIN TA_MENU with(nolock) "
       "ON TA_LABORES.TAREA = TA_MENU.Clave WHERE TA_LABORES.USUARIO = 'operador' AND TA_MENU.Proceso LIKE "
       "'%v_ma_parroquianos%'",
       "operador|SHELL:V_MA_PARROQUIANOS"},
      {"SELECT Descripcion FROM V_TA_FAMILIAS WHERE Descripcion LIKE 'FERRETER_A'", "Ferretería"},
      {"SELECT Descripcion FROM V_TA_FAMILIAS WHERE LEFT(IdFamilia, 1) = '4' ORDER BY LTRIM(Descripcion)",
       "Caños y conexiones;Griferías y llaves de paso;Plomería"},
      {"SELECT TOP 1 Descripcion FROM V_TA_FAMILIAS ORDER BY UPPER(LEFT(Descripcion, 3)) DESC, IdFamilia",
       "Uso interno"},
      {"SELECT CHARINDEX('caja', Descripcion), LEN(IdCajas + '  '), RIGHT(IdCajas, 1), LEFT(Descripcion, 4) "
       "FROM V_TA_Cajas WHERE IdCajas = '   1'",
       "1|4|1|Caja"},
  });
}

// As text '10' sorts before '5', while as a number it is greater, which is why the reference
// statement casts Codigo. The number may stand on either side of the operator.
TEST_F(Sentencias, NumerosContraCodigosDeTexto) {
  // A text column compared with a number compares as numbers, as SQL Server converts the text.
  Correr({
      {"SELECT COUNT(*) FROM VT_CLIENTES  with(nolock)  WHERE  (CODIGO > 5)  ",
       "SELECT COUNT(*) FROM MA_CLIENTES WHERE CAST(Codigo AS INTEGER) > 5"},
      {"SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = 2", "Caja Mostrador"},
      {"SELECT Descripcion FROM V_TA_Cajas WHERE 9 = V_TA_Cajas.IdCajas", "Caja Tesorería"},
  });
  // An assignment is not a comparison.
  cn.Execute("UPDATE V_TA_Cajas SET UnidadNegocio = 7 WHERE IdCajas = 9");
  EXPECT_EQ(Filas(cn, "SELECT UnidadNegocio FROM V_TA_Cajas WHERE IdCajas = '   9'"), "7");
}

// Slashed dates read day first: '02/01/2025' is 2 January. DATEADD(day, -3) from 10 January gives
// the 7th, and the range from there up to but excluding the 10th holds 3 rows. DATEDIFF gives 89
// days from 2 January to the last row, 1 April, and 3 months because it counts month changes. The
// GETDATE() count therefore needs a clock later than 1 April 2025.
TEST_F(Sentencias, FechasComoFechas) {
  Correr({
      {"SELECT FECHA_HORA FROM ta_cotizacion with(nolock)  WHERE fecha_hora = '02/01/2025'", "2025-01-02 00:00:00"},
      {"SELECT FECHA_HORA FROM ta_cotizacion WHERE fecha_hora = '2025-01-03'", "2025-01-03 00:00:00"},
      {"SELECT FECHA_HORA FROM ta_cotizacion WHERE '20250106' = fecha_hora", "2025-01-06 00:00:00"},
      {"SELECT FECHA_HORA FROM ta_cotizacion WHERE fecha_hora = #07/01/2025#", "2025-01-07 00:00:00"},
      {"SELECT TOP 1 FECHA_HORA FROM ta_cotizacion with(nolock)  WHERE fecha_hora < '06/01/2025 10:00' "
       "ORDER BY fecha_hora DESC",
       "2025-01-06 00:00:00"},
      {"SELECT COUNT(*) FROM ta_cotizacion c WHERE c.FECHA_HORA BETWEEN '01/01/2025' AND '10/01/2025'", "7"},
      {"SELECT COUNT(*) FROM ta_cotizacion WHERE fecha_hora >= DATEADD(day, -3, '10/01/2025') AND "
       "fecha_hora < CONVERT(datetime, '10/01/2025', 103)",
       "3"},
      {"SELECT CONVERT(varchar(10), fecha_hora, 103), CONVERT(varchar, fecha_hora, 112), "
       "CONVERT(varchar(8), DATEADD(hh, 14, fecha_hora), 108), CONVERT(varchar(19), fecha_hora, 120) "
       "FROM ta_cotizacion WHERE fecha_hora = '02/01/2025'",
       "02/01/2025|20250102|14:00:00|2025-01-02 00:00:00"},
      {"SELECT DATEDIFF(day, '2025-01-02', MAX(fecha_hora)), DATEDIFF(mm, MIN(fecha_hora), MAX(fecha_hora)) "
       "FROM ta_cotizacion",
       "89|3"},
      {"SELECT COUNT(*) FROM ta_cotizacion WHERE fecha_hora < GETDATE()", "64"},
  });
  Recordset rs = cn.Execute("select  getDate() as fecha");
  // SQLite has no date type of its own, so the engine must turn the result into a Date instead of
  // handing over text.
  ASSERT_EQ(rs("fecha").Value().Tipo(), VarTipo::Date);
  // With serials in days, 1.0 / 1440 is one minute, room for the time that passes between the
  // statement and Ahora.
  EXPECT_LT(std::abs(rs("fecha").Value().ToDate().Serial() - Fecha::Ahora().Serial()), 1.0 / 1440);
}

// Each TOP must limit its own SELECT. For family 101 the shorter codes before it include 1 and 10,
// and the descending order puts 10 first; family 1 has none, so its subquery gives NULL. TOP 2
// inside IN leaves two codes to count, whereas a limit on the outer query would act on the single
// count row.
TEST_F(Sentencias, SubconsultasConTop) {
  // The family tree: each family with the nearest shorter code before it.
  Correr({
      {"SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM V_TA_FAMILIAS a  "
       " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) "
       " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' AND IdFamilia "
       "IN ('1', '101', '2', '20') ORDER BY IdFamilia",
       "1|Ferretería|NULL;101|Tornillos y bulones|10;2|Pinturería|NULL;20|Látex|2"},
      {"SELECT COUNT(*) FROM V_TA_Cajas WHERE IdCajas IN (SELECT TOP 2 IdCajas FROM V_TA_Cajas ORDER BY IdCajas DESC)",
       "2"},
      {"SELECT TOP 3 RAZON_SOCIAL FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 AND RAZON_SOCIAL LIKE 'd%' "
       "ORDER BY RAZON_SOCIAL",
       "SELECT RAZON_SOCIAL FROM VT_CLIENTES WHERE Dada_De_Baja = 0 AND lower(substr(RAZON_SOCIAL, 1, 1)) = 'd' "
       "ORDER BY RAZON_SOCIAL COLLATE NOCASE LIMIT 3"},
  });
}

// The operands decide what + means: text columns and quoted texts join, while Administrador + 1
// and Moneda1 + moneda2 add. CONVERT to int accepts leading blanks, so '  12' plus 1 gives 13;
// money rounds 12.34567 to 12.3457; varchar(3) cuts 'abcdef' to abc.
TEST_F(Sentencias, SumasYFunciones) {
  Correr({
      {"SELECT Nombre + ' ' + Grupo, Administrador + 1, LTRIM(IdCaja) + '-' + letot FROM TA_USUARIOS "
       "WHERE Nombre = 'admin'",
       "admin ADMINISTRACION|2|1-A"},
      {"SELECT u.Nombre + '/' + CONVERT(varchar(10), u.Administrador) FROM TA_USUARIOS u WHERE u.Nombre = 'operador'",
       "operador/0"},
      {"SELECT ISNULL(OL_ExceptoArticulos, 0), ISNULL(Descripcion, '') + '!' FROM V_TA_TPV WHERE CODIGO = '   4'",
       "0|Local Villa María!"},
      {"SELECT Moneda1 + moneda2 FROM ta_cotizacion WHERE fecha_hora = '2025-01-02'", "1033.5"},
      {"SELECT CONVERT(int, '  12') + 1, CONVERT(money, '12.34567'), CONVERT(varchar(3), 'abcdef')", "13|12.3457|abc"},
  });
}

TEST_F(Sentencias, EscriturasDelPrograma) {
  // Writes of the point-of-sale, access-log, cash-box and missing-stock code paths.
  long n = 0;
  // n receives the number of rows changed. The day-first date must be stored in canonical form,
  // which the search below by '2025-03-15 10:20:30' confirms.
  cn.Execute("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '15/03/2025 10:20:30' WHERE CODIGO = '   1'", &n);
  EXPECT_EQ(n, 1);
  cn.Execute("UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = '   1'");
  EXPECT_EQ(Filas(cn, "SELECT CONECTADO, ULTIMA_DETECCION, PEND_ARTICULOS, PEND_PRECIOS FROM V_TA_TPV "
                      "WHERE ULTIMA_DETECCION = '2025-03-15 10:20:30'"),
            "0|2025-03-15 10:20:30|1|1");
  // EGRESO is left out and stays null, which the UPDATE below filters on.
  cn.Execute("INSERT INTO Control_Acceso (Maquina,Usuario) VALUES ('PC1','ANA')");
  long id = std::stol(Filas(cn, "SELECT MAX(ID) FROM Control_Acceso"));
  cn.Execute("UPDATE CONTROL_ACCESO  SET EGRESO = '15/03/25 10:20' WHERE EGRESO IS NULL AND  ID = " + std::to_string(id), &n);
  EXPECT_EQ(n, 1);
  // A text column keeps the text as written.
  EXPECT_EQ(Filas(cn, "SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(id)), "15/03/25 10:20");
  cn.Execute("INSERT INTO V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES('   5','CAJA 5')");
  cn.Execute("INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) VALUES ('2025-03-15 10:20:30', "
             "'                        1', 'Tornillo', 'admin')");
  // Written year first and searched day first: both must reach the same form for the row to be
  // found.
  EXPECT_EQ(Filas(cn, "SELECT FechaHora, LTRIM(IdArticulo) FROM V_MV_FALTANTES WHERE FechaHora = '15/03/2025 10:20:30'"),
            "2025-03-15 10:20:30|1");
  // 'caja 5' must match the stored 'CAJA 5', and a count of 1 also shows that the text 'caja'
  // matched no other row.
  cn.Execute("DELETE V_TA_Cajas WHERE IdCajas = 'caja' OR Descripcion = 'caja 5'", &n);
  EXPECT_EQ(n, 1);
  // A batch inside a transaction, as the script runner sends it.
  cn.Execute("BEGIN TRANSACTION\r\nINSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   6', 'Seis')\r\n"
             "UPDATE V_TA_Cajas SET Descripcion = 'Caja Seis' WHERE IdCajas = '   6'\r\nCOMMIT\r\n");
  EXPECT_EQ(Filas(cn, "SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = '   6'"), "Caja Seis");
}

TEST_F(Sentencias, EntradasMalas) {
  Connection otra;
  struct Malo {
    std::string cadena;
    long numero;
  };
  for (const Malo& m : std::vector<Malo>{
           {"PROVIDER=SQLOLEDB;Server", err::EFail},
           {"Provider=SQLOLEDB;Server=sqlite;Database=;UId=u;Pwd=p;", err::EFail},
           {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source =" + base.Carpeta().Archivo("falta.mdb"), err::EFail},
       }) {
    SCOPED_TRACE(m.cadena);
    EXPECT_EQ(test::NumeroError([&] { otra.Open(m.cadena); }), m.numero);
    ASSERT_GE(otra.GetErrors().Count(), 1);
    EXPECT_FALSE(otra.GetErrors()[0].Description.empty());
    // A failed Open must leave the object closed, because the loop opens the same one again.
    EXPECT_EQ(otra.State(), adStateClosed);
  }
  // A malformed string shown in a message keeps its password hidden.
  EXPECT_EQ(test::NumeroError([&] { otra.Open("Provider=SQLOLEDB;Server=sqlite;Database=x;UId=u;PWD = s3creto;Roto"); }),
            err::EFail);
  // The part without = comes after the password, so the masking has to work even on a string that
  // does not parse as a whole.
  EXPECT_EQ(otra.GetErrors()[0].Description.find("s3creto"), std::string::npos);
  EXPECT_NE(otra.GetErrors()[0].Description.find("PWD =****;"), std::string::npos);
  // A rejected statement names the original and the rewritten text.
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("SELECT TOP 1 * FROM V_TA_Cajas with(nolock) WHERE IdCajas == = 1"); }),
            hr::ErroresEnComando);
  // One error here and one after the next failure: the list does not pile up from call to call.
  ASSERT_EQ(cn.GetErrors().Count(), 1);
  EXPECT_NE(cn.GetErrors()[0].Description.find("with(nolock)"), std::string::npos);
  // LIMIT 1 occurs only in the rewritten text and with(nolock) only in the original, so the two
  // checks together prove that both are shown.
  EXPECT_NE(cn.GetErrors()[0].Description.find("LIMIT 1"), std::string::npos);
  // A text that is no number, compared with a number, fails as on SQL Server.
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("SELECT * FROM V_TA_DEPOSITO WHERE Descripcion = 5"); }), hr::ErroresEnComando);
  ASSERT_EQ(cn.GetErrors().Count(), 1);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 245);
  EXPECT_NE(cn.GetErrors()[0].Description.find("kes_num(Descripcion) = 5"), std::string::npos);
  // A value too long: nothing of the batch stays.
  EXPECT_EQ(test::NumeroError([&] {
              // The INSERT is valid and the failure comes in the UPDATE, whose 51 characters do
              // not fit, so there is already a change to undo.
              cn.Execute("BEGIN TRANSACTION\r\nINSERT INTO V_TA_Cajas (IdCajas) VALUES ('   7')\r\n"
                         "UPDATE V_TA_Cajas SET Descripcion = '" + std::string(51, 'x') + "' WHERE IdCajas = '   7'\r\n"
                         "COMMIT\r\n");
            }),
            hr::Desborde);
  EXPECT_EQ(cn.GetErrors()[0].NativeError, 8152);
  EXPECT_EQ(cn.GetErrors()[0].SQLState, "22001");
  // The failing UPDATE stands before the COMMIT, so the INSERT is still uncommitted and this
  // discards it.
  cn.Execute("ROLLBACK TRANSACTION");
  EXPECT_EQ(Filas(cn, "SELECT COUNT(*) FROM V_TA_Cajas WHERE IdCajas = '   7'"), "0");
  // A record set update refused leaves the row as it was.
  Recordset rs;
  rs.Open("SELECT * FROM V_TA_Cajas WHERE IdCajas = '   1'", cn, adOpenKeyset, adLockOptimistic);
  rs("Descripcion") = std::string(60, 'y');
  EXPECT_EQ(test::NumeroError([&] { rs.Update(); }), hr::Desborde);
  // The refused edit is still pending, and ADO raises an error on closing a record set in that
  // state.
  rs.CancelUpdate();
  rs.Close();
  EXPECT_EQ(Filas(cn, "SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = '   1'"), "Caja Principal");
  // A closed connection.
  cn.Close();
  // Kept last, because cn cannot run anything after Close.
  EXPECT_EQ(test::NumeroError([&] { cn.Execute("SELECT 1"); }), err::ConnectionUnusable);
}

// Needs no database: the catalogue is filled by hand and only text goes in and out. A second pass
// must recognise the COLLATE NOCASE and kes_num that the first one added and not add them again.
TEST(ReescrituraSistema, ColacionYNumerosSonEstables) {
  CatalogoSql cat;
  cat.Agregar("V_TA_CAJAS", "IDCAJAS", CatalogoSql::Texto);
  cat.Agregar("V_TA_CAJAS", "DESCRIPCION", CatalogoSql::Texto);
  cat.Agregar("V_TA_CAJAS", "CONFIDENCIAL", 0);
  for (const char* sql : {
           "SELECT * FROM V_TA_Cajas WHERE UPPER(Descripcion) = LOWER(Descripcion) ORDER BY LTRIM(IdCajas), 2",
           "SELECT * FROM V_TA_Cajas c WHERE 9 = c.IdCajas OR IdCajas > -1 OR RTRIM(IdCajas) NOT IN ('1')",
           "UPDATE V_TA_Cajas SET IdCajas = 5, Descripcion = 'x' WHERE IdCajas = 4 AND Confidencial = 0",
           "SELECT CAST(IdCajas AS varchar(10)) + 'x' FROM V_TA_Cajas GROUP BY UPPER(Descripcion)",
       }) {
    SCOPED_TRACE(sql);
    std::string una = ReescribirTexto(sql, &cat);
    EXPECT_EQ(ReescribirTexto(una, &cat), una);
  }
  // IdCajas with a number is left alone after SET and wrapped in kes_num after WHERE, since only
  // the second is a comparison. Confidencial is registered with 0, not Texto, so it stays bare.
  EXPECT_EQ(ReescribirTexto("UPDATE V_TA_Cajas SET IdCajas = 5, Descripcion = 'x' WHERE IdCajas = 4 AND Confidencial = 0",
                            &cat),
            "UPDATE V_TA_Cajas SET IdCajas = 5, Descripcion = 'x' COLLATE NOCASE WHERE kes_num(IdCajas) = 4 AND "
            "Confidencial = 0");
  // In the comparison the literal carries the collation for both sides, so LTRIM(IdCajas) needs
  // none. ORDER BY has no literal, so the expression itself gets it.
  EXPECT_EQ(ReescribirTexto("SELECT 1 FROM V_TA_Cajas WHERE LTRIM(IdCajas) = '1' ORDER BY UPPER(Descripcion)", &cat),
            "SELECT 1 FROM V_TA_Cajas WHERE LTRIM(IdCajas) = '1' COLLATE NOCASE ORDER BY UPPER(Descripcion) COLLATE "
            "NOCASE");
}

}  // namespace
