// In-store bar codes: the minus in front, the start of the data part and the sixteen layouts.
#include <gtest/gtest.h>

#include <string>

#include "common/regional.h"
#include "records/codigo_barra.h"
#include "startup/estado.h"
#include "tests/support/testsupport.h"

namespace kes {
namespace {

// Runs DecodificaCodigoBarra over the bar code layouts. The layout and its decimals are globals
// set before each call; the function rewrites the code, quantity and amount in place and returns
// the sign. A separate test covers the divisor taken from the decimals, and the last one a code
// that can't be read as digits.
class CodigoBarra : public ::testing::Test {
 protected:
  CodigoBarra() { FijarRegionalArgentina(); }
  // The layout and decimals outlive the test object, so they are cleared to keep one test's layout
  // from reaching the next.
  ~CodigoBarra() override {
    gMascaraCodigoBarra.clear();
    gDecimalesCodigoBarra.clear();
  }
};

Money M(const char* texto) { return *Money::Parse(texto); }

// The starting 7 and 5 work as markers: a row that expects them back says the layout must not
// touch that value.
struct Caso {
  const char* mascara;
  const char* decimales;
  const char* codigo;
  const char* codigoFinal;
  double cantidadFinal;  // the quantity starts at 7
  Money importeFinal;    // the amount starts at 5
  int signo;
};

// With "2CCCCCTTTTTT0" and two decimals, "2012340012345" splits into 2, "01234", "001234" and a
// final 5, giving code "01234" and amount 12.34. A minus in front turns the quantity into -1 and
// the amount into -12.34. In layouts that don't write the leading 2, a 13-digit code is read after
// it, so "2123450012342" and "123450012342" both give "12345" and 1234.
TEST_F(CodigoBarra, SignStartAndLayouts) {
  const Money cinco = Money::FromLong(5);
  const Caso casos[] = {
      // No layout: only the minus of a candidate goes.
      {"", "", "123456789012", "123456789012", 7, cinco, 1},
      {"", "", "-012345678901", "012345678901", 7, cinco, -1},
      {"", "", "-2012340012345", "2012340012345", 7, cinco, -1},
      {"", "", "-512345678901", "-512345678901", 7, cinco, 1},
      {"", "", "ABCDEFGHIJKL", "ABCDEFGHIJKL", 7, cinco, 1},
      {"", "", "-2ABC", "-2ABC", 7, cinco, 1},
      // Amounts, brought to money with the decimals.
      {"2CCCCCTTTTTT0", "2", "2012340012345", "01234", 1, M("12.34"), 1},
      {"2CCCCCTTTTTT0", "2", "-2012340012345", "01234", -1, M("-12.34"), -1},
      {"2ccccctttttt0", "2", "2012340012345", "01234", 1, M("12.34"), 1},
      {"2CCCCCTTTTTT0", "7", "2012340012345", "01234", 1, M("1234"), 1},
      {"2CCCCCTTTTTT0", "4", "2012340012345", "01234", 1, M("0.1234"), 1},
      {"0CCCCCTTTTT", "1", "2012345001237", "12345", 1, M("12.3"), 1},
      {"CCCCCTTTTTT", "0", "123450012342", "12345", 1, M("1234"), 1},
      {"CCCCCTTTTTT", "0", "2123450012342", "12345", 1, M("1234"), 1},
      {"CCCCCCTTTTT", "2", "-012345600123", "012345", -1, M("600.12"), -1},
      {"CCCCCTTTTT", "0", "2012345000127", "12345", 1, M("12"), 1},
      {"CCCCTTTTT", "0", "2001234000127", "1234", 1, M("12"), 1},
      // At a length other than 12 or 13 the first three forms read nothing.
      {"2CCCCCTTTTTT0", "2", " 0123456789012", " 0123456789012", 1, cinco, 1},
      // Forms without a value.
      {"CCCC0TTTTTT", "2", "-012345678901", "0123", -1, cinco, -1},
      {"CCCCC0PPPPP", "", "123456789012", "1234", 7, cinco, 1},
      {"CCCCC0QQQQQ", "", "123456789012", "12345", 7, cinco, 1},
      // Weights in thousandths, quantities with the decimals, both signed.
      {"0CCCCCPPPPP", "", "2012345015007", "12345", 1.5, cinco, 1},
      {"0CCCCCPPPPP", "", "-2012345015007", "12345", -1.5, cinco, -1},
      {"CCCCCCPPPPP", "", "-012345601500", "012345", -60.15, cinco, -1},
      {"CCCCCPPPPPP", "", "2012345002507", "12345", 0.25, cinco, 1},
      {"00CCCCPPPPP", "", "2001234001507", "1234", 0.15, cinco, 1},
      {"00CCCCQQQQQ", "1", "2001234001507", "1234", 15, cinco, 1},
      {"0CCCCCQQQQQ", "3", "-2090001015007", "90001", -1.5, cinco, -1},
      {"CCCCCCQQQQQ", "0", "123456000129", "123456", 12, cinco, 1},
      // A text that names no layout.
      {"XCCCCC", "2", "-2012340012345", "2012340012345", 7, cinco, -1},
  };
  for (const Caso& c : casos) {
    gMascaraCodigoBarra = c.mascara;
    gDecimalesCodigoBarra = c.decimales;
    // Fresh copies for each row, because the call overwrites all three.
    std::string codigo = c.codigo;
    double cantidad = 7;
    Money importe = cinco;
    int signo = DecodificaCodigoBarra(codigo, cantidad, importe);
    EXPECT_EQ(codigo, c.codigoFinal) << c.mascara << " " << c.codigo;
    // Quantities come from a division in double, so they are compared with a tolerance; amounts
    // are Money and must match exactly.
    EXPECT_DOUBLE_EQ(cantidad, c.cantidadFinal) << c.mascara << " " << c.codigo;
    EXPECT_EQ(importe, c.importeFinal) << c.mascara << " " << c.codigo << " " << importe.ToString();
    EXPECT_EQ(signo, c.signo) << c.mascara << " " << c.codigo;
  }
}

// Only 1 to 4 give a power of ten; other values, including 10 and negatives, give 1 and leave the
// amount undivided. The text is read as a number from its start, so "02" and "2x" both count as 2.
TEST_F(CodigoBarra, DivisorFromTheDecimals) {
  const std::pair<const char*, long> casos[] = {{"", 1},     {"0", 1},   {"1", 10},   {"2", 100}, {"3", 1000},
                                                {"4", 10000}, {" 2", 100}, {"2x", 100}, {"02", 100}, {"5", 1},
                                                {"7", 1},     {"10", 1},  {"-2", 1},   {"x", 1}};
  for (const auto& [texto, divisor] : casos) {
    gDecimalesCodigoBarra = texto;
    EXPECT_EQ(DivisorCodigoBarra(), divisor) << "'" << texto << "'";
  }
}

// The layout takes "FGHIJK" as the amount, which can't be converted. All three arguments must keep
// their values, so the conversion has to succeed before any of them is written. Without a layout
// the same text passes unchanged.
TEST_F(CodigoBarra, LettersWhereTheLayoutReadsDigitsRaiseError13AndLeaveTheCode) {
  gMascaraCodigoBarra = "CCCCCTTTTTT";
  gDecimalesCodigoBarra = "2";
  std::string codigo = "ABCDEFGHIJKL";
  double cantidad = 7;
  Money importe = Money::FromLong(5);
  EXPECT_EQ(test::NumeroError([&] { DecodificaCodigoBarra(codigo, cantidad, importe); }), 13);
  EXPECT_EQ(codigo, "ABCDEFGHIJKL");
  EXPECT_EQ(cantidad, 7);
  EXPECT_EQ(importe, Money::FromLong(5));
}

}  // namespace
}  // namespace kes
