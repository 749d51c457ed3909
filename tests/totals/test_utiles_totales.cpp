// The subsystem's helpers: percentages and products of money, plain and FmtMoneda texts read
// back by TextoAMoneda, the field lookup that names a missing DataField, and the load's
// error handler.
#include <gtest/gtest.h>

#include <string>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "tests/totals/base_totales.h"
#include "totals/utiles_totales.h"

namespace kes::test {
namespace {

using totales::PorcentajeDe;
using totales::ProductoMoneda;
using totales::TextoFmt;
using totales::TextoPlano;

// Dereferences the parse result unchecked, so pass only literals that Money can parse, written
// with a point for the decimals.
Money M(const char* t) { return *Money::Parse(t); }

class UtilesTotales : public BaseTotales {};

TEST_F(UtilesTotales, APercentageOfMoneyGoesThroughADoubleAndRoundsHalfToEven) {
  struct Caso {
    const char* importe;
    double porcentaje;
    const char* resultado;
  };
  // The ties decide the rounding: 50 % of 0.0003 is 0.00015 and goes up to the even 0.0002, while
  // 50 % of 0.0001 is 0.00005 and goes down to 0. 15 % of 33.33 is exactly 4.9995 and needs no
  // rounding.
  for (const Caso& c : {Caso{"1000", 10, "100.0000"}, Caso{"33.33", 15, "4.9995"}, Caso{"0.0003", 50, "0.0002"},
                        Caso{"0.0001", 50, "0"}, Caso{"-200", 21, "-42"}, Caso{"1234.56", 0, "0"},
                        Caso{"0.07", 10.5, "0.0074"}})
    EXPECT_EQ(PorcentajeDe(M(c.importe), c.porcentaje), M(c.resultado)) << c.importe << " " << c.porcentaje;
}

TEST_F(UtilesTotales, AMoneyProductHasFourDecimalsBeforeItIsDivided) {
  EXPECT_EQ(ProductoMoneda(M("1234.5678"), M("0.21")), M("259.2592"));  // 259.259238
  EXPECT_EQ(ProductoMoneda(M("0.0001"), M("0.5")), M("0"));             // 0.00005, ties to even
  EXPECT_EQ(ProductoMoneda(M("0.0003"), M("0.5")), M("0.0002"));        // 0.00015
  // Rounded first, then divided: 0.0003 × 0.5 / 2 is 0.0001, not the 0.000075 of the exact product.
  EXPECT_EQ(ProductoMoneda(M("0.0003"), M("0.5")) / M("2"), M("0.0001"));
}

TEST_F(UtilesTotales, PlainAndFmtMonedaTexts) {
  // The plain text has a decimal comma, no thousands separator and no padding zeros, and it keeps
  // all four decimals when they are there.
  EXPECT_EQ(TextoPlano(M("12.5")), "12,5");
  EXPECT_EQ(TextoPlano(Money()), "0");
  EXPECT_EQ(TextoPlano(M("1234567.25")), "1234567,25");
  EXPECT_EQ(TextoPlano(M("-0.0001")), "-0,0001");
  EXPECT_EQ(TextoPlano(12.5), "12,5");
  EXPECT_EQ(TextoPlano(0.0), "0");
  EXPECT_EQ(TextoPlano(21.0), "21");
  EXPECT_EQ(TextoFmt(M("900")), "900,00");
  // Both this case and the next are ties at two decimals, and both end on an even digit: ,125 goes
  // down to ,12 and ,035 goes up to ,04.
  EXPECT_EQ(TextoFmt(M("1234567.125")), "1234567,12");
  EXPECT_EQ(TextoFmt(M("0.035")), "0,04");
  EXPECT_EQ(TextoFmt(Money()), "0,00");
  // TextoFmt takes its number of decimals from this global text at the time of the call, so the
  // same 900 now gets four.
  gCantidadDecimales = "4";
  EXPECT_EQ(TextoFmt(M("900")), "900,0000");
}

TEST_F(UtilesTotales, TextoAMonedaReadsEveryTextTheDialogsWriteOrShow) {
  struct Caso {
    std::string texto;
    const char* valor;
  };
  // The first rows are round trips through the two writers. In the literal ones a lone point is a
  // decimal point, but a point followed later by a comma is a thousands separator, so "1.234,50"
  // is 1234.5. A blank or empty text counts as zero.
  const Caso casos[] = {
      {TextoFmt(M("900")), "900"},
      {TextoFmt(M("-1234567.8")), "-1234567.8"},
      {TextoPlano(M("1234.5678")), "1234.5678"},
      {TextoPlano(M("-0.0001")), "-0.0001"},
      {TextoPlano(12.5), "12.5"},
      {TextoPlano(Money()), "0"},
      {"0.00", "0"},  // the fields' first text
      {" 0.25", "0.25"},
      {"1234.5", "1234.5"},
      {"1.234,50", "1234.5"},
      {" ", "0"},
      {"", "0"},
  };
  for (const Caso& c : casos) {
    // Declared outside the call so that it can be compared afterwards. If the call throws, m is
    // still zero and the rows that expect "0" would match, which is why the throw is checked
    // separately.
    Money m;
    EXPECT_NO_THROW(m = gUtilesComunes().TextoAMoneda(c.texto)) << "[" << c.texto << "]";
    EXPECT_EQ(m, M(c.valor)) << "[" << c.texto << "]";
  }
}

TEST_F(UtilesTotales, AFieldLookupNamesTheDataFieldThatNoElementCarries) {
  ui::Formulario f("FrmPrueba");
  ui::ControlArray<ui::TextBox> campos{&f, "TxtFields"};
  // The indices 0 and 12 leave a gap, so the lookup has to return the element's own index and not
  // its position among the created ones.
  campos.Crear(0).DataField("Parcial");
  campos.Crear(12).DataField("TOTAL");
  EXPECT_EQ(totales::IndiceCampo("total", campos), 12);
  // Comparing addresses shows that Campo hands back the control itself, so writing to the result
  // changes the form. Upper and lower case do not matter in either lookup.
  EXPECT_EQ(&totales::Campo("PARCIAL", campos), &campos(0));
  try {
    totales::IndiceCampo("NoExiste", campos);
    FAIL() << "a DataField that no element carries must fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, err::ControlArrayElement);
    EXPECT_NE(e.Description.find("'NoExiste'"), std::string::npos) << e.Description;
    EXPECT_NE(e.Description.find("TxtFields"), std::string::npos) << e.Description;
  }
}

TEST_F(UtilesTotales, TheLoadHandlerPassesOverAnInvalidCallAndShowsAnyOtherFailure) {
  // One reply is queued, for the type mismatch. The invalid call must not use it up.
  guion.Responder(vb::Ignore);
  int pasos = 0;
  Pasos p(totales::SaltaLlamadaInvalida("Form_Load"));
  p([] { throw Error(err::InvalidProcedureCall, "Invalid procedure call or argument"); });
  p([&] { ++pasos; });
  EXPECT_TRUE(guion.Cajas().empty()) << "an invalid call is passed over silently";
  p([] { throw Error(err::TypeMismatch, "No coinciden los tipos"); });
  p([&] { ++pasos; });
  // Both counting steps ran, so neither the silent failure nor the ignored one stopped the
  // sequence.
  EXPECT_EQ(pasos, 2);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_NE(guion.Ultima().prompt.find("No coinciden los tipos"), std::string::npos) << guion.Ultima().prompt;
  EXPECT_NE(guion.Ultima().titulo.find("Form_Load"), std::string::npos) << guion.Ultima().titulo;
}

}  // namespace
}  // namespace kes::test
