/*
 * Runs Parametrizar on literal SQL and checks both outcomes. When values are taken, the result
 * carries the statement with ?1, ?2 and so on in place of the literals, plus the values in the
 * same order, which Valores flattens into one string for comparing. When nothing may be taken, the
 * result is empty and tests as false.
 */
#include "common/ado/parametrizar.h"

#include <gtest/gtest.h>

namespace {

using kes::ado::Parametrizar;

struct Caso {
  const char* sql;
  const char* texto;  // nullptr: left to the engine unchanged
  const char* valores;
};

// Each value is followed by one blank. Reals go through std::to_string, which prints six decimals,
// so 1.5 becomes 1.500000. The doubled quote of O''Brien is expected here as a single one.
std::string Valores(const kes::ado::Parametrizada& p) {
  std::string s;
  for (auto& v : p.valores)
    s += v.tipo == kes::ado::ValorTomado::Texto ? "'" + v.texto + "' "
         : v.tipo == kes::ado::ValorTomado::Entero ? std::to_string(v.entero) + " "
                                                  : std::to_string(v.real) + " ";
  return s;
}

// One statement may mix both treatments: 1e5 and 0x1F stay in the text while 'z' becomes ?1, so
// the numbering counts only the values taken.
TEST(Parametrizar, TakesValuesAfterComparisonsOfTheOuterWhereOrSet) {
  const Caso casos[] = {
      {"SELECT a FROM t WHERE b = 'x' AND c >= 12", "SELECT a FROM t WHERE b = ?1 AND c >= ?2", "'x' 12 "},
      {"UPDATE t SET a = 'O''Brien', n = 1.5 WHERE k = 7", "UPDATE t SET a = ?1, n = ?2 WHERE k = ?3",
       "'O'Brien' 1.500000 7 "},
      {"select 'col' AS x FROM t WHERE k<>'a'", "select 'col' AS x FROM t WHERE k<>?1", "'a' "},
      // Not exact as the engine reads them, or not after a comparison: kept in the text.
      {"SELECT * FROM t WHERE a = 1e5 AND b = 0x1F AND c = 'z'", "SELECT * FROM t WHERE a = 1e5 AND b = 0x1F AND c = ?1",
       "'z' "},
      {"DELETE FROM t WHERE k = 1234567890123456789 AND j = 2", "DELETE FROM t WHERE k = 1234567890123456789 AND j = ?1",
       "2 "},
      {"SELECT * FROM t WHERE [a b] = 'x' -- k = 'y'\n", "SELECT * FROM t WHERE [a b] = ?1 -- k = 'y'\n", "'x' "},
  };
  for (const auto& c : casos) {
    auto p = Parametrizar(c.sql);
    // ASSERT, since the next lines dereference p.
    ASSERT_TRUE(p) << c.sql;
    EXPECT_EQ(p->texto, c.texto) << c.sql;
    EXPECT_EQ(Valores(*p), c.valores) << c.sql;
  }
}

TEST(Parametrizar, LeavesToTheEngineWhatItCannotTakeSafely) {
  const char* casos[] = {
      "SELECT a FROM t",                           // no value
      "SELECT a FROM t WHERE b = ?",               // parameters of its own
      "SELECT a FROM t WHERE b = :b",
      "SELECT a FROM t WHERE b = @b",
      "SELECT a FROM t WHERE b = $b",
      "CREATE TABLE t (a TEXT DEFAULT 'x')",       // no data statement
      "PRAGMA user_version = 3",
      "SELECT a FROM t WHERE b = 'unterminated",   // unreadable to its end
      "SELECT a FROM [t WHERE b = 'x'",
  };
  for (const char* sql : casos) EXPECT_FALSE(Parametrizar(sql)) << sql;
}

}  // namespace
