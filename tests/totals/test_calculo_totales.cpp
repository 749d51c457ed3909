// The totals calculation on the demo database (2 decimals, PIVA 21, Argentine separators):
// discounts per tab, general and cascaded, nets, advance, card surcharge, the VAT steps and
// their flags, the total's tolerance, and failures left to the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.h"
#include "common/ui/vb.h"
#include "tests/totals/base_calculo.h"

namespace kes::test {
namespace {

// Each test fills the dialog `f` with nets, rates and discounts, reaches the internal bases and
// flags through `p`, runs `Calcular` and compares the results. A figure is checked as field text,
// which is rounded for display, or as a Money value, which keeps up to four decimals. `errores`
// receives the error numbers of a failed run, so it is asserted empty before the figures are
// trusted. The card surcharge comes from outside the dialog, from a grid of the sales form, and
// has to be in place before `Calcular`.
class Calculo : public BaseCalculo {
 protected:
  // The texts of every totals field.
  std::vector<std::string> Textos() {
    // A snapshot in field order, so that two runs can be compared whole instead of field by field.
    std::vector<std::string> t;
    for (const ui::TextBox& c : *f.TxtFields) t.push_back(c.Text());
    return t;
  }
  // `filas` counts row 0, which the tests leave blank; they write from row 1 on. The three columns
  // hold the text that marks a surcharge, the net amount and the amount with VAT.
  ui::MSFlexGrid& Grilla(long filas) {
    ui::MSFlexGrid& g = gFrmMvVentas().MSFlexGrid3;
    g.Cols(3);
    g.Rows(filas);
    return g;
  }
};

// In each row the discount and the remainder add up to the amount, and a negative amount keeps its
// sign: -200 at 10 % gives -20 and -180. Half of 0.0001 is too small for four decimals, so the
// discount is 0 and the amount stays whole.
TEST_F(Calculo, ImportesPorcentajeDtoZeroTestsAndSigns) {
  struct Caso {
    const char* importe;
    double porc;
    const char* dto;
    const char* menos;
  } casos[] = {{"0", 10, "0", "0"},       {"100", 0, "0", "100"},      {"1000", 10, "100", "900"},
               {"100", 100, "100", "0"},  {"-200", 10, "-20", "-180"}, {"0.0001", 50, "0", "0.0001"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(f.ImportePorcentajeDto(M(c.importe), c.porc).ToSql(), c.dto) << c.importe << " " << c.porc;
    EXPECT_EQ(f.ImporteMenosPorcDto(M(c.importe), c.porc).ToSql(), c.menos) << c.importe << " " << c.porc;
  }
}

// The discount is 10 % of the services base of 1000, which leaves a net of 900. The VAT on it is
// 189 at 21 %, 94,50 twice at 10,5 % and 243 at 27 %, so the total is 900 + 189 + 94,50 + 94,50 +
// 243 = 1521.
TEST_F(Calculo, ATabDiscountReducesTheSubtotalAndRecomputesTheFourVatAmounts) {
  Venta(M("1000"));
  f.pAlicIVARec = "10,5";
  f.pAlicIVA2 = "10,5";
  f.pAlicIVA3 = "27";
  p.ServiciosBase() = M("1000");
  f.pNetoGravadoServicios = M("1000");
  f.pDescuento1 = 10;
  Calcular(false, true);  // a sale recomputes its VAT without being asked
  ASSERT_TRUE(errores.empty());
  EXPECT_EQ(f.pImporteDescuento1, M("100"));
  EXPECT_EQ(f.pParcial, M("900"));
  EXPECT_EQ(T("Parcial"), "900,00");
  EXPECT_EQ(T("SubTOTAL"), "900,00");
  EXPECT_EQ(T("PorcentDescuento1"), "10,00");
  EXPECT_EQ(T("ImpDescuento1"), "100,00");
  EXPECT_EQ(T("NetoGravado"), "900,00");
  EXPECT_EQ(T("AlicIva"), "21,00");
  EXPECT_EQ(T("AlicIVARec"), "10,5");  // the rate texts as they are
  EXPECT_EQ(T("AlicIVA3"), "27");
  EXPECT_EQ(T("ImporteIVA"), "189,00");
  EXPECT_EQ(T("ImpIVARec"), "94,50");
  EXPECT_EQ(T("ImpIVA2"), "94,50");  // no net of its own: on the whole net
  EXPECT_EQ(T("ImpIVA3"), "243,00");
  // The previous amounts are kept as plain text, without the padding zeros of the fields: "94,5"
  // against "94,50".
  EXPECT_EQ(p.AnteriorImporteIVA(), "189");
  EXPECT_EQ(p.AnteriorImpIVA2(), "94,5");
  EXPECT_EQ(T("TOTAL"), "1521,00");
  EXPECT_EQ(f.TxtTot_Debitos->Text(), "1521,00");
  EXPECT_EQ(f.pTotal, M("1521"));
  EXPECT_FALSE(p.AlgunaBandera());
}

// Each percentage applies to what the one before it left: 1000 less 100 is 900, less 90 is 810.
// The untaxed net goes the same way, 100 to 90 to 81.
TEST_F(Calculo, CascadedDiscountsApplyToPurchasesOnly) {
  Configurar("USAMULTIPLESDESCUENTOSCOMPRAS", "si");
  p.ParcialBase() = M("1000");
  p.NetoGravadoBase() = M("1000");
  p.NetoNoGravadoBase() = M("100");
  f.PorcMDescuento1 = 10;
  f.PorcMDescuento2 = 10;

  // A sale with the same key: nothing cascades.
  const std::string antes = T("ImpMDescuento1");
  const std::string etiqueta = f.lblTotalDescontado.Caption();
  Calcular();
  ASSERT_TRUE(errores.empty());
  // The key is read for a sale too, and in lower case; it is `pEsProveedores` that decides whether
  // the discounts cascade.
  EXPECT_TRUE(p.UsaMultiplesDescuentos());
  EXPECT_EQ(f.ImpMDescuento1, Money());
  EXPECT_EQ(T("ImpMDescuento1"), antes);
  EXPECT_EQ(f.lblTotalDescontado.Caption(), etiqueta);

  // The bases are not set again, so the purchase has to start from the same 1000 and 100 after the
  // sale's run.
  f.pEsProveedores = true;
  Calcular();
  ASSERT_TRUE(errores.empty());
  EXPECT_EQ(f.ImpMDescuento1, M("100"));
  EXPECT_EQ(f.ImpMDescuento2, M("90"));
  EXPECT_EQ(f.ImpMDescuento3, Money());
  EXPECT_EQ(T("PorcMDescuento1"), "10");
  EXPECT_EQ(T("PorcMDescuento3"), "0");
  // The variable holds the amount taken off (100) and the field of the same name what is left
  // after it (900). Steps without a percentage repeat the last remainder, hence 810 in the fifth.
  EXPECT_EQ(T("ImpMDescuento1"), "900");
  EXPECT_EQ(T("ImpMDescuento2"), "810");
  EXPECT_EQ(T("ImpMDescuento5"), "810");
  // The label adds the discounts of the taxed net only, 100 + 90; the 19 taken off the untaxed net
  // is not in it.
  EXPECT_EQ(f.lblTotalDescontado.Caption(), "190");
  EXPECT_EQ(T("Parcial"), "1000,00");  // the tab discounts start again from the base
  EXPECT_EQ(f.pNetoGravado, M("810"));
  EXPECT_EQ(f.pNetoNoGravado, M("81"));
  EXPECT_EQ(T("NetoGravado"), "810,00");
  EXPECT_EQ(T("NetoNoGravado"), "81,00");
}

// With the cascade on and its percentages at zero, the first VAT amount is recomputed to 210 but
// the third keeps the 7 it was given; 27 % of 1000 would have been 270.
TEST_F(Calculo, CascadedDiscountsOfZeroLeaveTheThirdRateAlone) {
  Configurar("USAMULTIPLESDESCUENTOSCOMPRAS", "SI");
  f.pEsProveedores = true;
  Venta(M("1000"));
  p.NetoGravadoBase() = M("1000");
  f.pAlicIVA3 = "27";
  f.pImporteIVA3 = M("7");
  Calcular(true, true);
  ASSERT_TRUE(errores.empty());
  EXPECT_EQ(T("ImporteIVA"), "210,00");
  EXPECT_EQ(T("ImpIVA3"), "7,00");
  EXPECT_FALSE(p.AlgunaBandera());
}

// An advance of 400 uses up the taxed 300 and takes the other 100 from the untaxed 200. With 600
// both nets stop at zero, and the 100 left over shows only as a negative subtotal. VAT follows the
// reduced taxed net: 21 % of 200 is 42.
TEST_F(Calculo, TheAdvanceGoesAgainstTheTaxedNetThenTheUntaxedOne) {
  struct Caso {
    const char* anticipo;
    const char* gravado;
    const char* noGravado;
    const char* subtotal;
    const char* iva;
  } casos[] = {{"100", "200,00", "200,00", "400,00", "42,00"},
               {"400", "0,00", "100,00", "100,00", "0,00"},
               {"600", "0,00", "0,00", "-100,00", "0,00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.anticipo);
    Venta(M("300"));
    p.ParcialBase() = M("500");
    f.pNetoNoGravado = M("200");
    f.pImporteFCAnticipo = M(c.anticipo);
    Calcular();
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("NetoGravado"), c.gravado);
    EXPECT_EQ(T("NetoNoGravado"), c.noGravado);
    EXPECT_EQ(T("SubTOTAL"), c.subtotal);
    EXPECT_EQ(T("ImporteIVA"), c.iva);
    ui::Label& l = f.lblTotales(2);
    EXPECT_EQ(l.Caption(), "(Incluye Anticipo: " + totales::TextoFmt(M(c.anticipo)) + ")  SUBTOTAL: ");
    EXPECT_EQ(l.ForeColor(), ui::RGB(255, 255, 0));
    EXPECT_EQ(l.FontSize(), 9);
    EXPECT_FALSE(l.FontItalic());
  }
  // The caption written out in full: the check inside the loop builds its expected text with
  // `TextoFmt` and would not notice a change in that format.
  EXPECT_EQ(f.lblTotales(2).Caption(), "(Incluye Anticipo: 600,00)  SUBTOTAL: ");
}

// The taxed nets ignore both the discount and the advance, so VAT is 21 % of 600 and 10,5 % of
// 400. The untaxed net still takes them: 200 less 10 % is 180, less 50 is 130. Manual mode has
// this effect even when a recalculation of the net is requested.
TEST_F(Calculo, NetsKeptWithoutRecalculationOrInManualMode) {
  struct Caso {
    bool recalcularNeto, manual;
  } casos[] = {{false, false}, {true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.manual);
    f.pAlicIVA = "21";
    f.pAlicIVA2 = "10,5";
    f.pNetoGravado = M("1000");
    f.pNetoGravado1 = M("600");
    f.pNetoGravado2 = M("400");
    f.pNetoNoGravado = M("200");
    f.pDescuento = 10;
    f.pImporteFCAnticipo = M("50");
    f.pTotalManual = c.manual;
    Calcular(true, c.recalcularNeto);
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("NetoGravado"), "1000,00");
    EXPECT_EQ(f.pNetoGravado1CDto, M("600"));
    EXPECT_EQ(f.pNetoGravado2CDto, M("400"));
    EXPECT_EQ(f.pNetoGravado3CDto, Money());
    EXPECT_EQ(T("NetoNoGravado"), "130,00");  // discounted, and the whole advance
    EXPECT_EQ(T("ImporteIVA"), "126,00");
    EXPECT_EQ(T("ImpIVA2"), "42,00");
  }
}

// The 50 typed for a purchase survives unless the recalculation is asked for, which gives 21 % of
// 1000.
TEST_F(Calculo, APurchaseRecomputesItsVatOnlyWhenAsked) {
  struct Caso {
    bool calcularIva;
    const char* iva;
  } casos[] = {{false, "50,00"}, {true, "210,00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.calcularIva);
    f.pEsProveedores = true;
    Venta(M("1000"));
    f.pImporteIVA = M("50");
    // Raised beforehand, so that finding them down afterwards proves the run lowered them in both
    // cases.
    p.MarcarBanderas(true);
    Calcular(c.calcularIva, true);
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("ImporteIVA"), c.iva);
    EXPECT_FALSE(p.AlgunaBandera());
  }
}

// The two rates differ on negative nets. The first falls back to the whole 1000 for zero or less,
// while the second does so only for zero: -100 at 10,5 % gives -10,50.
TEST_F(Calculo, ARateWithoutANetOfItsOwnTakesTheWholeNet) {
  struct Caso {
    const char *neto1, *neto2, *iva, *iva2;
  } casos[] = {{"0", "0", "210,00", "105,00"},
               {"-100", "0", "210,00", "105,00"},  // the first rate: a negative net too
               {"500", "-100", "105,00", "-10,50"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.neto1) + " " + c.neto2);
    f.pAlicIVA = "21";
    f.pAlicIVA2 = "10,5";
    f.pNetoGravado = M("1000");
    f.pNetoGravado1 = M(c.neto1);
    f.pNetoGravado2 = M(c.neto2);
    p.MarcarBanderas(true);
    Calcular(true, false);
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("ImporteIVA"), c.iva);
    EXPECT_EQ(T("ImpIVA2"), c.iva2);
  }
}

// The surcharge is set apart before the 10 % discount and added back whole. With "NO" its net of
// 100 sits in the taxed net: (1100 - 100) less 10 %, plus 100, is 1000. With "si" its full 121
// sits in the untaxed net: (1121 - 121) less 10 %, plus 121, is 1021, and the taxed 1100 is
// discounted entirely to 990.
TEST_F(Calculo, TheCardSurchargeTakesNoDiscount) {
  struct Caso {
    const char* sinIva;
    const char *gravado, *noGravado, *neto1;
  } casos[] = {{"NO", "1000,00", "0,00", "1000"}, {"si", "990,00", "1021,00", "990"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sinIva);
    Configurar("CFGRECARGOTJTSINIVA", c.sinIva);
    ui::MSFlexGrid& g = Grilla(3);
    for (long k = 0; k < 3; ++k) {
      g.TextMatrix(1, k, std::vector<std::string>{"RECARGO", "100", "121"}[k]);
      // A row with another text must not count as a surcharge, or the 121 and 100 expected below
      // would grow.
      g.TextMatrix(2, k, std::vector<std::string>{"Flete", "50", "60,5"}[k]);
    }
    Venta(M("1100"));
    f.pNetoNoGravado = std::string(c.sinIva) == "NO" ? Money() : M("1121");
    f.pDescuento = 10;
    Calcular();
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(p.RecargoTarjeta(), M("121"));
    EXPECT_EQ(p.RecargoTarjetaNeto(), M("100"));
    EXPECT_EQ(T("NetoGravado"), c.gravado);
    EXPECT_EQ(T("NetoNoGravado"), c.noGravado);
    EXPECT_EQ(f.pNetoGravado1CDto, M(c.neto1));
  }
}

TEST_F(Calculo, AllTheRowsOfALongGridAreScanned) {
  ui::MSFlexGrid& g = Grilla(40001);
  // Both rows lie past 32767, the limit of a 16-bit row counter. The text is also in mixed case
  // here, and the two rows are added together.
  for (long fila : {32768L, 39999L}) {
    g.TextMatrix(fila, 0, "Recargo");
    g.TextMatrix(fila, 1, "10");
    g.TextMatrix(fila, 2, "12,1");
  }
  Calcular();
  ASSERT_TRUE(errores.empty());
  EXPECT_EQ(p.RecargoTarjeta(), M("24.2"));
  EXPECT_EQ(p.RecargoTarjetaNeto(), M("20"));
}

// The calculated total is 1000,01. A total already shown is kept up to and including a difference
// of 0,02 either way; 1000,04 is 0,03 off and is replaced, as is an empty box.
TEST_F(Calculo, TheTotalKeepsTheDocumentsTotalWithinTwoHundredths) {
  struct Caso {
    const char *mostrado, *total;
  } casos[] = {{"1000,03", "1000,03"}, {"999,99", "999,99"}, {"1000,04", "1000,01"}, {"", "1000,01"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mostrado);
    Venta(M("1000.01"));
    f.TxtTot_Debitos->Text(c.mostrado);
    Calcular(true, false);
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("TOTAL"), c.total);
    EXPECT_EQ(f.TxtTot_Debitos->Text(), c.total);
    EXPECT_EQ(f.pTotal, gUtilesComunes().TextoAMoneda(c.total));
    // Unchanged inputs give the same figures again.
    const std::vector<std::string> antes = Textos();
    const Money total = f.pTotal;
    Calcular(true, false);
    EXPECT_EQ(Textos(), antes);
    EXPECT_EQ(f.pTotal, total);
  }
}

// The rate nets share the net shown, so that the VAT is charged on it.
TEST_F(Calculo, TheRateNetsShareTheNetShown) {
  // In the second case 600 and 400 become 540 and 360, and the advance of 100 is split 60 and 40
  // in proportion. In the third, 269,99 in three parts rounds to 89,9967 each, 0,0001 too much in
  // all, so the first takes 89,9966. In the last the nets add up to zero, which leaves nothing to
  // share by, and each just takes its own discount.
  struct Caso {
    const char* nombre;
    const char *neto, *neto1, *neto2, *neto3;
    const char *tasa2, *tasa3;
    double dto1, dto;
    const char* anticipo;
    const char* mostrado;
    const char *cdto1, *cdto2, *cdto3;
    const char *iva, *iva2, *iva3;
  } casos[] = {
      {"services 100 and articles 900, 10 % off services", "1000", "1000", "0", "0", "0", "0", 10, 0, "0",
       "990,00", "990", "0", "0", "207,9", "0", "0"},
      {"two rates, general discount and advance", "1000", "600", "400", "0", "10,5", "0", 0, 10, "100", "800,00",
       "480", "320", "0", "100,8", "33,6", "0"},
      {"three equal rate nets, residue to the first", "300", "100", "100", "100", "10,5", "27", 0, 10, "0.01",
       "269,99", "89.9966", "89.9967", "89.9967", "18,8993", "9,4497", "24,2991"},
      {"rate nets that cancel out", "0", "100", "-100", "0", "10,5", "0", 0, 10, "0", "0,00", "90", "-90", "0",
       "18,9", "-9,45", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Venta(M(c.neto));
    f.pNetoGravado1 = M(c.neto1);
    f.pNetoGravado2 = M(c.neto2);
    f.pNetoGravado3 = M(c.neto3);
    f.pAlicIVA2 = c.tasa2;
    f.pAlicIVA3 = c.tasa3;
    p.ServiciosBase() = M("100");
    p.ArticulosBase() = M("900");
    f.pNetoGravadoServicios = M("100");
    f.pNetoGravadoInsumos = M("900");
    f.pDescuento1 = c.dto1;
    f.pDescuento = c.dto;
    f.pImporteFCAnticipo = M(c.anticipo);
    Calcular();
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("NetoGravado"), c.mostrado);
    EXPECT_EQ(f.pNetoGravado1CDto, M(c.cdto1));
    EXPECT_EQ(f.pNetoGravado2CDto, M(c.cdto2));
    EXPECT_EQ(f.pNetoGravado3CDto, M(c.cdto3));
    // Has to hold to the last decimal, rounding residue included.
    EXPECT_EQ(f.pNetoGravado1CDto + f.pNetoGravado2CDto + f.pNetoGravado3CDto, gUtilesComunes().TextoAMoneda(c.mostrado));
    EXPECT_EQ(totales::TextoPlano(f.pImporteIVA), c.iva);
    EXPECT_EQ(totales::TextoPlano(f.pImporteIVA2), c.iva2);
    EXPECT_EQ(totales::TextoPlano(f.pImporteIVA3), c.iva3);
  }
}

// The discount arrives as a number and the rate as text with a decimal comma, and both are shown
// with two decimals. An empty rate counts as zero and a negative discount keeps its sign.
TEST_F(Calculo, PercentagesAndTheRateAreReadWithTheirDecimalPoint) {
  struct Caso {
    double dto;
    const char *alicuota, *textoDto, *textoAlicuota;
  } casos[] = {{10, "21", "10,00", "21,00"},
               {1.234, "1,234", "1,23", "1,23"},  // never read as 1234
               {12.345, "10,5", "12,34", "10,50"},
               {-2.5, "", "-2,50", "0,00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.textoDto);
    f.pDescuento = c.dto;
    f.pAlicIVA = c.alicuota;
    Calcular();
    ASSERT_TRUE(errores.empty());
    EXPECT_EQ(T("PorcentDescuento"), c.textoDto);
    EXPECT_EQ(T("AlicIva"), c.textoAlicuota);
  }
}

// The unreadable surcharge amount raises a type mismatch while the grid is being read, before any
// field is written.
TEST_F(Calculo, AFailureReachesTheCallerWithTheFlagsAsTheyWere) {
  ui::MSFlexGrid& g = Grilla(2);
  g.TextMatrix(1, 0, "Recargo");
  g.TextMatrix(1, 2, "no es un importe");
  Venta(M("1000"));
  // A completed run lowers the flags, so they are raised first: still finding them up shows that
  // the failure left them alone.
  p.MarcarBanderas(true);
  const std::string total = T("TOTAL"), neto = T("NetoGravado");
  Calcular();
  EXPECT_EQ(errores, std::vector<long>{err::TypeMismatch});
  for (bool* b : p.Banderas()) EXPECT_TRUE(*b);
  EXPECT_EQ(T("TOTAL"), total);
  EXPECT_EQ(T("NetoGravado"), neto);  // nothing after the failing statement ran
}

}  // namespace
}  // namespace kes::test
