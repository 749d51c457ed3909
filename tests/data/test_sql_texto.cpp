/*
 * Checks how values become SQL literals, how ADO type codes fall into classes, and how object
 * names and paths are cut down to a part. The literal tests push tables of value, kind and
 * expected text through SQLValue. Reading money text depends on shared regional settings, so those
 * tests replace the separators through a scoped guard that restores them, and a new case that
 * parses amounts needs one too. The type-code tests compare each predicate with a list of codes,
 * and the name tests also check which arguments are changed in place.
 */
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/regional.h"
#include "data/sql_texto.h"

using namespace kes;

namespace {

// Regional settings with the given decimal separator for the duration of a test.
class ConRegional {
 public:
  // The initializer copies the whole settings before the body changes them. The thousands
  // separator is set together with the decimal one so that the two never coincide: ',' pairs with
  // '.', and another decimal pairs with ','.
  explicit ConRegional(char decimal) : antes_(ConfigRegional()) {
    ConfigRegional().decimal = decimal;
    ConfigRegional().miles = decimal == ',' ? '.' : ',';
  }
  ~ConRegional() { ConfigRegional() = antes_; }

 private:
  Regional antes_;
};

// The type check is not fatal: a result that is not text is recorded as a failure and Texto() is
// still called on it.
std::string Sql(const Variant& v, std::string_view tipo) {
  Variant r = SQLValue(v, tipo);
  EXPECT_TRUE(r.EsTexto());
  return r.Texto();
}

}  // namespace

TEST(SQLValue, LiteralsByKindWhateverTheDecimalSeparator) {
  struct Caso {
    Variant valor;
    const char* tipo;
    const char* sql;
  } casos[] = {
      // money
      {Money::Parse("12.5").value(), "@", "12.5"},
      {12.5, "@", "12.5"},
      {Money(), "@", "0"},
      {-3, "@", "-3"},
      {Money::Parse("1234.5678").value(), "@", "1234.5678"},
      {Variant::Null(), "@", "0"},
      {Variant(), "@", "0"},
      {" ", "@", "0"},
      // text
      {"O'Neil", "'", "'O''Neil'"},
      {"''", "'", "''''''"},
      {"", "'", "''"},
      {Variant(), "'", "''"},
      {Variant::Null(), "'", "NULL"},
      {1234.5, "'", "'1234.5'"},
      {Fecha::Crear(2024, 3, 5), "'", "'2024-03-05'"},
      // anything else
      {Variant::Null(), "", "NULL"},
      {1234.5, "", "1234.5"},
      {-0.25, "x", "-0.25"},
      {42, "", "42"},
      {static_cast<int16_t>(-7), "", "-7"},
      {2.5f, "", "2.5"},
      {Money::Parse("-0.0001").value(), "", "-0.0001"},
      {Fecha::Crear(2024, 3, 5), "", "'2024-03-05'"},
      {Fecha::Crear(2024, 3, 5, 14, 7, 9), "", "'2024-03-05 14:07:09'"},
      {true, "", "1"},
      {false, "", "0"},
      {"GETDATE()", "", "GETDATE()"},
      {Variant(), "", ""},
  };
  // Each pass builds its own guard, so the settings are restored before the next separator. The
  // expected literals keep the point in both passes: 1234.5 must not come out as 1234,5.
  for (char decimal : {',', '.'}) {
    ConRegional r(decimal);
    for (const auto& c : casos) EXPECT_EQ(Sql(c.valor, c.tipo), c.sql) << c.sql << " decimal " << decimal;
  }
}

TEST(SQLValue, MoneyTextIsReadInTheRegionalFormatAndDefaultKindQuotes) {
  {
    // With ',' as the decimal, '.' groups thousands: "1.234,5" loses its point and its comma
    // becomes one, giving 1234.5.
    ConRegional r(',');
    EXPECT_EQ(Sql("12,5", "@"), "12.5");
    EXPECT_EQ(Sql("1.234,5", "@"), "1234.5");
    EXPECT_EQ(Sql("abc", "@"), "0");
    // Read as the utility component reads money: a lone "." that is no grouping is the
    // decimal point, so a typed 12.5 never becomes 125.
    struct {
      const char *texto, *sql;
    } casos[] = {{"12.5", "12.5"}, {"-0.25", "-0.25"}, {"1.234", "1234"}, {"1.234.567,5", "1234567.5"}};
    for (auto& c : casos) EXPECT_EQ(Sql(c.texto, "@"), c.sql) << c.texto;
  }
  {
    ConRegional r('.');
    EXPECT_EQ(Sql("12.5", "@"), "12.5");
  }
  EXPECT_EQ(SQLValue("O'Neil").Texto(), "'O''Neil'");
  EXPECT_EQ(SQLValue(Variant::Null()).Texto(), "NULL");
}

// An amount outside the money range is error 6 rather than the literal 0; a text that is
// no amount still gives 0.
TEST(SQLValue, MoneyOutsideTheRangeIsAnOverflow) {
  // The amounts below are typed with a decimal comma. Their limits are those of a signed 64-bit
  // count of ten-thousandths: 9223372036854775807 / 10000 is 922337203685477.5807, and the
  // negative side reaches one step further, to 5808.
  ConRegional r(',');
  struct Caso {
    Variant valor;
    const char* sql;  // nullptr: error 6
  } casos[] = {
      {"922337203685477,5807", "922337203685477.5807"},
      {"922337203685477,5808", nullptr},
      {"922337203685478", nullptr},
      {"-922337203685477,5808", "-922337203685477.5808"},
      {"-922337203685477,5809", nullptr},
      {"1234567890123456789012345678901", nullptr},
      {9.2e14, "920000000000000"},
      {1e15, nullptr},
      {-1e300, nullptr},
      {"abc", "0"},
      {"12abc", "0"},
  };
  for (const auto& c : casos) {
    const std::string que = c.valor.ToText();
    if (c.sql) {
      EXPECT_EQ(Sql(c.valor, "@"), c.sql) << que;
      continue;
    }
    // The failure line is reached only when SQLValue returns normally. An exception that is not an
    // Error leaves the loop and ends the test.
    try {
      (void)SQLValue(c.valor, "@");
      ADD_FAILURE() << que << " gave no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number, err::Overflow) << que;
    }
  }
}

TEST(FieldTypes, ClassesOfAdoTypeCodes) {
  struct Clase {
    bool (*f)(long);
    std::vector<long> codigos;
  } clases[] = {
      {adodate, {7, 64, 133, 134, 135, 137}},
      {ADOText, {8, 129, 130, 200, 201, 202, 203}},
      {ADONumeric, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131}},
      {ADOCurrency, {6}},
      {ADOBoolean, {11}},
  };
  // Sweeping from -1 to 300 also checks that unlisted codes are refused: 6 is listed for
  // ADOCurrency alone, so ADONumeric must be false for it.
  for (const auto& c : clases)
    for (long q = -1; q <= 300; ++q) {
      bool esperado = std::find(c.codigos.begin(), c.codigos.end(), q) != c.codigos.end();
      EXPECT_EQ(c.f(q), esperado) << q;
    }
  // The conditional binds looser than ||, so a quote is expected when either predicate holds.
  for (long q = -1; q <= 300; ++q) EXPECT_EQ(ADOComilla(q), adodate(q) || ADOText(q) ? "'" : "") << q;
  EXPECT_EQ(ADOComilla(131), "");
  EXPECT_EQ(ADOComilla(135), "'");
  EXPECT_EQ(ADOComilla(202), "'");
  EXPECT_EQ(ADOComilla(6), "");
}

TEST(ObjectNames, BracketsConnectOwnerAndFolder) {
  EXPECT_EQ(AddBrackets("Nota de Credito"), "[Nota de Credito]");
  EXPECT_EQ(AddBrackets("[Nota de Credito]"), "[Nota de Credito]");
  EXPECT_EQ(AddBrackets("CLIENTES"), "CLIENTES");
  EXPECT_EQ(StripBrackets("[Nota de Credito]"), "Nota de Credito");
  EXPECT_EQ(StripBrackets("CLIENTES"), "CLIENTES");
  EXPECT_EQ(StripBrackets("["), "");
  EXPECT_EQ(StripConnect("CLIENTES -> Servidor"), "CLIENTES");
  EXPECT_EQ(StripConnect("CLIENTES"), "CLIENTES");
  EXPECT_EQ(StripConnect("->X"), "");
  EXPECT_EQ(StripFileName("C:\\Datos\\base.mdb"), "C:\\Datos");
  EXPECT_EQ(StripFileName("base.mdb"), "");

  // StripOwner shortens its argument as well as returning the name. The second call shows that a
  // name without an owner passes through unchanged.
  std::string n = "dbo.CLIENTES";
  EXPECT_EQ(StripOwner(n), "CLIENTES");
  EXPECT_EQ(n, "CLIENTES");
  EXPECT_EQ(StripOwner(n), "CLIENTES");

  // With two dots the first part is dropped, in the argument too. With one dot the argument stays
  // as it is and the flag chooses the side: false gives the owner, true the table.
  std::string dos = "base.dbo.CLIENTES";
  EXPECT_EQ(stSTF(dos, false), "dbo.CLIENTES");
  EXPECT_EQ(dos, "dbo.CLIENTES");
  std::string uno = "dbo.CLIENTES";
  EXPECT_EQ(stSTF(uno, false), "dbo");
  EXPECT_EQ(stSTF(uno, true), "CLIENTES");
  EXPECT_EQ(uno, "dbo.CLIENTES");
  std::string sin = "CLIENTES";
  EXPECT_EQ(stSTF(sin, false), "CLIENTES");
}
