/*
 * Pins the conversions between text and values: amounts to display text, words to booleans, dates
 * to masks, hours to minutes, and the cleaning of stray characters. FmtMoneda depends on two
 * pieces of global state, the regional settings and gCantidadDecimales, so its tests run on a
 * fixture that sets both before and after. Larger sets of cases are tables walked by one loop,
 * with the input added to the failure message.
 */
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/fecha.h"
#include "common/regional.h"
#include "startup/estado.h"
#include "startup/formato.h"
#include "tests/support/testsupport.h"

using namespace kes;

namespace {
// The tests change the regional settings and gCantidadDecimales, which outlive a test, so TearDown
// sets them back for whatever runs next in the same process.
struct Argentina : ::testing::Test {
  void SetUp() override {
    FijarRegionalArgentina();
    gCantidadDecimales = " ";
  }
  void TearDown() override {
    FijarRegionalArgentina();
    gCantidadDecimales = " ";
  }
};
}  // namespace

TEST_F(Argentina, FmtMonedaCodesAndRounding) {
  struct Caso {
    const char* importe;
    // Zero or more asks for that many decimals, except that 0 means the locale's currency digits.
    // -1 takes gCantidadDecimales, -2 shows no decimals and -3 returns the text untouched, even
    // when it is not a number.
    int decimales;
    bool miles;
    const char* texto;
  } casos[] = {
      {"1234,5", -2, true, "1.234"},       // half to even, trailing separator removed
      {"1234,5", 2, true, "1.234,50"},
      {"1234,5", 2, false, "1234,50"},
      {"1234,5", -3, true, "1234,5"},
      {" x ", -3, false, " x "},
      {"3,5", -2, false, "4"},
      {"2,5", -2, false, "2"},
      {"1234,5", 0, true, "1.234,50"},     // the locale's currency digits
      {"-1234567,125", 2, true, "-1.234.567,12"},
      {"-0,4", -2, false, "0"},
      {"999", 3, true, "999,000"},
      {"1000", 3, true, "1.000,000"},
      {"0,00005", 6, false, "0,000000"},   // money keeps four decimals
      {"1,23456", 6, false, "1,234600"},
      {"", 2, false, "0,00"},
      {" ", -2, false, "0"},
  };
  // Amounts pass through a four-decimal money value first: 1,23456 becomes 1,2346 and then shows
  // as 1,234600. Halves go to the even digit, so 3,5 gives 4 but 2,5 gives 2. Empty or blank text
  // counts as zero.
  for (const auto& c : casos) EXPECT_EQ(FmtMoneda(c.importe, c.decimales, c.miles), c.texto) << c.importe << " " << c.decimales;
  EXPECT_THROW(FmtMoneda("abc", 2, false), Error);
}

TEST_F(Argentina, FmtMonedaConfiguredDecimalsAndLocale) {
  // A blank, a zero and an empty setting all mean "not configured" and fall back to the locale's
  // currency digits, 2 here.
  for (const char* conf : {" ", "0", ""}) {
    gCantidadDecimales = conf;
    EXPECT_EQ(FmtMoneda("1,5", -1, false), "1,50") << "[" << conf << "]";
  }
  gCantidadDecimales = "3";
  // 1,0005 lies halfway between 1,000 and 1,001, and the even digit wins.
  EXPECT_EQ(FmtMoneda("1,0005", -1, false), "1,000");
  // The setting may hold a code as well as a count: -2 drops the decimals, and 1,5 rounds to 2.
  gCantidadDecimales = "-2";
  EXPECT_EQ(FmtMoneda("1,5", -1, false), "2");
  // With three currency digits the same fallback gives 1,500, so it follows the locale and is not
  // a fixed 2.
  ConfigRegional().digitosMoneda = 3;
  gCantidadDecimales = "0";
  EXPECT_EQ(FmtMoneda("1,5", -1, false), "1,500");
  // Swapping the separators affects reading as well as writing, so the amounts below use a decimal
  // point.
  ConfigRegional() = Regional{'.', ',', 2, "$"};
  EXPECT_EQ(FmtMoneda("1234567.5", 2, true), "1,234,567.50");
  EXPECT_EQ(FmtMoneda("1234.5", -2, true), "1,234");
}

// The display text of an amount at the end of the money range is rounded as digits, so
// rounding past the range still shows; only an amount outside the range is an overflow.
TEST_F(Argentina, FmtMonedaRoundsAmountsAtTheEndOfTheMoneyRange) {
  // Money is a 64-bit count of ten-thousandths, which ends at 922337203685477,5807 and
  // -922337203685477,5808. The half rule still holds there: ...477,5 goes up to 478 because 477 is
  // odd, while ...476,5 stays at 476.
  struct Caso {
    const char* importe;
    int decimales;
    bool miles;
    const char* texto;  // nullptr: error 6
  } casos[] = {
      {"922337203685477,5", -2, false, "922337203685478"},
      {"922337203685477,4999", -2, false, "922337203685477"},
      {"922337203685477,5807", -2, true, "922.337.203.685.478"},
      {"922337203685476,5", -2, false, "922337203685476"},
      {"922337203685477,55", 1, false, "922337203685477,6"},
      {"922337203685477,5807", 3, false, "922337203685477,581"},
      {"922337203685477,5807", 4, false, "922337203685477,5807"},
      {"922337203685477,5807", 6, false, "922337203685477,580700"},
      {"-922337203685477,5808", -2, false, "-922337203685478"},
      {"-922337203685477,5", -2, false, "-922337203685478"},
      {"-922337203685477,5808", 2, true, "-922.337.203.685.477,58"},
      {"922337203685477,5808", -2, false, nullptr},
      {"-922337203685477,5809", 2, false, nullptr},
  };
  for (const auto& c : casos) {
    if (c.texto)
      EXPECT_EQ(FmtMoneda(c.importe, c.decimales, c.miles), c.texto) << c.importe << " " << c.decimales;
    else
      EXPECT_EQ(test::NumeroError([&] { (void)FmtMoneda(c.importe, c.decimales, c.miles); }), err::Overflow)
          << c.importe;
  }
}

TEST(ValorBooleano, WordsDependOnTheDefault) {
  // With false as the default, only a word for yes, in upper or lower case, turns the result to
  // true.
  for (const char* t : {"true", "VERDADERO", "1", "si", "S", "Si"}) EXPECT_TRUE(ValorBooleano(t, false)) << t;
  // Spaces are not trimmed, so " SI" is an unknown word and gives the default.
  for (const char* t : {" SI", "SI ", "", "2", "yes", "N"}) EXPECT_FALSE(ValorBooleano(t, false)) << t;
  for (const char* t : {"false", "Falso", "0", "no", "n"}) EXPECT_FALSE(ValorBooleano(t, true)) << t;
  // With true as the default only a word for no gives false; empty and unknown text stay true.
  for (const char* t : {"", " NO", "2", "x", "S"}) EXPECT_TRUE(ValorBooleano(t, true)) << t;
  EXPECT_FALSE(ValorBooleano("cualquiera"));
}

TEST(Formatos, MasksFormatDatesAsTheLogsWriteThem) {
  EXPECT_EQ(FormatoFechaHora(), FormatoFecha() + " " + FormatoHora());
  Fecha f = Fecha::Crear(2024, 3, 7, 9, 5);
  // Day first and a two-digit year: 7 March 2024 is written 07/03/24.
  EXPECT_EQ(f.Formato(FormatoFechaHora()), "07/03/24 09:05");
  EXPECT_EQ(f.Formato(FormatoFecha()), "07/03/24");
  EXPECT_EQ(f.Formato(FormatoHora()), "09:05");
  EXPECT_EQ(Fecha::Crear(2024, 3, 7, 23, 59).Formato(FormatoHora()), "23:59");
}

TEST(HoraAMinutos, BothModes) {
  struct Caso {
    const char* hora;
    const char* horas;
    const char* minutos;
    // With hm set only hora is read, so "2" with 9 and 9 beside it is 120. Without it, a blank
    // hora is replaced by horas and minutos: 2 and 15 give 2 * 60 + 15 = 135.
    bool hm;
    double minutosEsperados;
  } casos[] = {
      {"1:30", "", "", true, 90},   {"1:30", "", "", false, 90},    {"25:30", "", "", false, 1530},
      {"", "2", "15", false, 135},  {"", "0", "0", false, 0},       {"  ", "", "", false, 0},
      {"2", "", "", true, 120},     {"2", "9", "9", true, 120},     {"1:30:45", "", "", true, 90},
      {"1.5:10", "", "", true, 100}, {"x", "", "", true, 0},        {"", "0", "30", false, 30},
      {"2", "", "", false, 120},
  };
  // Hours may have a fraction, so 1.5:10 is 90 + 10 = 100. They may also pass 24; seconds are
  // dropped and text that is no number counts as 0.
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(HoraAMinutos(c.hora, c.horas, c.minutos, c.hm), c.minutosEsperados) << c.hora << " " << c.hm;
}

TEST(LimpiaTexto, RemovesPaddingNulsAndLineFeeds) {
  // The explicit length keeps the NULs inside the string: 2 spaces, 10 letters, 3 NULs, 2 spaces
  // and the literal's own terminator make 18.
  EXPECT_EQ(LimpiaTexto(std::string("  manual.pdf\0\0\0  ", 18)), "manual.pdf");
  EXPECT_EQ(LimpiaTexto("a\nb\rc"), "ab\rc");
  // Both the lone byte FF and the two-byte UTF-8 form of the same character are removed, while the
  // ñ in the next check survives.
  EXPECT_EQ(LimpiaTexto(std::string("x\xFF") + "\xC3\xBF" + "y"), "xy");
  EXPECT_EQ(LimpiaTexto("año"), "año");
  EXPECT_EQ(LimpiaTexto(Variant(12)), "12");
  EXPECT_EQ(LimpiaTexto(Variant()), "");
  // An empty Variant gives empty text but Null is an error. FAIL catches the case where nothing is
  // thrown.
  try {
    LimpiaTexto(Variant::Null());
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, err::InvalidUseOfNull);
  }
}
