// Key lookups, maxima and last codes of the data-access object.
#include "data/db_dll_interno.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;
namespace ado = kes::ado;

namespace {

// Tests key lookups, maxima and minima at two levels: the first tests compare the SQL text that is
// built, with no database, and the rest run the calls on an embedded one. Replies to message boxes
// are queued in guion, and connection faults in ado::inyector, before the call that will meet
// them. gFalloUltimaBusqueda separates a lookup that failed from one that found nothing, as both
// can return false. A reply left unused fails the test in the fixture's TearDown.
struct Busquedas : BaseDll {
  // The main instance on the schema alone, with the articles 1234 (right-aligned) and 0999.
  DB_Dll& Articulos() {
    DB_Dll& db = Principal();
    // The 21 blanks and four digits make a 25-character key, while 0999 is stored without padding.
    // A blank sorts before 0, so in text order 0999 is the greater of the two; the test of maxima
    // depends on that.
    db.gCnn.Execute("INSERT INTO V_MA_ARTICULOS (IdArticulo, CodigoBarra) VALUES ('" + std::string(21, ' ') +
                    "1234', '7790001'), ('0999', '0123')");
    return db;
  }
};

}  // namespace

// A condition works differently in each family. In ExisteEnTabla and ExisteEnTablaST it replaces
// the key match, in DatosTabla it is added with AND, and one that already contains "where" goes in
// as it stands.
TEST(SentenciasBusqueda, StatementsAreBuiltBlankForBlank) {
  using namespace kes::busqueda;
  // The number after the column is the key's type and decides the literal. Type 8 trims both
  // column and key and doubles quotes, so O'Hara becomes 'O''Hara'. Types 3, 5 and 131 give bare
  // numbers, so -2.50 becomes -2.5. Types 7 and 135 read dates day first, so 05/03/2025 becomes
  // '2025-03-05', and text that is no date is quoted as text. Type 11 turns True into 1. The ST
  // variant leaves the blanks of a text key alone.
  struct Caso {
    // The texts are compared in full, so each blank counts: ExisteEnTabla writes two after "TOP 1"
    // for a type 8 key matched on its column, and one in the other cases.
    std::string obtenido, esperado;
  } casos[] = {
      {SentenciaExisteEnTabla("V_TA_Cajas", " 1 ", "IdCajas", 8, ""),
       "SELECT TOP 1  * FROM V_TA_Cajas with(nolock)  WHERE LTRIM(RTRIM(IdCajas)) ='1'"},
      {SentenciaExisteEnTabla("T", "O'Hara", "C", 8, ""),
       "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(C)) ='O''Hara'"},
      {SentenciaExisteEnTabla("T", " '2025-01-02' ", "F", 7, ""),
       "SELECT TOP 1 * FROM T with(nolock)  WHERE F = '2025-01-02' "},
      {SentenciaExisteEnTabla("T", " 12 ", "N", 3, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = 12"},
      {SentenciaExisteEnTabla("T", "", "N", 4, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = 0"},
      {SentenciaExisteEnTabla("T", "-2.50", "N", 131, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = -2.5"},
      {SentenciaExisteEnTabla("T", "True", "B", 11, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE B = 1"},
      {SentenciaExisteEnTabla("T", "O'Hara", "C", 200, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE C = 'O''Hara'"},
      {SentenciaExisteEnTabla("T", "1 OR 1=1", "C", 0, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE C = '1 OR 1=1'"},
      {SentenciaExisteEnTabla("T", "#05/03/2025#", "F", 135, ""), "SELECT TOP 1 * FROM T with(nolock)  WHERE F = '2025-03-05' "},
      {SentenciaExisteEnTabla("MA_CUENTAS", "9", "C", 8, "CODIGO ='11' AND TITULO =0"),
       "SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE CODIGO ='11' AND TITULO =0"},
      {SentenciaExisteEnTabla("T", "9", "C", 8, "x where A = 1"), "SELECT TOP 1 * FROM T with(nolock)  x where A = 1"},
      {SentenciaExisteEnTablaST("T", " 1 ", "C", 8, ""), "SELECT * FROM T with(nolock)   WHERE C =' 1 '"},
      {SentenciaExisteEnTablaST("T", "5", "C", 3, ""), "SELECT * FROM T with(nolock)   WHERE C = 5"},
      {SentenciaExisteEnTablaST("T", "", "C", 8, "A = 1"), "SELECT * FROM T with(nolock)   WHERE A = 1"},
      {SentenciaDatosTabla("T", " 1 ", "C", 8, "", true), "SELECT TOP 1 * FROM T with(nolock)  WHERE LTRIM(RTRIM(C)) ='1' "},
      {SentenciaDatosTabla("T", " 1 ", "C", 8, "  ", false), "SELECT TOP 1 * FROM T with(nolock)  WHERE C =' 1 ' "},
      {SentenciaDatosTabla("T", "1", "C", 8, "A = 1", true),
       "SELECT TOP 1 * FROM T with(nolock)  WHERE LTRIM(RTRIM(C)) ='1'  AND A = 1"},
      {SentenciaDatosTabla("T", " 05/03/2025 ", "F", 7, "", true),
       "SELECT TOP 1 * FROM T with(nolock)  WHERE F = '2025-03-05' "},
      {SentenciaDatosTabla("T", "05/03/2025 10:20:30", "F", 7, "A = 1", true),
       "SELECT TOP 1 * FROM T with(nolock)  WHERE F = '2025-03-05 10:20:30'  AND A = 1"},
      {SentenciaDatosTabla("T", "x'; DROP", "F", 7, "", true), "SELECT TOP 1 * FROM T with(nolock)  WHERE F = 'x''; DROP' "},
      {SentenciaDatosTabla("T", "7.5", "N", 5, "A = 1", true), "SELECT TOP 1 * FROM T with(nolock)  WHERE N = 7.5 AND A = 1"},
      {SentenciaMaximo("T", "C", ""), "SELECT MAX(C) AS MAYOR FROM T"},
      {SentenciaMaximo("T", "C", "  A = 1 "), "SELECT MAX(C) AS MAYOR FROM T WHERE A = 1"},
      {SentenciaMinimo("T", "C", " A = 1"), "SELECT MIN(C) AS MENOR FROM T  with(nolock)  WHERE A = 1"},
      {SentenciaUltimoCodigo("T", "C", "   "), "SELECT MAX(C) AS MAYOR FROM T"},
      {SentenciaUltimoCodigo("T", "C", " A = 1"), "SELECT MAX(C) AS MAYOR FROM T WHERE  A = 1"},
  };
  for (auto& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
}

// A key for a number or boolean type that is not one is refused before any SQL is built.
TEST(SentenciasBusqueda, KeysThatAreNotOfTheirTypeAreRefused) {
  using namespace kes::busqueda;
  // The whole key has to be a number. Reading just the leading digits would accept " 12abc" as 12
  // and "1 OR 1=1" as 1. An exponent without digits, "1e", and a lone point are refused too.
  struct Caso {
    const char* valor;
    long tipo;
  } casos[] = {{"1 OR 1=1", 3}, {" 12abc", 3}, {"x", 4}, {"1+1", 2}, {"0;DROP TABLE T", 6}, {"1e", 5},
               {".", 131}, {"1 OR 1=1", 11}};
  for (auto& c : casos) {
    // Names the key and type in a failure message, since the three checks are the same for each
    // pair.
    SCOPED_TRACE(std::string(c.valor) + " / " + std::to_string(c.tipo));
    EXPECT_EQ(NumeroError([&] { (void)SentenciaExisteEnTabla("T", c.valor, "N", c.tipo, ""); }), err::TypeMismatch);
    EXPECT_EQ(NumeroError([&] { (void)SentenciaExisteEnTablaST("T", c.valor, "N", c.tipo, ""); }), err::TypeMismatch);
    EXPECT_EQ(NumeroError([&] { (void)SentenciaDatosTabla("T", c.valor, "N", c.tipo, "", true); }), err::TypeMismatch);
  }
}

TEST_F(Busquedas, RightAlignedKeysAreFoundTrimmedAndIgnoringCase) {
  DB_Dll& db = Demo();
  EXPECT_TRUE(db.ExisteEnTabla("V_TA_Cajas", "1", "IdCajas"));
  EXPECT_TRUE(db.ExisteEnTabla("V_TA_Cajas", " 1  ", "IdCajas"));
  EXPECT_FALSE(db.ExisteEnTabla("V_TA_Cajas", "3", "IdCajas"));
  // Finding nothing is not a failure, so the flag stays down.
  EXPECT_FALSE(db.gFalloUltimaBusqueda);
  // The stored key is "   1". This variant compares it as given, so just the padded form in the
  // next line matches.
  EXPECT_FALSE(db.ExisteEnTablaST("V_TA_Cajas", "1", "IdCajas"));
  EXPECT_TRUE(db.ExisteEnTablaST("V_TA_Cajas", "   1", "IdCajas"));
  // The trimmed column keeps comparing without regard to case.
  EXPECT_TRUE(db.ExisteEnTabla("TA_CONFIGURACION", "piva", "Clave"));
  // The arguments are table, key, column to return and key column, in that order.
  EXPECT_EQ(db.DatosTabla("TA_CONFIGURACION", "MostrarStockenConsultas", "Valor", "Clave").Texto(), "SI");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Busquedas, ConditionsQuotesAndTheCallersRecordSet) {
  DB_Dll& db = Demo();
  // The doubled quotes are SQL escapes, so the stored key is O'1. The lookups below take it with a
  // single quote and double it themselves.
  db.gCnn.Execute("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('O''1', 'Caja O''Hara')");
  EXPECT_TRUE(db.ExisteEnTabla("V_TA_Cajas", "O'1", "IdCajas"));
  EXPECT_EQ(db.DatosTabla("V_TA_Cajas", "O'1", "Descripcion", "IdCajas").Texto(), "Caja O'Hara");

  // A condition replaces the key match.
  EXPECT_TRUE(db.ExisteEnTabla("V_TA_Cajas", "no importa", "NoHayTalCampo", nullptr, 8, "UnidadNegocio = '   2'"));
  // Box 1 exists, but the condition brings its own WHERE, which replaces the key match, and no row
  // has that unit.
  EXPECT_FALSE(db.ExisteEnTabla("V_TA_Cajas", "1", "IdCajas", nullptr, 8, "x WHERE UnidadNegocio = '   7'"));

  ado::Recordset rs;
  // On success the caller's record set is left open on the row found, and closing it is up to the
  // caller.
  ASSERT_TRUE(db.ExisteEnTabla("V_TA_Cajas", "4", "IdCajas", &rs));
  EXPECT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_EQ(rs("Descripcion").Value().Texto(), "Caja Rosario");
  // An updatable record set of the caller's choosing, reopened on the next key.
  rs.Close();
  // ADO accepts a new cursor or lock type only while the record set is closed, hence the Close
  // before this.
  rs.SetCursorType(ado::adOpenKeyset);
  rs.SetLockType(ado::adLockOptimistic);
  ASSERT_TRUE(db.ExisteEnTabla("V_TA_Cajas", "2", "IdCajas", &rs, 8, "", false));
  rs("Descripcion") = Variant("Mostrador Norte");
  rs.Update();
  EXPECT_EQ(db.DatosTabla("V_TA_Cajas", "2", "Descripcion", "IdCajas").Texto(), "Mostrador Norte");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Busquedas, OrdinaryUsersReadTheRestrictedView) {
  DB_Dll& db = Demo("operador");
  ASSERT_FALSE(db.gEsAdmin);
  EXPECT_FALSE(db.ExisteEnTabla("V_TA_Cajas", "9", "IdCajas"));  // confidential cash box
  // The prefix reaches the full view even for an ordinary user, so the box left out above is
  // found.
  EXPECT_TRUE(db.ExisteEnTabla("@Admin_V_TA_Cajas", "9", "IdCajas"));
  EXPECT_TRUE(db.ExisteEnTablaST("V_TA_Cajas", "   9", "IdCajas"));  // no rewriting at all
}

TEST_F(Busquedas, DatosTablaReadsNullsMissingRowsAndDateKeys) {
  DB_Dll& db = Demo();
  db.gCnn.Execute("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   7', NULL)");
  Variant nulo = db.DatosTabla("V_TA_Cajas", "7", "Descripcion", "IdCajas");
  // A null column and a missing row both give a text, not an unset value, and neither raises the
  // flag, so the result alone does not tell them apart.
  ASSERT_TRUE(nulo.EsTexto());
  EXPECT_EQ(nulo.str(), "");
  Variant falta = db.DatosTabla("V_TA_Cajas", "8", "Descripcion", "IdCajas");
  ASSERT_TRUE(falta.EsTexto());
  EXPECT_EQ(falta.str(), "");
  EXPECT_FALSE(db.gFalloUltimaBusqueda);
  // A date key becomes a quoted ISO literal.
  EXPECT_EQ(db.DatosTabla("TA_COTIZACION", "03/01/2025", "moneda2", "FECHA_HORA", 7).Texto(), "1033,75");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Busquedas, AFailedLookupIsToldApartFromNotFound) {
  DB_Dll& db = Demo();
  // Must be queued before the lookup, which stops at its box to wait for an answer.
  guion.Responder(vb::Abort);
  EXPECT_FALSE(db.ExisteEnTabla("NO_EXISTE", "1", "Codigo"));
  EXPECT_TRUE(db.gFalloUltimaBusqueda);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  EXPECT_EQ(guion.Ultima().estilo, vb::AbortRetryIgnore | vb::Critical);

  EXPECT_FALSE(db.ExisteEnTabla("V_TA_Cajas", "3", "IdCajas"));
  // Each lookup sets the flag afresh; the failure before this one does not linger.
  EXPECT_FALSE(db.gFalloUltimaBusqueda);

  // Ignore goes on with the next step, which fails on the unopened set and asks again.
  guion.Responder(vb::Ignore).Responder(vb::Abort);
  EXPECT_FALSE(db.ExisteEnTablaST("NO_EXISTE", "1", "Codigo"));
  EXPECT_TRUE(db.gFalloUltimaBusqueda);
  // One box from the first failure, plus two here: the failed opening, answered with Ignore, and
  // the step after it, answered with Abort.
  EXPECT_EQ(guion.Cajas().size(), 3u);

  // DatosTabla silenced: no box at all, an empty text and the flag.
  Variant v = db.DatosTabla("NO_EXISTE", "1", "Codigo", "Codigo", 8, "", true, true);
  ASSERT_TRUE(v.EsTexto());
  EXPECT_EQ(v.str(), "");
  EXPECT_TRUE(db.gFalloUltimaBusqueda);
  // Still three, so the silenced call showed nothing and needed no queued reply.
  ASSERT_EQ(guion.Cajas().size(), 3u);

  // Not silenced: the opening's own dialog, then the lookup's own box; Abort leaves the result unset.
  guion.Responder(vb::Abort).Responder(vb::Abort);
  EXPECT_TRUE(db.DatosTabla("NO_EXISTE", "1", "Codigo").IsEmpty());
  EXPECT_TRUE(db.gFalloUltimaBusqueda);
  // The two new boxes are at positions 3 and 4: first the opening's own, then the lookup's.
  ASSERT_EQ(guion.Cajas().size(), 5u);
  EXPECT_NE(guion.Cajas()[3].titulo.find("AbrirRecordset"), std::string::npos);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador");
  EXPECT_EQ(db.DatosTabla("V_TA_Cajas", "1", "Descripcion", "IdCajas").Texto(), "Caja Principal");
  EXPECT_FALSE(db.gFalloUltimaBusqueda);
}

TEST_F(Busquedas, LostConnectionInAnExistenceCheck) {
  DB_Dll& db = Demo();
  // Repaired at once: the step is repeated without a word.
  ado::inyector::FallarProxima(Red());
  // The single fault hits the first try; the connection is reopened and the same step runs again,
  // so the caller just sees the right answer.
  EXPECT_TRUE(db.ExisteEnTabla("V_TA_Cajas", "1", "IdCajas"));
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_FALSE(db.gFalloUltimaBusqueda);

  // One failed reconnection is followed by one more attempt.
  ado::inyector::FallarProxima(Red());
  // The lookup fails, the first reopening fails and the second works, after which the lookup is
  // repeated. No box appears, because two attempts are made before the user is asked.
  ado::inyector::FallarAperturas(1, FalloApertura());
  EXPECT_TRUE(db.ExisteEnTabla("V_TA_Cajas", "1", "IdCajas"));
  EXPECT_TRUE(guion.Cajas().empty());

  // Two failed reconnections bring up the question; No ends the program.
  ado::inyector::FallarProxima(Red());
  ado::inyector::FallarAperturas(2, FalloApertura());
  guion.Responder(vb::No);
  // The fixture's exit hook only records the code and returns, so it is the exception that ends
  // the call. The recorded code is 0.
  EXPECT_THROW(db.ExisteEnTabla("V_TA_Cajas", "1", "IdCajas"), programa::ProgramaTerminado);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "AVISO AL OPERADOR");
  EXPECT_EQ(guion.Ultima().estilo, vb::YesNo | vb::Critical);
  EXPECT_EQ(salidas, std::vector<int>{0});
}

TEST_F(Busquedas, ArticleMaximumSkipsCodesBeginningWithZeroOnce) {
  DB_Dll& db = Articulos();
  std::string condicion;
  // The first maximum is 0999, which begins with 0. The rule is then added to the condition and
  // the query repeated, which gives 1234. The condition is passed by reference, so the caller sees
  // the added text.
  Variant v = db.BuscaMaximo("V_MA_ARTICULOS", "IdArticulo", Variant(), condicion);
  EXPECT_EQ(v.Tipo(), VarTipo::Double);
  EXPECT_EQ(v.ToDouble(), 1234);
  EXPECT_EQ(condicion, " substring(ltrim(idarticulo),1,1)<>'0'");

  condicion = "IdArticulo <> 'x'";
  // Table and column are recognised whatever their case, and the rule is joined to the caller's
  // condition with "and".
  EXPECT_EQ(db.BuscaMaximo("v_ma_articulos", "IDARTICULO", Variant(), condicion).ToDouble(), 1234);
  EXPECT_EQ(condicion, "IdArticulo <> 'x' and substring(ltrim(idarticulo),1,1)<>'0'");

  // Another column of the view: no rule, so a maximum beginning with "0" is taken as it is
  // (the rule applied to it never ends, the condition cannot change that column's maximum).
  db.gCnn.Execute("UPDATE V_MA_ARTICULOS SET CodigoBarra = '0777'");
  condicion.clear();
  // The text 0777 comes back as the number 777.
  EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "CodigoBarra", Variant(), condicion).ToDouble(), 777);
  EXPECT_EQ(condicion, "");

  // Only zero codes: the second maximum is Null.
  db.gCnn.Execute("DELETE FROM V_MA_ARTICULOS WHERE IdArticulo <> '0999'");
  // The Null is turned into 0 rather than raising an error.
  EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "IdArticulo").ToDouble(), 0);
}

TEST_F(Busquedas, MaximaMinimaAndLastCodes) {
  DB_Dll& db = Demo();
  EXPECT_EQ(db.BuscaMaximo("V_TA_Cajas", "IdCajas").ToDouble(), 9);
  EXPECT_EQ(db.BuscaMaximo("V_TA_Cajas", "IdCajas", Variant(), "UnidadNegocio = '   1' AND Confidencial = 0").ToDouble(), 2);
  // The literal is padded like the stored keys. With equal widths text order matches numeric
  // order, so the smallest key above "   1" is "   2".
  EXPECT_EQ(db.BuscaMinimo("V_TA_Cajas", "IdCajas", Variant(), "IdCajas > '   1'").ToDouble(), 2);
  EXPECT_EQ(db.BuscaUltimoCodigo("V_TA_Cajas", "IdCajas", 8, "   ").ToDouble(), 9);
  // Type 7 keeps the result a date; without it the maximum is turned into a Double.
  Variant fecha = db.BuscaMaximo("TA_COTIZACION", "FECHA_HORA", 7);
  ASSERT_EQ(fecha.Tipo(), VarTipo::Date);
  EXPECT_EQ(fecha.ToDate(), Fecha::Crear(2025, 4, 1));

  db.gCnn.Execute("DELETE FROM V_TA_Cajas");
  Variant vacio = db.BuscaMaximo("V_TA_Cajas", "IdCajas");
  EXPECT_EQ(vacio.Tipo(), VarTipo::Double);
  EXPECT_EQ(vacio.ToDouble(), 0);
  EXPECT_EQ(db.BuscaMaximo("V_TA_Cajas", "IdCajas", 7), Variant(""));
  // With no rows the last code is 0, so a caller that adds 1 gets 1 as the first code.
  EXPECT_EQ(db.BuscaUltimoCodigo("V_TA_Cajas", "IdCajas").ToDouble() + 1, 1);

  // No handling of their own: the error reaches the caller.
  EXPECT_THROW(db.BuscaMaximo("NO_EXISTE", "Codigo"), Error);
  EXPECT_THROW(db.BuscaUltimoCodigo("V_TA_Cajas", "NoHayTalCampo"), Error);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Busquedas, ANumericKeyThatIsNoNumberRaises13AndSendsNothing) {
  DB_Dll& db = Principal();
  for (long tipo : {3L, 6L, 131L}) {
    SCOPED_TRACE(tipo);
    ado::inyector::FallarLlamada(1, Red());  // any statement sent would meet it
    EXPECT_EQ(NumeroError([&] { db.ExisteEnTabla("V_TA_Cajas", "1 OR 1=1", "IdCajas", nullptr, Variant(tipo)); }),
              err::TypeMismatch);
    EXPECT_EQ(NumeroError([&] { db.DatosTabla("V_TA_Cajas", "1 OR 1=1", "Descripcion", "IdCajas", Variant(tipo)); }),
              err::TypeMismatch);
    // The planned fault is still waiting, which proves that neither call sent a statement.
    EXPECT_EQ(ado::inyector::LlamadasPendientes(), 1);
    // Removes the unused fault, so that it cannot hit a later statement.
    ado::inyector::Limpiar();
  }
}
