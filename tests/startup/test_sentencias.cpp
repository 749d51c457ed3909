/*
 * Builds INSERT and UPDATE statements from a global list of field and value pairs and compares the
 * text produced. AgregaCampoSQL turns a value into its SQL literal as it is added, and
 * ArmaSentenciaSQL then joins the pairs into a statement appended to a second global list. Both
 * lists keep a blank placeholder when empty, so positions and sizes in the checks are one higher
 * than the contents suggest. The later tests hold the separate literal routines to the same
 * result, including amounts read under different regional settings.
 */
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/regional.h"
#include "common/ado/tipos_ado.h"
#include "data/db_dll_interno.h"
#include "data/sql_texto.h"
#include "startup/sentencias.h"
#include "tests/support/testsupport.h"

using namespace kes;

namespace {
struct Sentencias : ::testing::Test {
  // The lists and the regional settings outlive a test, so they are reset here. Under the
  // Argentine settings the comma is the decimal sign, and "1.234,5" reads as 1234.5.
  void SetUp() override {
    FijarRegionalArgentina();
    VaciarCamposSQL(gCamposSQL);
    VaciarSentenciasSQL(gSentenciasSQL);
  }
};
}  // namespace

TEST_F(Sentencias, InsertFromPairsInOrder) {
  // The last argument set to true starts a new list; false appends to the current one. Passing
  // false on the first pair would keep whatever was there before.
  AgregaCampoSQL("Maquina", "PC1", "'", true);
  AgregaCampoSQL("Usuario", "O'Neil", "'", false);
  AgregaCampoSQL("Importe", "1.234,5", "@", false);
  // The word null in any letter case becomes an unquoted Null, even for a quoted kind. An empty
  // text stays '' when quoted, but a blank amount becomes 0.
  AgregaCampoSQL("Egreso", "null", "'", false);
  AgregaCampoSQL("Vacio", "", "'", false);
  AgregaCampoSQL("Cero", " ", "@", false);
  std::string where;
  ArmaSentenciaSQL(gCamposSQL, gSentenciasSQL, "Control_Acceso", false, where);
  // The statement sits between two blank entries, so it is read at index 1.
  ASSERT_EQ(gSentenciasSQL.size(), 3u);
  EXPECT_EQ(gSentenciasSQL[0], "");
  EXPECT_EQ(gSentenciasSQL[1],
            "INSERT INTO Control_Acceso (Maquina,Usuario,Importe,Egreso,Vacio,Cero) "
            "VALUES ('PC1','O''Neil',1234.5,Null,'',0)");
  EXPECT_EQ(gSentenciasSQL[2], "");
  // The list went back to its empty state.
  ASSERT_EQ(gCamposSQL.size(), 1u);
  EXPECT_EQ(gCamposSQL[0].Campo + gCamposSQL[0].Valor, "");
}

TEST_F(Sentencias, NewListReplacesTheOldOneAndOtherKindsGoUnquoted) {
  AgregaCampoSQL("A", "1", "'", true);
  AgregaCampoSQL("B", "GETDATE()", "", true);
  AgregaCampoSQL("C", "NuLl", "@", false);
  ASSERT_EQ(gCamposSQL.size(), 2u);
  EXPECT_EQ(gCamposSQL[0].Valor, "GETDATE()");
  EXPECT_EQ(gCamposSQL[1].Valor, "Null");
  EXPECT_THROW(AgregaCampoSQL("D", "abc", "@", false), Error);
}

TEST_F(Sentencias, UpdateAddsWhereOnlyWhenMissing) {
  AgregaCampoSQL("Descripcion", "Caja 1", "'", true);
  AgregaCampoSQL("Activo", "1", "@", false);
  std::string where = "ID = 5";
  // The final true keeps the pairs for another statement; without it the list is emptied, as the
  // second call below shows.
  ArmaSentenciaSQL(gCamposSQL, gSentenciasSQL, "V_TA_Cajas", true, where, true);
  // The condition is changed in the caller's variable too. Its added leading space, after the one
  // already written by the builder, explains the double space in the next check.
  EXPECT_EQ(where, " WHERE ID = 5");
  EXPECT_EQ(gSentenciasSQL[1], "UPDATE V_TA_Cajas SET Descripcion = 'Caja 1',Activo = 1  WHERE ID = 5");
  // Kept pairs build the next statement too.
  ASSERT_EQ(gCamposSQL.size(), 2u);
  std::string otro = "where ID = 6";
  ArmaSentenciaSQL(gCamposSQL, gSentenciasSQL, "V_TA_Cajas", true, otro);
  EXPECT_EQ(otro, "where ID = 6");
  // A statement adds two entries, itself and a blank one after it: 3 + 2 = 5, with the new
  // statement at index 3.
  ASSERT_EQ(gSentenciasSQL.size(), 5u);
  EXPECT_EQ(gSentenciasSQL[3], "UPDATE V_TA_Cajas SET Descripcion = 'Caja 1',Activo = 1 where ID = 6");
  EXPECT_EQ(gSentenciasSQL[4], "");
  EXPECT_EQ(gCamposSQL.size(), 1u);
}

TEST_F(Sentencias, PairsAddedToTheEmptyStateSkipItsPlaceholder) {
  AgregaCampoSQL("A", "x", "'", false);
  // Appending to the empty state leaves the blank pair in front, giving two entries; the builder
  // must skip it or the INSERT would have a nameless column.
  ASSERT_EQ(gCamposSQL.size(), 2u);
  std::string where;
  ArmaSentenciaSQL(gCamposSQL, gSentenciasSQL, "T", false, where);
  EXPECT_EQ(gSentenciasSQL[1], "INSERT INTO T (A) VALUES ('x')");
}

// Amounts are written as typed: the literal of SQLValue (the rule of TextoAMoneda) under each
// region; a text that rule cannot read is refused, never written as 0.
TEST_F(Sentencias, AmountsGiveTheLiteralOfSQLValueUnderEveryRegion) {
  // The same text can mean different amounts. Under en_US the comma only groups digits, so "-0,5"
  // reads as -5, and "1.234,50" is refused because a comma follows the decimal point. Under es_AR
  // "12.5" still reads as 12.5, while the point in "1.234,50" groups thousands.
  struct Caso {
    const char* valor;
    const char* esAR;
    const char* enUS;  // nullptr: refused
  } casos[] = {{"12.5", "12.5", "12.5"},
               {"1234.5", "1234.5", "1234.5"},
               {"1.234,50", "1234.5", nullptr},
               {"-0,5", "-0.5", "-5"}};
  for (bool argentina : {true, false}) {
    if (argentina) FijarRegionalArgentina();
    else ConfigRegional() = Regional{'.', ',', 2, "$"};
    for (auto& c : casos) {
      SCOPED_TRACE(std::string(c.valor) + (argentina ? " es_AR" : " en_US"));
      const char* esperado = argentina ? c.esAR : c.enUS;
      if (!esperado) {
        // The refusal must be a type mismatch; writing 0 instead would store a wrong amount
        // unnoticed.
        EXPECT_EQ(test::NumeroError([&] { AgregaCampoSQL("Importe", c.valor, "@", true); }), err::TypeMismatch);
        continue;
      }
      AgregaCampoSQL("Importe", c.valor, "@", true);
      ASSERT_EQ(gCamposSQL.size(), 1u);
      EXPECT_EQ(gCamposSQL[0].Valor, SQLValue(Variant(c.valor), "@").ToText());
      EXPECT_EQ(gCamposSQL[0].Valor, esperado);
    }
  }
  // Puts back the region changed by the loop, since the setting is shared with whatever runs next.
  FijarRegionalArgentina();
}

// Every builder writes a value through the same literal routine, so one input gives one literal.
TEST_F(Sentencias, EveryBuilderWritesTheSameLiteral) {
  const char* textos[] = {"O'Neil", "", "a''b", "  x  ", "ñandú'", "'; DROP TABLE x --"};
  for (const char* t : textos) {
    // Entrecomillar gives the reference literal, and the three other routes are compared with it:
    // SQLValue, the pair list and the search key.
    const std::string esperado = Entrecomillar(t);
    EXPECT_EQ(SQLValue(Variant(t), "'").ToText(), esperado) << t;
    AgregaCampoSQL("C", t, "'", true);
    EXPECT_EQ(gCamposSQL.back().Valor, esperado) << t;
    EXPECT_EQ(busqueda::ValorClave(t, ado::adVarChar), esperado) << t;
  }
  struct Importe {
    const char* texto;
    const char* literal;
  };
  // Money keeps four decimals, and exact halves round to the even digit: 0,00005 lies between 0
  // and 0.0001 and gives 0, while 0,00015 lies between 0.0001 and 0.0002 and gives 0.0002.
  const Importe importes[] = {{"12,5", "12.5"},     {"1.234,56", "1234.56"}, {"-3", "-3"}, {"", "0"},
                              {"  ", "0"},          {"0,00005", "0"},         {"0,00015", "0.0002"},
                              {"1234.5", "1234.5"},};
  for (const auto& c : importes) {
    std::string literal;
    // An error is turned into text so that a wrong refusal shows up as a mismatch with its number
    // and the remaining amounts are still checked.
    try {
      literal = LiteralMoneda(c.texto);
    } catch (const Error& e) {
      literal = "error " + std::to_string(e.Number);
    }
    EXPECT_EQ(literal, c.literal) << c.texto;
    EXPECT_EQ(SQLValue(Variant(c.texto), "@").ToText(), literal) << c.texto;
    AgregaCampoSQL("C", c.texto, "@", true);
    EXPECT_EQ(gCamposSQL.back().Valor, literal) << c.texto;
  }
  // An amount outside the money range is an overflow in both.
  for (const char* t : {"922337203685478", "-922337203685477,5809", "1234567890123456789012345678901"}) {
    // The money range ends at 922337203685477.5807 and -922337203685477.5808. The second text is
    // therefore just one ten-thousandth too low, which catches a limit check that ignores the
    // decimals.
    EXPECT_EQ(test::NumeroError([&] { AgregaCampoSQL("C", t, "@", true); }), err::Overflow) << t;
    EXPECT_EQ(test::NumeroError([&] { (void)SQLValue(Variant(t), "@"); }), err::Overflow) << t;
  }
  // A text that is no amount: the statement builder refuses it; SQLValue raises nothing and writes 0.
  EXPECT_THROW(LiteralMoneda("doce"), Error);
  EXPECT_THROW(AgregaCampoSQL("C", "doce", "@", true), Error);
  EXPECT_EQ(SQLValue(Variant("doce"), "@").ToText(), "0");
}
