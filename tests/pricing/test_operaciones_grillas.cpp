// Document grid operations of the engine: perceptions per priced line, card-surcharge rows
// blanked, and a total shown in a status bar and a label.
#include <gtest/gtest.h>

#include <string>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "tests/pricing/base_totalizar.h"

using namespace kes;
using namespace kes::test;

namespace {

using OperacionesGrillas = BaseTotalizar;

// Sets the five amounts that ImporteProporcionalPercep adds up before sharing them out.
void Perceptions(clsTotales& t, const char* iva, const char* otras, const char* ib, const char* ret, const char* gan) {
  t.mPercepcionIVA = M(iva);
  t.mPercepcionOTRAS = M(otras);
  t.mPercepcionIBrutos = M(ib);
  t.mRetencionGanancias = M(ret);
  t.mPercepcionGanancias = M(gan);
}

// A grid whose writes to one column fail.
class GrillaQueFalla : public GrillaMemoria {
 public:
  GrillaQueFalla(GrillaMemoria g, long columna) : GrillaMemoria(std::move(g)), columna_(columna) {}
  using GrillaMemoria::TextMatrix;
  // Overriding the writing overload hides the reading one of the same name, so the
  // using-declaration above is needed for the tests to read cells.
  void TextMatrix(long row, long col, const std::string& texto) override {
    if (col == columna_) throw Error(err::InvalidProcedureCall, "celda bloqueada");
    GrillaMemoria::TextMatrix(row, col, texto);
  }

 private:
  long columna_;
};

}  // namespace

TEST_F(OperacionesGrillas, PerceptionsAreSharedOverThePricedLines) {
  clsTotales t;
  // A line counts when its amount is above zero. Here 100 and 50,5 count, while 0, -10 and the
  // empty cell do not. With the article at 20 that makes three lines, so the perceptions of 100
  // give 33.3333 each.
  GrillaMemoria s = Servicios({{{4, "100"}}, {{4, "50,5"}}, {{4, "0"}}, {{4, "-10"}}, {{4, ""}}});
  GrillaMemoria a = Articulos({{{15, "20"}}, {{15, "-1"}}});
  GrillaMemoria o = Otros({{{2, ""}}, {{2, "0"}}});
  Perceptions(t, "40", "10", "20", "25", "5");
  EXPECT_EQ(t.ImporteProporcionalPercep(&s, &a, &o), M("33.3333"));
  o.TextMatrix(1, 2, "1");
  EXPECT_EQ(t.ImporteProporcionalPercep(&s, &a, &o), M("25"));
  // A null grid adds no lines, which leaves the two priced services: 100 / 2.
  EXPECT_EQ(t.ImporteProporcionalPercep(&s, nullptr, nullptr), M("50"));
  GrillaMemoria nada = Servicios({{{4, "0"}}, {{4, "-3"}}});
  // With no priced line the share is zero, not a division by zero.
  EXPECT_EQ(t.ImporteProporcionalPercep(&nada, nullptr, nullptr), Money());
  EXPECT_EQ(t.ImporteProporcionalPercep(nullptr, nullptr, nullptr), Money());
}

TEST_F(OperacionesGrillas, WithoutPerceptionsTheGridsAreNotRead) {
  clsTotales t;
  GrillaMemoria s = Servicios({{{4, "no es un importe"}}});
  // The text cell would raise a type mismatch if it were read. A zero sum of perceptions returns
  // before that, and the same grid fails once a perception of 1 is set.
  EXPECT_EQ(t.ImporteProporcionalPercep(&s, &s, &s), Money());
  t.mPercepcionIVA = M("1");
  EXPECT_EQ(NumeroError([&] { t.ImporteProporcionalPercep(&s, nullptr, nullptr); }), err::TypeMismatch);
}

TEST_F(OperacionesGrillas, CardSurchargeRowsAreBlankedAndKept) {
  Clave("CtaRecargo", nullptr);
  clsTotales t;
  // The account is compared without its surrounding blanks, so " 43101 " matches. The third row
  // shows that a row with its last two arguments empty is blanked too.
  GrillaMemoria o = Otros({Otro("100", " 43101 "), Otro("50", "4101"), Otro("30", "43101", "", "")});
  t.EliminaRecargoTjt(&o);
  // Three rows plus the heading row 0: blanking empties the cells but removes no row, so row
  // numbers stay valid.
  ASSERT_EQ(o.Rows(), 4);
  for (long c = 0; c < o.Cols(); ++c) {
    EXPECT_EQ(o.TextMatrix(1, c), "") << c;
    EXPECT_EQ(o.TextMatrix(3, c), "") << c;
  }
  EXPECT_EQ(o.TextMatrix(2, 1), "50");
  EXPECT_EQ(o.TextMatrix(2, 3), "4101");
  t.EliminaRecargoTjt(nullptr);  // nothing to do
}

TEST_F(OperacionesGrillas, TheConfiguredSurchargeAccountIsComparedWithoutCase) {
  Clave("CtaRecargo", "REC01");
  clsTotales t;
  // Once another account is configured, 43101 is an ordinary account and its row stays.
  GrillaMemoria o = Otros({Otro("100", "rec01"), Otro("30", "43101")});
  t.EliminaRecargoTjt(&o);
  EXPECT_EQ(o.TextMatrix(1, 1), "");
  EXPECT_EQ(o.TextMatrix(2, 1), "30");
}

TEST_F(OperacionesGrillas, AFailingCellIsSkippedSilently) {
  clsTotales t;
  // Column 1 refuses writes. The error must not end the loop over the row: the amount stays at 100
  // while columns 0, 3 and 4 are still emptied.
  GrillaQueFalla o(Otros({Otro("100", "43101", "RB")}), 1);
  t.EliminaRecargoTjt(&o);  // no box: the script holds no answer
  EXPECT_EQ(o.TextMatrix(1, 0), "");
  EXPECT_EQ(o.TextMatrix(1, 1), "100");
  EXPECT_EQ(o.TextMatrix(1, 3), "");
  EXPECT_EQ(o.TextMatrix(1, 4), "");
}

TEST_F(OperacionesGrillas, TheAmountGoesToTheLastPanelAndTheUnitPanelsShowTheirTotals) {
  ui::Formulario f("FrmDocumento");
  ui::StatusBar barra(&f, "StatusBar1");
  barra.Panels.Add(-1, "MSG", "Listo");
  // The key is matched to its unit without regard to case: "m3" shows the M3 total.
  barra.Panels.Add(-1, "m3", "");
  barra.Panels.Add(-1, "TOTAL", "");
  ui::Label etiqueta(&f, "LblTotal");
  etiqueta.Caption("sin cambio");
  clsTotales t;
  t.mTotalM3 = M("12.5");
  // The bar's amount has two decimals and no thousands separator. The label is not passed, so its
  // caption must stay as it was.
  t.MuestraImporte("1234,5", &barra);
  EXPECT_EQ(barra.Panels(1).Text(), "Listo");
  EXPECT_EQ(barra.Panels(2).Text(), "M3: 12,50");
  EXPECT_EQ(barra.Panels(3).Text(), "1234,50");
  EXPECT_EQ(etiqueta.Caption(), "sin cambio");
  // A unit panel last still ends with the amount.
  ui::StatusBar otra(&f, "StatusBar2");
  otra.Panels.Add(-1, "BL", "");
  otra.Panels.Add(-1, "kg", "");
  t.mTotalBL = M("3");
  t.MuestraImporte("10", &otra);
  EXPECT_EQ(otra.Panels(1).Text(), "BL: 3,00");
  EXPECT_EQ(otra.Panels(2).Text(), "10,00");
}

TEST_F(OperacionesGrillas, TheLabelShowsTwoDecimalsWithGrouping) {
  // Four configured decimals must not reach the label, which stays at two.
  gCantidadDecimales = "4";
  ui::Formulario f("FrmDocumento");
  ui::Label etiqueta(&f, "LblTotal");
  clsTotales t;
  t.MuestraImporte("1234,5", nullptr, &etiqueta);
  EXPECT_EQ(etiqueta.Caption(), "1.234,50");
  t.MuestraImporte("1234,5");  // neither given
}
