// The perception step of the totalization: minimums, typed perception rows, the gross-income
// percentage override, the back-calculation from final prices, purchases, and ObtieneImporte.
#include <gtest/gtest.h>

#include <string>

#include "tests/pricing/base_totalizar.h"

using namespace kes;
using namespace kes::test;

namespace {

// Demo perceptions: "   1" VAT 3 % above 1000, "   2" gross income 3 %.
constexpr const char* kIva = "1";
constexpr const char* kIB = "2";

// Fixture for sales made of other concepts. Documento is given the grid's address, so the grid is
// a member that outlives the call to Venta. Each Venta replaces the rows of the one before.
struct Percepciones : BaseTotalizar {
  // A sale of other concepts of the given amounts (taxed at 21 %) with the perception codes.
  TotalesDeTrabajo Venta(clsTotales& t, std::initializer_list<Fila> filas, const std::string& iva,
                         const std::string& ib = "") {
    otros = Otros(filas);
    auto a = Documento(nullptr, nullptr, &otros);
    a.IdPercIVA = iva;
    a.IDPercIB = ib;
    return Trabajo(t, a);
  }
  GrillaMemoria otros;
};

}  // namespace

TEST_F(Percepciones, TheVatPerceptionAppliesAboveTheMinimumOnAbsoluteValues) {
  // The net must exceed the minimum in absolute value, so exactly 1000 or -1000 pays nothing. The
  // perception keeps the sign of the net: -5000 gives -150. For 1000,01 the 3 % is 30.0003,
  // rounded to 30.
  struct Caso {
    const char* neto;
    const char* percepcion;
    const char* porcentaje;
  } casos[] = {
      {"1000", "0", "0"}, {"1000,01", "30", "3"}, {"-5000", "-150", "3"}, {"-1000", "0", "0"}, {"999", "0", "0"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.neto);
    clsTotales t;
    const TotalesDeTrabajo w = Venta(t, {Otro(c.neto)}, kIva);
    EXPECT_EQ(w.lPercepcionIVA, M(c.percepcion));
    EXPECT_EQ(t.mPorcentajeRetIVA, M(c.porcentaje));
    EXPECT_EQ(w.lMinimoNoImponible, M("1000"));
  }
}

TEST_F(Percepciones, TheBaseLeavesOutTheCardSurchargeAndCountsTheTaxes) {
  clsTotales t;
  // The code is matched despite its blanks: " 1 " finds the same row as "1".
  const TotalesDeTrabajo w = Venta(t, {Otro("1900", "4101"), Otro("100", "43101")}, " 1 ");
  EXPECT_EQ(w.lPercepcionIVA, M("57"));  // 3 % of 2000 - 100
  GrillaMemoria a = Articulos({[] {
    Fila f = Articulo("1", "2000");
    // Columns 40 and 93 hold the internal tax and the ITC of a unit, and both enter the base: 2000
    // + 100 + 50.
    f[40] = "100";
    f[93] = "50";
    return f;
  }()});
  auto doc = Documento(nullptr, &a, nullptr);
  doc.IdPercIVA = kIva;
  EXPECT_EQ(Trabajo(t, doc).lPercepcionIVA, M("64.5"));  // 3 % of 2150
}

TEST_F(Percepciones, TypedPerceptionRowsAreDiscardedBelowTheMinimum) {
  clsTotales t;
  // A net of 500 does not reach the minimum of 1000, so the typed 15 is dropped as well and the
  // total is 500 + 105 of VAT.
  TotalesDeTrabajo w = Venta(t, {Otro("500"), Otro("15", "", "RI")}, kIva);
  EXPECT_EQ(w.lPercepcionIVA, Money());
  EXPECT_EQ(t.mTotal, M("605"));
  w = Venta(t, {Otro("0"), Otro("10", "", "RB")}, "", kIB);
  EXPECT_EQ(w.lPercepcionIB, Money());
  // Without a code, typed rows stand (rounded to the configured decimals).
  w = Venta(t, {Otro("500"), Otro("15,005", "", "RI"), Otro("10", "", "RB")}, "");
  // The tie in 15,005 goes to the even digit, hence 15 and not 15.01.
  EXPECT_EQ(w.lPercepcionIVA, M("15"));
  EXPECT_EQ(w.lPercepcionIB, M("10"));
}

TEST_F(Percepciones, ACodeWithoutARowAppliesNoPercentage) {
  clsTotales t;
  // Neither code has a row in the table, so no minimum discards the typed amounts and no
  // percentage is added to them.
  const TotalesDeTrabajo w = Venta(t, {Otro("2000"), Otro("5", "", "RI"), Otro("4", "", "RB")}, "99", "98");
  EXPECT_EQ(w.lPercepcionIVA, M("5"));
  EXPECT_EQ(w.lPercepcionIB, M("4"));
  EXPECT_EQ(t.mPorcentajeRetIVA, Money());
  EXPECT_EQ(t.mPorcentajeRetIB, Money());
}

TEST_F(Percepciones, GrossIncomeAtTheTablesPercentageOrTheOverride) {
  clsTotales t;
  TotalesDeTrabajo w = Venta(t, {Otro("1000")}, "", kIB);
  EXPECT_EQ(w.lPercepcionIB, M("30"));
  EXPECT_EQ(t.mPorcentajeRetIB, M("3"));
  // The override replaces the table's 3 % both in the amount and in the reported percentage. The
  // total becomes 1000 + 210 + 25.
  gPorcPercepcionIIBB = "2,5";
  w = Venta(t, {Otro("1000")}, "", kIB);
  EXPECT_EQ(w.lPercepcionIB, M("25"));
  EXPECT_EQ(t.mPorcentajeRetIB, M("2.5"));
  EXPECT_EQ(t.mTotal, M("1235"));
}

TEST_F(Percepciones, TheGrossIncomeMinimumIsComparedAsItStands) {
  // The VAT perception's minimum is shared; a negative net beyond it still pays gross income.
  gDbDll().gCnn.Execute("UPDATE V_Ta_Percepcion SET MinimoNoImponible = -100 WHERE IdPercepcion = '   2'");
  clsTotales t;
  TotalesDeTrabajo w = Venta(t, {Otro("-50")}, "", kIB);
  EXPECT_EQ(w.lPercepcionIB, M("-1.5"));  // |-50| > -100
  w = Venta(t, {Otro("500")}, kIva, kIB);  // the VAT minimum of 1000 is replaced by -100
  // 500 does not exceed the VAT minimum of 1000, yet it exceeds the -100 of gross income, which
  // gives 3 % of 500.
  EXPECT_EQ(w.lPercepcionIVA, Money());
  EXPECT_EQ(w.lPercepcionIB, M("15"));
}

namespace {

// An article sold at the final price `final` with its net and per-unit internal tax.
GrillaMemoria Final(const char* final, const char* neto, const char* interno = "") {
  Fila f = Articulo("1", neto, "21");
  f[14] = final;
  f[40] = interno;
  return Articulos({f});
}

}  // namespace

TEST_F(Percepciones, FinalPricesWorkBackFromTheTotal) {
  Clave("PreciosFinales", "SI");
  // In another branch the internal tax is taken off first: (126 - 2) / 1.24 = 100. In the branch
  // of PuntoVentaRentas it belongs to the perception base, so the net is (126 - 2 - 0.06) / 1.24 =
  // 99.9516 and the perception is 3 % of 101.9516. With PreciosFinalesPerc at SI the net is left
  // alone and the perception goes on top of the 126.
  struct Caso {
    const char* nombre;
    const char* sucursal;
    const char* perc;  // PreciosFinalesPerc
    const char* interno;
    const char* final;
    const char* neto, *iva, *percepcion, *total;
  } casos[] = {
      {"another branch", "2", "NO", "", "124", "100", "21", "3", "124"},
      {"another branch, internal taxes", "0002", "NO", "2", "126", "100", "21", "3", "126"},
      {"the branch of PuntoVentaRentas", "1", "NO", "2", "126", "99.9516", "20.9898", "3.06", "126"},
      {"that branch, final perception prices", "0001", "SI", "2", "126", "102.4793", "21.5207", "3.13", "129.13"},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Clave("PreciosFinalesPerc", c.perc);
    clsTotales t;
    // The row's net is 124 / 1.21, that is, the final price with VAT taken out but not the
    // perception. Working back lowers it to 100 when the price already includes the perception.
    GrillaMemoria a = Final(c.final, "102,4793", c.interno);
    auto doc = Documento(nullptr, &a, nullptr);
    doc.IDPercIB = kIB;
    doc.Sucursal = c.sucursal;
    const TotalesDeTrabajo w = Trabajo(t, doc);
    EXPECT_EQ(w.lNetoGravado, M(c.neto));
    EXPECT_EQ(w.lImporteIVA, M(c.iva));
    EXPECT_EQ(w.lPercepcionIB, M(c.percepcion));
    EXPECT_EQ(t.mTotal, M(c.total));
    // The first rate slot, the partial sum and the articles' net must follow the corrected net, or
    // the breakdown would no longer add up to the total.
    EXPECT_EQ(w.lNetoGravado1, w.lNetoGravado);
    EXPECT_EQ(w.lImporteIVA1, w.lImporteIVA);
    EXPECT_EQ(w.lParcial, w.lNetoGravado);
    EXPECT_EQ(w.lRepuestosSinIVA, w.lNetoGravado);
  }
}

TEST_F(Percepciones, FinalPricesWorkBackTheVatPerception) {
  Clave("PreciosFinales", "SI");
  clsTotales t;
  // 1240 / 1.24 gives the net of 1000. That net alone would not exceed the minimum of 1000, so the
  // perception depends on the minimum being compared before the net is worked back from 1024.7934.
  GrillaMemoria a = Final("1240", "1024,7934");
  auto doc = Documento(nullptr, &a, nullptr);
  doc.IdPercIVA = kIva;
  const TotalesDeTrabajo w = Trabajo(t, doc);
  EXPECT_EQ(w.lNetoGravado, M("1000"));
  EXPECT_EQ(w.lImporteIVA, M("210"));
  EXPECT_EQ(w.lPercepcionIVA, M("30"));
  EXPECT_EQ(t.mTotal, M("1240"));
}

TEST_F(Percepciones, TwoPositiveRateSlotsSkipTheBackCalculation) {
  Clave("PreciosFinales", "SI");
  clsTotales t;
  // Articles at 21 % and 10.5 % fill two slots, and one divisor cannot work back both. The net
  // stays at 102.4793 + 100.
  Fila f = Articulo("1", "102,4793", "21"), g = Articulo("1", "100", "10,5");
  f[14] = "124";
  g[14] = "110,5";
  GrillaMemoria a = Articulos({f, g});
  auto doc = Documento(nullptr, &a, nullptr);
  doc.IDPercIB = kIB;
  doc.Sucursal = "2";
  const TotalesDeTrabajo w = Trabajo(t, doc);
  EXPECT_TRUE(w.lDosAlicuotas);
  EXPECT_EQ(w.lNetoGravado, M("202.4793"));
  EXPECT_EQ(w.lPercepcionIB, M("6.07"));  // 3 % of the net as it stands
}

TEST_F(Percepciones, APurchaseStopsAtTheTotalBeforePerceptions) {
  clsTotales t;
  // For a purchase both codes are ignored: the percentages stay at zero and the typed VAT
  // perception is kept to its third decimal.
  t.mEsProveedores = true;
  const TotalesDeTrabajo w = Venta(t, {Otro("2000"), Otro("10,005", "", "RI")}, kIva, kIB);
  EXPECT_EQ(t.mPorcentajeRetIVA, Money());
  EXPECT_EQ(t.mPorcentajeRetIB, Money());
  EXPECT_EQ(w.lPercepcionIVA, M("10.005"));  // as typed, not rounded
  EXPECT_EQ(w.lPercepcionIB, Money());
}

TEST_F(Percepciones, ObtieneImporteGivesTheTotalWithPerceptionsAndNeverShowsTheDialog) {
  clsTotales t;
  GrillaMemoria o = Otros({Otro("2000"), Otro("10", "", "RB"), Otro("7", "", "ri")});
  // The typed 7 is added to the calculated 60, which is 3 % of 2000. The type "ri" counts in lower
  // case too.
  EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, &o, "1", "A", "", kIva), M("2497"));  // 2420 + 7 + 60 + 10
  EXPECT_EQ(t.mTotal, M("2497"));
  EXPECT_EQ(t.mTotalDebitos, M("2497"));
  EXPECT_EQ(t.mAlicIVA, "21,00");
  // The second call on the same object starts from zero: 2497 plus 60 of gross income, with
  // nothing carried over from the first.
  EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, &o, "1", "A", kIB, kIva), M("2557"));  // and 10 + 60
  // All exempt: no taxed net, so both perceptions, typed ones too, fall below their minimums.
  EXPECT_EQ(t.ObtieneImporte(nullptr, nullptr, &o, "1", "A", kIB, kIva, false, false, true), M("2000"));
  EXPECT_FALSE(Mostrado(*fabrica.Registro));
  EXPECT_TRUE(guion.Cajas().empty());
}
