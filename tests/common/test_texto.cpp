/*
 * Checks the text helpers that trim blanks, compare and search without regard to case, and
 * capitalise words. The cases fix two rules that callers can easily mix up: which characters count
 * as blank for each function, and what an empty search text gives.
 */
#include "common/texto.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

TEST(Texto, TwoKindsOfBlank) {
  struct Caso {
    const char* entrada;
    const char* trim;
    const char* blancos;
  };
  // Trim removes spaces only, so "\t a \r\n" comes back whole, while RecortarBlancos also removes
  // tabs, carriage returns and line feeds and leaves "a".
  const Caso casos[] = {
      {"  a b  ", "a b", "a b"},   {"\t a \r\n", "\t a \r\n", "a"}, {" \ta\t ", "\ta\t", "a"},
      {"", "", ""},                {"   ", "", ""},                  {"\r\n", "\r\n", ""},
      {"\va\v", "\va\v", "\va\v"},  // only the four blanks count
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Trim(c.entrada), c.trim) << '"' << c.entrada << '"';
    EXPECT_EQ(RecortarBlancos(c.entrada), c.blancos) << '"' << c.entrada << '"';
    // EnBlanco must be true exactly when RecortarBlancos leaves nothing, even where Trim keeps the
    // text, as with "\r\n".
    EXPECT_EQ(EnBlanco(c.entrada), std::string(c.blancos).empty()) << '"' << c.entrada << '"';
  }
  EXPECT_EQ(LTrim("  a  "), "a  ");
  EXPECT_EQ(RTrim("  a  "), "  a");
}

TEST(Texto, CaseIgnoredCoversLatinLetters) {
  EXPECT_TRUE(IgualSinCaso("Ñandú", "ñANDÚ"));
  EXPECT_FALSE(IgualSinCaso("a", "á"));
  EXPECT_FALSE(IgualSinCaso("ab", "abc"));
  EXPECT_TRUE(ContieneSinCaso("Proveedor OraOLEDB.Oracle", "ORACLE"));
  EXPECT_TRUE(ContieneSinCaso("PEÑA", "eña"));
  EXPECT_TRUE(ContieneSinCaso("x", ""));
  EXPECT_FALSE(ContieneSinCaso("SQL", "sqlite"));
  EXPECT_EQ(BuscarSinCaso("select a ORDER BY b order by c", "order by"), 9u);
  // Starting at 10 passes over the match at 9, and the result 20 still counts from the start of
  // the text.
  EXPECT_EQ(BuscarSinCaso("select a ORDER BY b order by c", "order by", 10), 20u);
  // An empty search text is not found here, although ContieneSinCaso says it is contained.
  EXPECT_EQ(BuscarSinCaso("abc", ""), std::string_view::npos);
  EXPECT_EQ(BuscarSinCaso("ab", "abc"), std::string_view::npos);
  EXPECT_TRUE(EmpiezaSinCaso("xSELECT", 1, "select"));
  EXPECT_FALSE(EmpiezaSinCaso("xSEL", 1, "select"));
  // A start beyond the end is false even for an empty prefix.
  EXPECT_FALSE(EmpiezaSinCaso("x", 2, ""));
}

TEST(Texto, ProperCaseStartsEveryWordWithACapital) {
  struct Caso {
    const char* entrada;
    const char* esperado;
  };
  // Only blanks begin a new word, so "x-y.z" gives "X-y.z"; repeated blanks are kept.
  for (const Caso& c : {Caso{"MATERIAL ELECTRICO", "Material Electrico"}, Caso{"familias", "Familias"},
                        Caso{"  dos  blancos ", "  Dos  Blancos "}, Caso{"ñandú ÁRBOL", "Ñandú Árbol"},
                        Caso{"a\tb\nc", "A\tB\nC"}, Caso{"x-y.z", "X-y.z"}, Caso{"", ""}})
    EXPECT_EQ(NombrePropio(c.entrada), c.esperado) << c.entrada;
}

}  // namespace
}  // namespace kes
