// Accepting and cancelling the totals dialog on the demo database: the rate check, the switch
// to the payments tab and the third attempt, the print-receipt key, the payment rows without
// an account, the results copied, and the mended faults (the accepting mode after a refusal,
// the close box as cancel).
#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "common/mensajes.h"
#include "common/ui/simular.h"
#include "tests/support/imagen.h"
#include "tests/totals/base_carga.h"
#include "tests/totals/pagos_prueba.h"
#include "totals/mod_medios_de_pago_grilla.h"

namespace kes::test {
namespace {

namespace col = totales::ModMediosDePago::col;
constexpr const char* kSinAlicuotas = "Datos no válidos, no puede haber neto gravado sin alícuotas de iva";

class Aceptar : public BaseCarga {
 protected:
  // All four rates typed as 0 on the loaded dialog.
  static void SinAlicuotas(totales::FrmMvVentasTotales& d) {
    for (const char* c : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"}) {
      ui::TextBox& t = totales::Campo(c, *d.TxtFields);
      t.Text("0");
      d.CampoValida(t);
    }
  }
  std::string ClaveRecibo() { return Cfg("ImprimeRecibo_FACTURACION"); }
  // The load offers the balance in cash through the quick-entry boxes; emptied, nothing is paid.
  static void SinEntradaPendiente(totales::FrmMvVentasTotales& d) {
    d.TxtAux1.Text("");
    d.TxtAux2.Text("");
  }
};

TEST_F(Aceptar, ATaxedNetWithoutRatesIsRefusedUnlessTheCompanyIsNotRegistered) {
  const struct Caso {
    const char* neto;
    int16_t empresa;
    bool rechazo;
  } casos[] = {{"100", 1, true}, {"100", 5, false}, {"100", 7, false}, {"0", 1, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.neto) + "/" + std::to_string(c.empresa));
    gCondIvaEmpresa = c.empresa;
    totales::FrmMvVentasTotales d;
    totales::PruebaAceptarTotales estado{d};
    d.pParcial = d.pNetoGravado = d.pNetoGravado1 = Pesos(c.neto);
    d.pAlicIVA2 = d.pAlicIVA3 = "0";
    d.Load();
    SinAlicuotas(d);
    SinEntradaPendiente(d);
    const Money total = d.pTotal;
    d.pCargoMediosDePago = true;  // what an acceptance would write
    if (c.rechazo) guion.Responder(vb::OK);
    const size_t cajas = guion.Cajas().size();
    d.CmdAceptar_Click();
    if (c.rechazo) {
      ASSERT_EQ(guion.Cajas().size(), cajas + 1);
      EXPECT_EQ(guion.Ultima().prompt, kSinAlicuotas);
      EXPECT_EQ(guion.Ultima().titulo, "Aviso al Usuario");
      EXPECT_EQ(guion.Ultima().estilo, vb::Information | vb::OKOnly);
      EXPECT_FALSE(d.pAcepto);
      EXPECT_TRUE(d.pCargoMediosDePago);  // the sequence stopped before the results
    } else {
      EXPECT_EQ(guion.Cajas().size(), cajas);
      EXPECT_TRUE(d.pAcepto);
      EXPECT_FALSE(d.pCargoMediosDePago);
      EXPECT_EQ(d.pParcial, Pesos(c.neto));
      EXPECT_EQ(d.pTotal, total);
    }
    EXPECT_FALSE(estado.Aceptando());
    d.Unload();
  }
}

TEST_F(Aceptar, FromTheTotalsTabItGoesToThePaymentsTabAndTheThirdTimeCloses) {
  Venta("100");
  f.Show();
  SinEntradaPendiente(f);  // before the code box is left
  f.mTotalRetIVA = Pesos("5");
  f.SSTab1->Tab(0);
  f.CmdAceptar_Click();
  EXPECT_TRUE(f.pAcepto);
  EXPECT_EQ(f.SSTab1->Tab(), 1);
  EXPECT_EQ(e.IntentosAceptar(), 1);
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.pImprimirRecibo);
  EXPECT_EQ(f.mTotalRetIVA, Money());
  EXPECT_EQ(f.pTotal, Pesos("121"));
  // On the payments tab without payments: the second still keeps it open, the third closes it.
  SinEntradaPendiente(f);
  ui::PulsarTecla(f, ui::vbKeyF2);
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(e.IntentosAceptar(), 2);
  SinEntradaPendiente(f);
  ui::Clic(f.CmdAceptar);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(e.IntentosAceptar(), 3);
  EXPECT_TRUE(f.pAcepto);
  EXPECT_FALSE(f.pCargoMediosDePago);
  EXPECT_FALSE(f.pImprimirRecibo);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Aceptar, WithThePaymentsTabHiddenTheFirstValidAcceptanceCloses) {
  Venta("100");
  f.pNoHabilitarMediosDePago = true;
  f.Show();
  f.ChkImprimeCobranza.Value(ui::vbChecked);
  C("PorcentDescuento").Text("10");
  f.CmdAceptar_Click();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.pAcepto);
  EXPECT_FALSE(f.pImprimirRecibo);
  EXPECT_EQ(e.IntentosAceptar(), 0);
  // The fields, as shown, are the results.
  EXPECT_EQ(f.pDescuento, 10.0);
  EXPECT_EQ(f.pImporteDescuento, Pesos("10"));
  EXPECT_EQ(f.pSubtotal, Pesos("90"));
  EXPECT_EQ(f.pNetoGravado, Pesos("90"));
  EXPECT_EQ(f.pImporteIVA, Pesos("18.9"));
  EXPECT_EQ(f.pTotal, Pesos("108.9"));
  EXPECT_EQ(f.pAlicIVA, "21,00");
  EXPECT_EQ(f.pAlicIVARec, T("AlicIvaRec"));
  EXPECT_EQ(ClaveRecibo(), "1");
}

TEST_F(Aceptar, TheReceiptKeyIsWrittenAlsoWhenAFieldIsRefusedNeverOnCancel) {
  Venta("100");
  f.Load();
  f.ChkImprimeCobranza.Value(ui::vbChecked);
  f.CmdCancelar_Click();
  EXPECT_EQ(ClaveRecibo(), " ");  // no row
  // Refused by the discount's own check and again by the validation of every field.
  C("PorcentDescuento").Text("150");
  guion.Responder(vb::OK).Responder(vb::OK);
  f.CmdAceptar_Click();
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Ultima().prompt, "El Porcentaje debe ser >= 0 y <= 100");
  EXPECT_FALSE(f.pAcepto);
  EXPECT_EQ(ClaveRecibo(), "1");
  ado::Recordset rs;
  gDbDll().AbrirRecordset("SELECT Grupo, Clave FROM TA_CONFIGURACION WHERE Clave = 'IMPRIMERECIBO_FACTURACION'", rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs("Grupo").Value().ToText(), "DATOS");
  gDbDll().CierraRecordset(rs);
  // Cleared, it writes 0.
  f.ChkImprimeCobranza.Value(ui::vbUnchecked);
  C("PorcentDescuento").Text("0");
  f.CmdAceptar_Click();
  EXPECT_EQ(ClaveRecibo(), "0");
}

TEST_F(Aceptar, APaymentRowWithoutAnAccountIsNotValidated) {
  Venta("100");
  f.Load();
  auto& g = f.MSFlexGrid2;
  g.Rows(3);
  g.TextMatrix(1, col::Importe, "no es un importe");
  g.TextMatrix(1, col::Vencimiento, "99/99/99");
  g.TextMatrix(2, col::Cpte, "   ");  // blanks are an account text, so the row is looked at
  guion.Responder(vb::OK);
  EXPECT_FALSE(f.Datosvalidos()) << "the row with blanks in its account";
  ASSERT_EQ(guion.Cajas().size(), 1u);
  g.TextMatrix(2, col::Cpte, "");
  EXPECT_TRUE(f.Datosvalidos());
}

TEST_F(Aceptar, CancelHidesAndCopiesNothing) {
  Venta("100");
  f.Show();
  f.pParcial = Pesos("1");
  f.pAcepto = true;
  f.pImprimirRecibo = true;
  ui::PulsarTecla(f, ui::vbKeyEscape);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());
  EXPECT_FALSE(f.pAcepto);
  EXPECT_FALSE(f.pImprimirRecibo);
  EXPECT_FALSE(e.Aceptando());
  EXPECT_EQ(f.pParcial, Pesos("1"));
  EXPECT_EQ(ClaveRecibo(), " ");
}

// Mended: a refused acceptance leaves the validations out of their accepting mode, so a new
// general discount is applied at once.
TEST_F(Aceptar, AfterARefusedAcceptanceADiscountChangeRecalculates) {
  Venta("100");
  f.Load();
  SinAlicuotas(f);
  guion.Responder(vb::OK);
  f.CmdAceptar_Click();
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_FALSE(e.Aceptando());
  C("AlicIva").Text("21");
  C("PorcentDescuento").Text("10");
  f.CampoValida(C("PorcentDescuento"));
  EXPECT_EQ(T("ImpDescuento"), "10,00");
  EXPECT_EQ(T("SubTOTAL"), "90,00");
}

// Mended: the close box is a cancel, also after an acceptance that only switched tabs.
TEST_F(Aceptar, TheCloseBoxAfterTheTabSwitchCancels) {
  Venta("100");
  f.Show();
  f.SSTab1->Tab(0);
  f.CmdAceptar_Click();
  ASSERT_TRUE(f.pAcepto);
  ASSERT_TRUE(f.Visible());
  f.Ventana()->close();
  EXPECT_FALSE(f.pAcepto);
  EXPECT_FALSE(f.pImprimirRecibo);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded()) << "the caller unloads it";
}

// Both tabs of a sale with a general discount, and the payments tab
// with cash, card, cheque and retention lines.
TEST_F(Aceptar, PicturesOfBothTabs) {
  Venta("1000");
  f.Show();
  C("PorcentDescuento").Text("5");
  f.CampoValida(C("PorcentDescuento"));
  EscribirLineas(f, 1,
                 {
                     {"EF", "Caja en pesos", "", "", "", "", "500", "EF"},
                     {"TJ", "Tarjetas de crédito a cobrar", "", "", "", "", "300", "TJ"},
                     {"CH", "Valores a depositar", "   7", "A", "12345678", "30/06/25", "200,35", "CH"},
                     {"RI", "Retenciones de IVA sufridas", "", "", "", "", "50", "RI"},
                 });
  f.MuestraVuelto();
  RetratarSolapas(f, "FrmMvVentasTotales_venta");
  EXPECT_EQ(f.TxtTot_Cobrado->Text(), "1050,35");
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
