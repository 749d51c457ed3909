// Edge values of the shared value types: the limits of each range, rounding ties, texts
// that look like numbers, and dates at the ends of the calendar and of the day.
#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "common/error.h"
#include "common/fecha.h"
#include "common/money.h"
#include "common/programa.h"
#include "common/regional.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"

using namespace kes;

namespace {

// The expected texts use a comma for decimals and a point for thousands, so each test sets these
// separators first and does not depend on what ran before it.
class Bordes : public ::testing::Test {
 protected:
  void SetUp() override { FijarRegionalArgentina(); }
};

}  // namespace

TEST_F(Bordes, NumbersToTextUseFifteenDigitsAndVbExponents) {
  struct Caso {
    double d;
    const char* texto;
  } casos[] = {
      {1e6, "1000000"},         {2e9, "2000000000"},      {1e14, "100000000000000"}, {1e15, "1E+15"},
      {123456789012345680000.0, "1,23456789012346E+20"},  {0.0001, "0,0001"},         {1e-5, "1E-05"},
      {-0.0, "0"},              {0.1 + 0.2, "0,3"},       {1.0 / 3, "0,333333333333333"}, {-1234.5, "-1234,5"},
      {999999999999999.0, "999999999999999"}, {-1e15, "-1E+15"}, {-42.0, "-42"}, {2.5e-7, "2,5E-07"},
  };
  for (auto c : casos) {
    // Fifteen significant digits hide the binary error: 0.1 + 0.2 is slightly above 0.3 and shows
    // as "0,3". A number that needs sixteen digits before the comma changes to an exponent, so
    // 999999999999999 is written in full and 1e15 is "1E+15". On the small side 0.0001 is still
    // plain and 1e-5 is not. Minus zero loses its sign.
    EXPECT_EQ(NumeroATexto(c.d), c.texto) << c.d;
    EXPECT_EQ(Variant(c.d).ToText(), c.texto) << c.d;
  }
  // The same digits and exponents, but with a point whatever the regional settings say.
  EXPECT_EQ(NumeroConPunto(1e6), "1000000");
  EXPECT_EQ(NumeroConPunto(-1234.5), "-1234.5");
  EXPECT_EQ(NumeroConPunto(1e-5), "1E-05");
  // Single precision shows seven digits.
  EXPECT_EQ(Variant(1e6f).ToText(), "1000000");
  // This value needs eight digits, one more than single precision shows, so it takes the exponent
  // form.
  EXPECT_EQ(Variant(1e7f).ToText(), "1E+07");
  EXPECT_EQ(Variant(0.1f).ToText(), "0,1");
  EXPECT_EQ(Variant(1.0f / 3).ToText(), "0,3333333");
}

TEST_F(Bordes, RegionalTextsThatAreAndAreNotNumbers) {
  // The C library reads "inf", "nan" and "0x10" as numbers, so a conversion resting on it has to
  // refuse them itself. A lone currency sign or exponent is no number either.
  for (const char* no : {"inf", "-inf", "nan", "infinity", "0x10", "1,5x", "e5", "$", "--1"})
    EXPECT_FALSE(IsNumeric(Variant(no))) << no;
  // The currency symbol may have a blank after it or not, and the digits before the comma may be
  // missing.
  for (const char* si : {"1e5", "-1.234,5", "$ 12,50", "$12,50", " +7 ", ",5"}) EXPECT_TRUE(IsNumeric(Variant(si))) << si;
  EXPECT_EQ(Variant("$ 12,50").ToDouble(), 12.5);
  EXPECT_EQ(Variant("$ 1.234,50").ToMoney().raw(), 12345000);
  EXPECT_EQ(test::NumeroError([] { (void)Variant("nan").ToDouble(); }), err::TypeMismatch);
  // Too large is an overflow; too small is zero.
  EXPECT_EQ(test::NumeroError([] { (void)Variant("1e400").ToDouble(); }), err::Overflow);
  EXPECT_EQ(test::NumeroError([] { (void)Variant("-1e400").ToDouble(); }), err::Overflow);
  EXPECT_EQ(Variant("1e-400").ToDouble(), 0);
  // The exponent is huge but the digits are all zero, so the value is zero and not an overflow.
  EXPECT_EQ(Variant("0,000e999").ToDouble(), 0);
}

TEST_F(Bordes, WholeNumberConversionsRoundHalfToEvenUpToTheLimits) {
  struct Caso {
    double d;
    int32_t l;
  } casos[] = {
      {0.5, 0}, {-0.5, 0}, {1.5, 2}, {-1.5, -2}, {2.5, 2}, {-2.5, -2}, {2147483647.4, INT32_MAX},
      {-2147483648.5, INT32_MIN}, {-2147483648.4, INT32_MIN},
  };
  // The value is rounded first and compared with the limits afterwards. 2147483647.4 rounds down
  // into the range, and -2147483648.5 is a tie that goes to the even -2147483648, which still
  // fits.
  for (auto c : casos) EXPECT_EQ(Variant(c.d).ToLong(), c.l) << c.d;
  // The first value is a tie whose even neighbour is 2147483648, one too many. NaN has no whole
  // number and gives the same error.
  for (double d : {2147483647.5, -2147483649.0, 1e300, std::nan("")})
    EXPECT_EQ(test::NumeroError([d] { (void)Variant(d).ToLong(); }), err::Overflow) << d;
  EXPECT_EQ(Variant(-32768.5).ToInteger(), -32768);
  EXPECT_EQ(Variant(32766.5).ToInteger(), 32766);
  // 32767.5 goes to the even 32768 and leaves the range, while 32766.5 above goes to 32766.
  EXPECT_EQ(test::NumeroError([] { (void)Variant(32767.5).ToInteger(); }), err::Overflow);
  // Money and text round to whole numbers by the same rule as doubles.
  EXPECT_EQ(Variant(Money::Parse("-2.5").value()).ToLong(), -2);
  EXPECT_EQ(Variant("-2147483648,5").ToLong(), INT32_MIN);
}

TEST_F(Bordes, ValSkipsLineFeedsAndOverflowsOnHugeNumbers) {
  struct Caso {
    const char* t;
    double v;
  } casos[] = {{"1\n2", 12}, {" \t- 3\n5", -35}, {"1e-400", 0}, {"-", 0}, {".", 0}, {"5.", 5}, {"1D2", 100}};
  // Blanks, tabs and line feeds are skipped even between the sign and the digits, so " \t- 3\n5"
  // is -35. A D marks an exponent just as E does. A sign or a point alone gives 0.
  for (auto c : casos) EXPECT_EQ(Val(c.t), c.v) << c.t;
  // Too large a number is an error, while the tiny 1e-400 in the table reads as 0.
  EXPECT_EQ(test::NumeroError([] { (void)Val("1e400"); }), err::Overflow);
}

TEST_F(Bordes, MoneyAtTheEndsOfItsRange) {
  // The limits are 922337203685477.5807 and -922337203685477.5808. The negative side has one count
  // more, which is why changing the sign of min, or dividing it by -1, does not fit.
  const Money max = Money::Raw(INT64_MAX), min = Money::Raw(INT64_MIN);
  // Rounding or dividing past the range is an overflow, never a wrapped value.
  EXPECT_EQ(test::NumeroError([&] { (void)max.Redondear(0); }), err::Overflow);
  // The nearest whole amount, -922337203685478, is below the minimum.
  EXPECT_EQ(test::NumeroError([&] { (void)min.Redondear(0); }), err::Overflow);
  EXPECT_EQ(test::NumeroError([&] { (void)(min / Money::FromLong(-1)); }), err::Overflow);
  EXPECT_EQ(test::NumeroError([&] { (void)-min; }), err::Overflow);
  EXPECT_EQ(test::NumeroError([&] { (void)(min - Money::Raw(1)); }), err::Overflow);
  EXPECT_EQ(test::NumeroError([&] { (void)(max * Money::FromLong(2)); }), err::Overflow);
  // FromLong multiplies by 10000. INT64_MAX / 10000 is 922337203685477, the largest whole amount
  // that fits, so one more must be refused before the product wraps.
  EXPECT_EQ(test::NumeroError([&] { (void)Money::FromLong(INT64_MAX / 10000 + 1); }), err::Overflow);
  // One count above the minimum the change of sign fits exactly.
  EXPECT_EQ((Money::Raw(INT64_MIN + 1) / Money::FromLong(-1)).raw(), INT64_MAX);
  // The amount is 922337203685477.0807, so rounding goes down to a whole amount inside the range.
  EXPECT_EQ(Money::Raw(INT64_MAX - 5000).Redondear(0).raw(), 922337203685477 * int64_t{10000});
  EXPECT_EQ(min.ToSql(), "-922337203685477.5808");
  // The digits of this text form a number one above INT64_MAX, so Parse has to take the sign into
  // account before it decides that the amount is out of range.
  EXPECT_EQ(Money::Parse("-922337203685477.5808")->raw(), INT64_MIN);
  EXPECT_EQ(test::NumeroError([] { (void)Money::Parse("-922337203685477.5809"); }), err::Overflow);
  EXPECT_EQ(test::NumeroError([] { (void)(Money::FromLong(1) / Money()); }), err::DivisionByZero);
  // Dividing by a double zero is reported as a division by zero, not as an infinite result or an
  // overflow.
  EXPECT_EQ(test::NumeroError([] { (void)(Money::FromLong(1) / 0.0); }), err::DivisionByZero);
  EXPECT_EQ(test::NumeroError([] { (void)Money::FromDouble(std::nan("")); }), err::Overflow);

  // A negative divisor rounds as a positive one does, half to even.
  struct Caso {
    const char* a;
    const char* b;
    const char* q;
  } casos[] = {{"1", "-3", "-0.3333"}, {"-2", "3", "-0.6667"}, {"-2", "-3", "0.6667"},
               {"0.0005", "-10", "0"}, {"0.0015", "-10", "-0.0002"}, {"-0.0025", "-10", "0.0002"}};
  // 0.0015 / -10 is -1.5 counts and goes to -2, while 0.0005 / -10 is -0.5 and goes to 0, written
  // without a sign. Truncating division followed by a correction that assumes positive operands
  // would fail in these rows.
  for (auto c : casos) EXPECT_EQ((*Money::Parse(c.a) / *Money::Parse(c.b)).ToSql(), c.q) << c.a << "/" << c.b;
  // Negative ties at the fourth decimal, from text and from double.
  EXPECT_EQ(Money::Parse("-0.00005")->raw(), 0);
  // -3.5 counts go to the even -4.
  EXPECT_EQ(Money::Parse("-0.00035")->raw(), -4);
  EXPECT_EQ(Money::FromDouble(-0.5).Redondear(0).raw(), 0);
  EXPECT_EQ(Money::FromDouble(-1.5).Redondear(0).raw(), -20000);
}

// Above 2^53 counts (900,719,925,474.0992) the count is no longer exact as a double: the
// conversion still gives the double nearest the exact decimal amount, and money times a
// double keeps the amount.
TEST_F(Bordes, MoneyToDoubleIsTheNearestDoubleOnEitherSideOfTwoToThe53) {
  // The hexadecimal literals state each double bit by bit, so the expected values do not depend on
  // a decimal conversion.
  struct Caso {
    int64_t raw;
    double doble;
    const char* porUno;  // (money * 1.0) as SQL text
  } casos[] = {
      {9007199254740991, 0x1.a36e2eb1c432cp+39, "900719925474.0991"},
      {9007199254740992, 0x1.a36e2eb1c432dp+39, "900719925474.0992"},
      {9007199254740993, 0x1.a36e2eb1c432dp+39, "900719925474.0992"},
      {9007199254740995, 0x1.a36e2eb1c432fp+39, "900719925474.0995"},
      {9007199254740997, 0x1.a36e2eb1c4331p+39, "900719925474.0997"},
      {9007199254740999, 0x1.a36e2eb1c4332p+39, "900719925474.0999"},
      {-9007199254740995, -0x1.a36e2eb1c432fp+39, "-900719925474.0995"},
      {12345678901234567, 0x1.1f71fb04cb74fp+40, "1234567890123.4568"},
      {9223372036854675807, 0x1.a36e2eb1c42ddp+49, "922337203685467.6"},
  };
  for (const auto& c : casos) {
    const Money m = Money::Raw(c.raw);
    // Dividing the count by 10000 as doubles would round twice once the count passes 2^53, first
    // the count and then the quotient, and could end on a neighbour of the nearest double.
    EXPECT_EQ(m.ToDouble(), c.doble) << c.raw;
    EXPECT_EQ(Variant(m).ToDouble(), c.doble) << c.raw;
    // Near 9e11 doubles lie 2^-13 apart, about 0.000122, which is more than one ten-thousandth.
    // The counts ending in 992 and 993 therefore share a double, and both come back as .0992. In
    // the last row the step is 0.125: the amount ending in 467.5807 has 467.625 as its nearest
    // double, whose shortest text ends in 467.6.
    EXPECT_EQ((m * 1.0).ToSql(), c.porUno) << c.raw;
    EXPECT_EQ((m / 1.0).ToSql(), c.porUno) << c.raw;
  }
}

// A number too small for a double reads 0 in every conversion; one too large overflows.
TEST_F(Bordes, TextsBelowTheSmallestDoubleReadZeroAndAboveTheLargestOverflow) {
  UtilesComunes u;
  struct Caso {
    const char* texto;
    std::optional<double> valor;  // empty: error 6
  } casos[] = {
      {"1e-330", 0.0},          {"-1e-330", 0.0},          {"2e-324", 0.0},
      {"0,1e-323", 0.0},        {"4,9e-324", 0x1p-1074},   {"1e-320", 1e-320},
      {"2,2250738585072014e-308", 0x1p-1022},               {"1e308", 1e308},
      {"1,7976931348623157e308", 0x1.fffffffffffffp+1023}, {"1,8e308", std::nullopt},
      {"-1e309", std::nullopt},
  };
  // The smallest double is about 4.94e-324. "2e-324" is less than half of it and reads 0, while
  // "4,9e-324" reads as that smallest value and "1e-320" is kept. At the other end the largest
  // double is about 1.7977e308, so "1,8e308" overflows. Both ways of reading a text must agree in
  // each row.
  for (const auto& c : casos) {
    if (c.valor) {
      EXPECT_EQ(u.TextoADoble(c.texto), *c.valor) << c.texto;
      EXPECT_EQ(Variant(c.texto).ToDouble(), *c.valor) << c.texto;
    } else {
      EXPECT_EQ(test::NumeroError([&] { (void)u.TextoADoble(c.texto); }), err::Overflow) << c.texto;
      EXPECT_EQ(test::NumeroError([&] { (void)Variant(c.texto).ToDouble(); }), err::Overflow) << c.texto;
    }
  }
  // Money takes the same path for tiny numbers: the text is a valid number and gives zero, not an
  // error.
  EXPECT_EQ(u.TextoAMoneda("1e-330"), Money());
}

TEST_F(Bordes, DatesOutsideTheCalendarAreAnOverflow) {
  // Dates run from serial -657434, the first day of year 100, to 2958465, the last day of 9999.
  // The third and fourth values are the first whole days outside. NaN needs its own care, since
  // comparisons with it are false and a plain range test could let it pass.
  for (double s : {1e300, -1e300, 2958466.0, -657435.0, std::nan("")})
    EXPECT_EQ(test::NumeroError([s] { (void)Variant(s).ToDate(); }), err::Overflow) << s;
  for (double s : {1e300, std::nan("")}) EXPECT_EQ(test::NumeroError([s] { (void)Fecha::DesdeSerial(s).Texto(); }), err::Overflow);
  // The last day is valid with its hours too, so the upper limit is not the whole serial itself.
  EXPECT_EQ(Variant(2958465.5).ToDate().Iso(), "9999-12-31 12:00:00");
  EXPECT_EQ(Variant(-657434.0).ToDate().Iso(), "0100-01-01");
  EXPECT_EQ(Fecha::Crear(100, 1, 1).Serial(), -657434);
  // The year is written with four digits, which keeps these texts in date order.
  EXPECT_EQ(Fecha::Crear(999, 12, 31, 8).Iso(), "0999-12-31 08:00:00");
}

TEST_F(Bordes, DatesAroundTheBaseDayAndMidnight) {
  struct Caso {
    double serial;
    const char* iso;
    const char* texto;  // CStr
  } casos[] = {
      {0, "1899-12-30", "30/12/1899"},
      {0.25, "1899-12-30 06:00:00", "06:00:00"},
      {-0.5, "1899-12-30 12:00:00", "12:00:00"},
      {-1.25, "1899-12-29 06:00:00", "29/12/1899 06:00:00"},
      {-2, "1899-12-28", "28/12/1899"},
      // A hair before midnight rounds to the next day at 00:00, on either side of the base.
      {0.999999999, "1899-12-31", "31/12/1899"},
      {-0.999999999, "1899-12-29", "29/12/1899"},
      {45356 + 86399.6 / 86400, "2024-03-06", "06/03/2024"},
      {45356 + 86399.4 / 86400, "2024-03-05 23:59:59", "05/03/2024 23:59:59"},
  };
  for (auto c : casos) {
    // The whole part of the serial is the day, and the fraction is the time without its sign. So
    // -1.25 is the day before the base at 06:00, and -0.5 is the base day at noon, not the day
    // before. The plain text leaves out a zero time, and it leaves out the date when the day is
    // zero but there is a time.
    Fecha f = Fecha::DesdeSerial(c.serial);
    EXPECT_EQ(f.Iso(), c.iso) << c.serial;
    EXPECT_EQ(Variant(f).ToText(), c.texto) << c.serial;
  }
  // The serial stands for 23:59:59.6. Date and hour are asked for separately, yet both must show
  // the rounded moment: the next day at 00:00, not the old day with the new hour.
  EXPECT_EQ(Fecha::DesdeSerial(45356 + 86399.6 / 86400).Texto(), "06/03/24");
  EXPECT_EQ(Fecha::DesdeSerial(45356 + 86399.6 / 86400).TextoHora(), "00:00");
  // The time moves away from zero before the base day: day -1 and a quarter of a day make -1.25,
  // not -0.75.
  EXPECT_EQ(Fecha::Crear(1899, 12, 29, 6).Serial(), -1.25);
}

TEST_F(Bordes, DateTextsLeapDaysTwoDigitYearsAndMasks) {
  struct Caso {
    const char* t;
    std::optional<const char*> iso;
  } casos[] = {
      {"29/02/2024", "2024-02-29"}, {"29/02/00", "2000-02-29"}, {"29/02/2023", std::nullopt},
      {"29/02/1900", std::nullopt}, {"20230229", std::nullopt}, {"2023-02-29", std::nullopt},
      {"1/1/29", "2029-01-01"},     {"1/1/30", "1930-01-01"},   {"31/12/99 23:59", "1999-12-31 23:59:00"},
      {"5/3/2024 24:00", std::nullopt}, {"00:00", "1899-12-30"}, {"12:00 AM", "1899-12-30"},
      {"12:30 PM", "1899-12-30 12:30:00"}, {"1/1/10000", std::nullopt}, {"31/12/9999 23:59:59", "9999-12-31 23:59:59"},
  };
  for (const auto& c : casos) {
    auto f = Fecha::Parse(c.t);
    // This check does not stop the test, so the condition below is needed before either optional
    // is read.
    EXPECT_EQ(f.has_value(), c.iso.has_value()) << c.t;
    if (f && c.iso) {
      EXPECT_EQ(f->Iso(), *c.iso) << c.t;
    }
    // IsDate has to accept exactly the texts Parse accepts. Years 00 to 29 belong to 2000 and 30
    // to 99 to 1900: 1/1/29 is 2029 and 1/1/30 is 1930. 1900 was not a leap year but 2000 was. A
    // time alone falls on the base day, and 24:00 is refused.
    EXPECT_EQ(IsDate(Variant(c.t)), c.iso.has_value()) << c.t;
  }
  // Text that is no date is a type mismatch; a number outside the calendar is an overflow.
  EXPECT_EQ(test::NumeroError([] { (void)Variant("29/02/2023").ToDate(); }), err::TypeMismatch);
  // Date serials roll over the month and year ends as DateSerial does.
  EXPECT_EQ(Fecha::Crear(2023, 2, 29).Iso(), "2023-03-01");
  // Month 0 is December of the year before, so month -12 is twelve months earlier, December 2022.
  // Parse refuses such values; only Crear carries them over.
  EXPECT_EQ(Fecha::Crear(2024, 0, 1).Iso(), "2023-12-01");
  EXPECT_EQ(Fecha::Crear(2024, 13, 1).Iso(), "2025-01-01");
  EXPECT_EQ(Fecha::Crear(2024, -12, 1).Iso(), "2022-12-01");

  const Fecha f = Fecha::Crear(2024, 3, 5, 9, 7, 3);
  struct Mascara {
    const char* m;
    const char* texto;
  } mascaras[] = {{"dd/mm/yy hh:mm", "05/03/24 09:07"}, {"h:m", "9:7"}, {"hhmm", "0907"}, {"hh:nn:ss", "09:07:03"},
                  {"d/m/yyyy", "5/3/2024"}, {"mm-dd-yyyy", "03-05-2024"}, {"HH:MM", "09:07"}};
  // "mm" means minutes right after an hour and the month elsewhere, which is why "hhmm" gives
  // "0907" and "mm-dd-yyyy" starts with "03". A single letter writes no leading zero, and capitals
  // mean the same as small letters.
  for (auto c : mascaras) EXPECT_EQ(f.Formato(c.m), c.texto) << c.m;
}

TEST(ProgramaBordes, ProgramFolderFromTheEnvironmentHasNoTrailingSeparator) {
  const char* antes = std::getenv("KES_CARPETA");
  // The value is copied because setenv may invalidate the pointer; antes serves afterwards only to
  // tell whether the variable was set.
  std::string previo = antes ? antes : "";
  setenv("KES_CARPETA", "/tmp/kes-x/y//", 1);
  EXPECT_EQ(programa::Carpeta(), "/tmp/kes-x/y");
  setenv("KES_CARPETA", "/", 1);
  // The root keeps its slash, since removing it would leave an empty path.
  EXPECT_EQ(programa::Carpeta(), "/");
  if (antes) setenv("KES_CARPETA", previo.c_str(), 1);
  else unsetenv("KES_CARPETA");
}

// The program folder moves to the user's data folder only when the executable's folder
// cannot be written and KES_CARPETA is not set; the notice names both folders and the variable.
TEST(ProgramaBordes, AMovedProgramFolderIsExplained) {
  test::CarpetaTemporal carpeta;
  const char* antes = std::getenv("KES_CARPETA");
  const std::string previo = antes ? antes : "";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string xdgPrevio = xdg ? xdg : "";
  unsetenv("KES_CARPETA");
  // The user's data folder is pointed at the temporary folder, so the test does not touch the real
  // one.
  setenv("XDG_DATA_HOME", carpeta.Archivo("datos").c_str(), 1);
  // A folder fixed earlier by another test would hide the choice examined here, so it is cleared
  // before the first question.
  programa::SetCarpeta("");
  struct Caso {
    std::string ejecutable;
    std::string carpeta;
    bool aviso;
  } casos[] = {
      {carpeta.Archivo("bin/V_TA_LABORES"), carpeta.Archivo("bin"), false},
      {carpeta.Archivo("sin-acceso/V_TA_LABORES"), carpeta.Archivo("datos/kes"), true},
  };
  // Only "bin" is created. The missing "sin-acceso" stands for a folder that cannot be written,
  // with no need to change permissions, which would not stop a test run as root.
  std::filesystem::create_directories(carpeta.Archivo("bin"));
  for (const auto& c : casos) {
    // The folder must follow each new executable; an answer remembered from the first row would
    // fail the second.
    programa::SetEjecutable(c.ejecutable);
    EXPECT_EQ(programa::Carpeta(), c.carpeta) << c.ejecutable;
    const std::string aviso = programa::AvisoCarpeta();
    if (!c.aviso) {
      EXPECT_EQ(aviso, "") << c.ejecutable;
      continue;
    }
    EXPECT_NE(aviso.find(carpeta.Archivo("sin-acceso")), std::string::npos) << aviso;
    EXPECT_NE(aviso.find(c.carpeta), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("KES_CARPETA"), std::string::npos) << aviso;
    setenv("KES_CARPETA", carpeta.Archivo("elegida").c_str(), 1);
    // Once the variable is set the folder is the user's own choice, so there is nothing to
    // explain, although the executable is the same.
    EXPECT_EQ(programa::AvisoCarpeta(), "");
    unsetenv("KES_CARPETA");
  }
  programa::SetEjecutable("");
  programa::SetCarpeta(carpeta.Ruta().string());
  // KES_CARPETA is already unset here, so it is written only if it had a value. XDG_DATA_HOME
  // still points into the temporary folder and needs both branches.
  if (antes) setenv("KES_CARPETA", previo.c_str(), 1);
  if (xdg) setenv("XDG_DATA_HOME", xdgPrevio.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

namespace kes {
namespace {

// Money times or divided by a double: the exact decimal result rounded half to even, error 6 out of range.
TEST(MoneyTimesDouble, HalfToEvenAndOverflow) {
  struct Caso {
    const char* importe;
    char op;
    double factor;
    const char* resultado;
  } casos[] = {
      {"10", '*', 1.5, "15"},         {"1", '*', 0.00025, "0.0002"},   {"1", '*', 0.00035, "0.0004"},
      {"-1", '*', 0.00025, "-0.0002"}, {"1", '/', 3.0, "0.3333"},      {"2", '/', 3.0, "0.6667"},
      {"1", '/', 4000.0, "0.0002"},   {"7", '/', 20000.0, "0.0004"},   {"-7", '/', -20000.0, "0.0004"},
  };
  for (const auto& c : casos) {
    Money m = *Money::Parse(c.importe);
    // 7 / 20000 is 0.00035, or 3.5 counts, and goes to 4; 1 * 0.00025 is 2.5 counts and goes to 2.
    // No double is exactly 0.00025, so the tie exists only if the factor is taken by its decimal
    // form.
    Money r = c.op == '*' ? m * c.factor : m / c.factor;
    EXPECT_EQ(r.ToSql(), c.resultado) << c.importe << c.op << c.factor;
  }
  const Money max = Money::Raw(INT64_MAX);
  EXPECT_EQ(test::NumeroError([&] { (void)(max * 2.0); }), err::Overflow);
  // The quotient is about 1e300, a valid double but far beyond the money range, so the limit must
  // be checked before it becomes a count.
  EXPECT_EQ(test::NumeroError([&] { (void)(Money::FromLong(1) / 1e-300); }), err::Overflow);
  // NaN gives the same error as a result that is too large.
  EXPECT_EQ(test::NumeroError([&] { (void)(Money::FromLong(1) * std::nan("")); }), err::Overflow);
}

}  // namespace
}  // namespace kes
