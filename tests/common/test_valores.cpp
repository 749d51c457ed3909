/*
 * Checks the value types used for money, dates and variants, together with the step runner and the
 * scripted message boxes. Money is held as a whole count of ten-thousandths, and the tests compare
 * that count or its text so that no rounding hides in a double. The variant tests set the
 * Argentine separators first, because text conversions read them from shared settings. The last
 * tests show which exceptions a step handler may absorb and which must pass through it.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/fecha.h"
#include "common/mensajes.h"
#include "common/money.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/regional.h"
#include "common/variant.h"

using namespace kes;

TEST(Money, RoundsHalfToEvenAtTheFourthDecimal) {
  struct Caso { double d; int64_t raw; } casos[] = {
      {0.00005, 0}, {0.00015, 2}, {-0.00025, -2}, {0.00025, 2}, {0.00035, 4}, {1.23456, 12346}, {-0.00015, -2}};
  // The raw value is the amount times 10000, and ties go to the even count: 0.00015 is 1.5 counts
  // and gives 2, while 0.00025 is 2.5 and also gives 2.
  for (auto c : casos) EXPECT_EQ(Money::FromDouble(c.d).raw(), c.raw) << c.d;
  EXPECT_EQ(Money::Parse("0,00025", ',')->raw(), 2);
  EXPECT_EQ(Money::Parse("1.234,5", ',')->raw(), 12345000);
  // Without a second argument the decimal mark is the point; blanks around the number are
  // accepted.
  EXPECT_EQ(Money::Parse(" -12.34 ")->raw(), -123400);
  // Text that is not a number gives an empty optional. A number out of range throws instead, as
  // the case one count above the maximum shows.
  EXPECT_FALSE(Money::Parse("12a"));
  EXPECT_FALSE(Money::Parse(""));
  EXPECT_EQ(Money::Parse("922337203685477.5807")->raw(), INT64_MAX);
  EXPECT_THROW(Money::Parse("922337203685477.5808"), Error);
  EXPECT_THROW(Money::FromDouble(1e300), Error);
}

// FromDouble is the shortest decimal form of the double, rounded half to even: checked against
// that form for amounts of every size, for halves and for their neighbours on either side.
TEST(Money, FromDoubleIsTheShortestDecimalFormRounded) {
  // The expected value takes another road: to_chars writes the shortest text that reads back as
  // the same double, and Parse rounds that text once. It uses scientific form, so Parse has to
  // accept exponents.
  auto porTexto = [](double d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    return *Money::Parse(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), '.');
  };
  std::vector<double> valores = {0.0, -0.0, 1.0, 0.1, 0.7, 2.675, 1.005, 1234.5678, 99999999.99995, 1e11, 9.999999e11};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 azar(70);
  for (int i = 0; i < 20000; ++i) {
    // The scale goes from 10^-5 to 10^10, so the amounts range from less than one count to ten
    // thousand million.
    const double escala = std::pow(10.0, static_cast<double>(azar() % 16) - 5);
    const double d = (static_cast<double>(azar() % 2000001) - 1000000.0) / 1000000.0 * escala;
    valores.push_back(d);
    // A half ten-thousandth near d, and the doubles just below and above it.
    const double mitad = (std::floor(d * 10000) + 0.5) / 10000;
    // Ties are where a wrong rounding shows: the half itself must go to the even count, and its
    // neighbours on each side must follow their own decimal form.
    for (double m : {mitad, std::nextafter(mitad, -1e300), std::nextafter(mitad, 1e300)}) valores.push_back(m);
  }
  for (double d : valores) {
    // Money ends near 9.22e14. Close to that limit both ways of converting could throw, leaving
    // nothing to compare.
    if (std::fabs(d) > 9e14) continue;
    ASSERT_EQ(Money::FromDouble(d), porTexto(d)) << std::setprecision(17) << d;
  }
}

TEST(Money, ArithmeticDetectsOverflowAndFormatsForSql) {
  Money max = Money::Raw(INT64_MAX);
  try {
    (void)(max + Money::Raw(1));
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, err::Overflow);
  }
  EXPECT_THROW((void)(Money::FromLong(1) / Money()), Error);
  EXPECT_EQ((Money::Parse("2.5")->operator*(*Money::Parse("0.0005"))).raw(), 12);  // 0.00125 -> 0.0012
  EXPECT_EQ(Money::Parse("1234.5")->ToSql(), "1234.5");
  EXPECT_EQ(Money::Parse("-0.0001")->ToSql(), "-0.0001");
  for (const char* t : {"-0.5", "12.05", "0.001", "-3", "0"}) EXPECT_EQ(Money::Parse(t)->ToSql(), t);
  EXPECT_EQ(Money::Raw(std::numeric_limits<int64_t>::max()).ToSql(), "922337203685477.5807");
  // The lowest count has no positive counterpart in 64 bits, so writing it cannot simply change
  // the sign and print the digits.
  EXPECT_EQ(Money::Raw(std::numeric_limits<int64_t>::min()).ToString(','), "-922337203685477,5808");
  // Rounding to two decimals also sends ties to the even digit: 2.345 gives 2.34 and 2.355 gives
  // 2.36.
  EXPECT_EQ(Money::Parse("2.345")->Redondear(2).ToSql(), "2.34");
  EXPECT_EQ(Money::Parse("2.355")->Redondear(2).ToSql(), "2.36");
  EXPECT_EQ((Money::FromLong(10) / Money::FromLong(3)).ToSql(), "3.3333");
}

TEST(Money, ProporcionRoundsOnceAndAbsDropsTheSign) {
  const Money tercio = Money::Parse("269.99")->Proporcion(Money::FromLong(100), Money::FromLong(300));
  EXPECT_EQ(tercio.ToSql(), "89.9967");  // 89.99666..., one rounding
  EXPECT_EQ(Money::Parse("0.0001")->Proporcion(Money::FromLong(1), Money::FromLong(2)).raw(), 0);   // half to even
  EXPECT_EQ(Money::Parse("0.0003")->Proporcion(Money::FromLong(1), Money::FromLong(-2)).raw(), -2);  // -1.5 -> -2
  // Beyond the range of a money product the share is still exact.
  const Money grande = Money::FromLong(800000000000000);
  EXPECT_EQ(grande.Proporcion(Money::FromLong(600000000000), Money::FromLong(800000000000)).ToSql(),
            "600000000000000");
  // The share itself, 1.6e15, is beyond the money range, so this one throws; above, only the
  // intermediate product was too large.
  EXPECT_THROW((void)grande.Proporcion(Money::FromLong(2), Money::FromLong(1)), Error);
  EXPECT_THROW((void)grande.Proporcion(Money::FromLong(1), Money()), Error);
  EXPECT_EQ(Abs(*Money::Parse("-12.5")).ToSql(), "12.5");
  EXPECT_EQ(Abs(*Money::Parse("3")).ToSql(), "3");
}

TEST(Fecha, SerialAndTexts) {
  // The serial counts days from 30 December 1899, which is day zero.
  EXPECT_EQ(Fecha::Crear(1899, 12, 30).Serial(), 0);
  EXPECT_EQ(Fecha::Crear(2024, 2, 29).Serial(), 45351);
  Fecha f = Fecha::Crear(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(f.Texto(), "05/03/24 14:07");
  EXPECT_EQ(f.TextoFecha(), "05/03/24");
  EXPECT_EQ(f.TextoHora(), "14:07");
  EXPECT_EQ(f.Iso(), "2024-03-05 14:07:09");
  // Iso() leaves the time out when it is midnight.
  EXPECT_EQ(f.SoloFecha().Iso(), "2024-03-05");
  // The same "mm" is the month after "dd" and the minutes after "hh".
  EXPECT_EQ(f.Formato("dd/mm/yyyy hh:mm"), "05/03/2024 14:07");
}

TEST(Fecha, ParsesDayMonthYearAndIso) {
  struct Caso { const char* t; const char* iso; } casos[] = {
      {"05/03/2024", "2024-03-05"}, {"5/3/24", "2024-03-05"}, {"2024-03-05", "2024-03-05"},
      {"2024-03-05 10:20:30", "2024-03-05 10:20:30"}, {"20240305", "2024-03-05"}, {"31/12/99", "1999-12-31"},
      {"05/03/2024 08:15", "2024-03-05 08:15:00"}};
  for (auto c : casos) {
    // Two-digit years fall in either century: 24 is 2024 and 99 is 1999. A time without seconds
    // gets 00.
    auto f = Fecha::Parse(c.t);
    ASSERT_TRUE(f) << c.t;
    EXPECT_EQ(f->Iso(), c.iso) << c.t;
  }
  // A day the month does not have is refused, not carried into the next month.
  for (const char* malo : {"31/02/2024", "", "abc", "13/13/2020", "2024-03-05x"}) EXPECT_FALSE(Fecha::Parse(malo)) << malo;
}

TEST(Variant, EmptyNullAndEmptyTextDiffer) {
  FijarRegionalArgentina();
  Variant e, n = Variant::Null(), s = "";
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_TRUE(n.IsNull());
  EXPECT_EQ(s.Tipo(), VarTipo::String);
  EXPECT_EQ(e.ToText(), "");
  // Texto() reads Null as an empty text, while ToText() below raises an error for it.
  EXPECT_EQ(n.Texto(), "");
  try {
    (void)n.ToText();
    FAIL();
  } catch (const Error& x) {
    EXPECT_EQ(x.Number, err::InvalidUseOfNull);
  }
  // Empty equals "", but Null does not equal even itself, so only IsNull() can find it.
  EXPECT_TRUE(e == s);
  EXPECT_FALSE(n == n);
  EXPECT_EQ(e.ToDouble(), 0);
}

TEST(Variant, Conversions) {
  FijarRegionalArgentina();
  EXPECT_EQ(Variant("12,5").ToDouble(), 12.5);
  EXPECT_EQ(Variant(12.5).ToText(), "12,5");
  EXPECT_EQ(Variant("2,5").ToLong(), 2);  // half to even
  EXPECT_EQ(Variant(3.5).ToLong(), 4);
  EXPECT_EQ(Variant("1.234,56").ToMoney().ToSql(), "1234.56");
  // Text becomes true or false either as a number, where -1 is true, or as the Spanish word.
  EXPECT_TRUE(Variant("-1").ToBool());
  EXPECT_FALSE(Variant("Falso").ToBool());
  EXPECT_EQ(Variant("05/03/2024").ToDate().Iso(), "2024-03-05");
  for (Variant malo : {Variant("abc"), Variant("1,2,3")}) {
    try {
      (void)malo.ToDouble();
      FAIL();
    } catch (const Error& x) {
      EXPECT_EQ(x.Number, err::TypeMismatch);
    }
  }
  // An Integer has 16 bits and ends at 32767.
  EXPECT_THROW((void)Variant(40000).ToInteger(), Error);
  // Values of different types can be equal: the number 5 matches the text "5", and money matches a
  // double.
  EXPECT_TRUE(Variant(5) == Variant("5"));
  EXPECT_TRUE(Variant(Money::FromLong(2)) == Variant(2.0));
}

TEST(Variant, ValIsNumericIsDate) {
  FijarRegionalArgentina();
  struct Caso { const char* t; double v; } casos[] = {{"  12abc", 12}, {"1 2 3", 123}, {"-3.5x", -3.5}, {"abc", 0},
                                                       {"1e3", 1000}, {"", 0}, {"1,5", 1}};
  // Val reads as far as the text looks like a number, skips blanks between digits ("1 2 3" is 123)
  // and does not know the regional comma, so "1,5" gives 1.
  for (auto c : casos) EXPECT_EQ(Val(c.t), c.v) << c.t;
  EXPECT_TRUE(IsNumeric(Variant("12,5")));
  // Empty counts as a number, since it converts to 0; Null does not.
  EXPECT_TRUE(IsNumeric(Variant()));
  EXPECT_FALSE(IsNumeric(Variant::Null()));
  EXPECT_FALSE(IsNumeric(Variant("12a")));
  EXPECT_TRUE(IsDate(Variant("31/12/2024")));
  // The day comes first, so this text would need a month 31.
  EXPECT_FALSE(IsDate(Variant("12/31/2024")));
  EXPECT_FALSE(IsDate(Variant(5)));
}

TEST(Pasos, RetryContinueAndLeave) {
  std::vector<int> respuestas{respuesta::Reintentar, respuesta::Continuar, 3};
  size_t preguntas = 0;
  std::vector<std::string> hecho;
  int intentos = 0;
  // The answers drive the run. The first error gets Reintentar and the step runs again, adding
  // "a". The second gets Continuar, so the run goes on and adds "c". The third answer, 3, leaves
  // the sequence, and "d" is not added.
  Pasos p([&](const Error& e) {
    EXPECT_EQ(e.Number, 11);
    // at() throws if a fourth question is asked, where [] would read past the end.
    return respuestas.at(preguntas++);
  });
  p([&] {
    if (++intentos == 1) throw Error(11, "uno");
    hecho.push_back("a");
  });
  p([&] {
    throw Error(11, "dos");
    hecho.push_back("nunca");
  });
  p([&] { hecho.push_back("c"); });
  p([&] { throw Error(11, "tres"); });
  p([&] { hecho.push_back("d"); });
  EXPECT_EQ(hecho, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(intentos, 2);
  EXPECT_TRUE(p.Salio());
  EXPECT_EQ(preguntas, 3u);
}

TEST(Pasos, ProgramEndPassesThroughTheHandler) {
  // The hook does nothing here, and Terminar reports the end as an exception. A handler that would
  // answer Continuar must not turn that into one more failed step.
  auto previo = programa::SetHookTerminar([](int) {});
  Pasos p([](const Error&) { return respuesta::Continuar; });
  EXPECT_THROW(p([] { programa::Terminar(3); }), programa::ProgramaTerminado);
  programa::SetHookTerminar(previo);
}

TEST(Pasos, IgnorandoFalloTellsWhetherTheStepFailed) {
  int corridas = 0;
  EXPECT_TRUE(IgnorandoFallo([&] { ++corridas; }));
  EXPECT_FALSE(IgnorandoFallo([&] {
    ++corridas;
    throw Error(5, "x");
  }));
  // An exception that is not an Error also counts as a failure and stops here.
  EXPECT_FALSE(IgnorandoFallo([] { throw std::runtime_error("no es un Error"); }));
  EXPECT_EQ(corridas, 2);  // a failing step is not repeated
  auto previo = programa::SetHookTerminar([](int) {});
  // The end of the program is not a failed step, so it must reach the caller; so must the
  // unexpected box below.
  EXPECT_THROW(IgnorandoFallo([] { programa::Terminar(3); }), programa::ProgramaTerminado);
  programa::SetHookTerminar(previo);
  GuionMensajes guion;
  EXPECT_THROW(IgnorandoFallo([] { MsgBox("x"); }), CajaInesperada);
}

TEST(Mensajes, ScriptAnswersRecordsAndRefusesTheUnexpected) {
  GuionMensajes guion;
  // Button answers and typed texts are queued in the order the boxes will appear. The nullopt
  // entry comes back from InputBox as an empty text.
  guion.Responder(vb::Yes).Escribir("abc").Escribir(std::nullopt);
  EXPECT_EQ(MsgBox("¿Seguro?", vb::YesNo + vb::Question, "Atención!"), vb::Yes);
  EXPECT_EQ(guion.Ultima().titulo, "Atención!");
  EXPECT_EQ(InputBox("Nombre"), "abc");
  EXPECT_EQ(InputBox("Nombre"), "");
  EXPECT_THROW(MsgBox("otra"), CajaInesperada);
  // The refused box is recorded too: three answered boxes and one without an answer.
  EXPECT_EQ(guion.Cajas().size(), 4u);
  // An unexpected box is not swallowed by a step handler.
  Pasos p([](const Error&) { return respuesta::Continuar; });
  EXPECT_THROW(p([] { MsgBox("x"); }), CajaInesperada);
}
