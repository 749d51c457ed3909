// Random statements built from the dialect's tokens: the rewriter raises nothing, leaves every
// quoted text as it was and changes nothing on a second pass.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/ado/reescritor.h"
#include "common/error.h"

namespace kes::ado {
namespace {

// How a statement begins, what may follow inside it, and what stands between statements.
const char* const kComienzos[] = {"SELECT", "SELECT TOP 5", "UPDATE T SET A =", "DELETE FROM T WHERE",
                                  "INSERT INTO T (A) VALUES ("};
const char* const kFichas[] = {
    "*", "FROM", "T", "WHERE", "A", "=", "<>", "AND", "OR", "(", ")", ",", "+", "1", "2.5", "ISNULL(A, 0)", "GETDATE()",
    "LEN(B)", "CONVERT(VARCHAR(10), A, 103)", "DATEADD(day, 1, F)", "DATEDIFF(d, F, G)", "with(nolock)",
    "ORDER BY A", "GROUP BY A", "[Nombre Col]", "@@IDENTITY", "SCOPE_IDENTITY()", "LIKE", "IS NULL",
    "SUBSTRING(B, 1, 2)", "CHARINDEX('x', B)", "IN", "RIGHT(B, 2)", "LTRIM(RTRIM(B))", "CAST(A AS INT)",
    "-- it's a comment\n", "/* don't; GO */", "\t", "\n",
};
const char* const kSeparadores[] = {";", " ; ", "\nGO\n", ";SET NOCOUNT ON;", ";BEGIN TRANSACTION;",
                                    ";COMMIT TRANSACTION;", ";ROLLBACK TRANSACTION;"};

// A quoted text that is no date: letters, blanks, doubled quotes, separators, accents.
std::string Literal(std::mt19937& azar) {
  const char* const piezas[] = {"a", "Z", " ", "''", ";", "--", "/*", "*/", "GO", "[x]", "ñ", "%", "top ", "N"};
  std::uniform_int_distribution<size_t> cual(0, std::size(piezas) - 1), largo(0, 6);
  std::string t = "'x";
  for (size_t i = 0, n = largo(azar); i < n; ++i) t += piezas[cual(azar)];
  return t + "'";
}

TEST(ReescrituraAzar, NoExceptionQuotedTextsKeptAndIdempotent) {
  std::mt19937 azar(20241227);
  std::uniform_int_distribution<size_t> ficha(0, std::size(kFichas) - 1), largo(1, 25), dado(0, 5);
  for (int caso = 0; caso < 3000; ++caso) {
    std::string sql;
    std::vector<std::string> literales;
    for (size_t k = 0, sentencias = 1 + dado(azar) % 3; k < sentencias; ++k) {
      if (k > 0) sql += kSeparadores[azar() % std::size(kSeparadores)];
      sql += kComienzos[azar() % std::size(kComienzos)];
      sql += ' ';
      for (size_t i = 0, n = largo(azar); i < n; ++i) {
        if (dado(azar) == 0) {
          literales.push_back(Literal(azar));
          sql += (dado(azar) == 0 ? "N" : "") + literales.back();
        } else {
          sql += kFichas[ficha(azar)];
        }
        sql += ' ';
      }
    }
    std::string una;
    try {
      una = ReescribirTexto(sql);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "raised '" << e.what() << "' on: " << sql;
      continue;
    }
    for (const auto& l : literales) EXPECT_NE(una.find(l), std::string::npos) << l << " lost from: " << sql;
    std::string dos;
    try {
      dos = ReescribirTexto(una);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "second pass raised '" << e.what() << "' on: " << una;
      continue;
    }
    EXPECT_EQ(dos, una) << "from: " << sql;
    if (HasFailure()) break;  // one counter-example is enough
  }
}

}  // namespace
}  // namespace kes::ado
