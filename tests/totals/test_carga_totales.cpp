// The totals dialog's load on the demo database: the rates, the rows shown, the starting tab
// and its caption, the payment header and the amount to collect in a foreign currency, the
// tab captions, the tab change by Shift+Enter and the manual-total focus.
#include <gtest/gtest.h>

#include <string>

#include "common/texto.h"
#include "common/ui/simular.h"
#include "tests/totals/base_carga.h"

namespace kes::test {
namespace {

using Carga = BaseCarga;

// Load works out both rates from three inputs, and each row isolates one of them. With company 1 a
// configured "0" or empty rate becomes 21, while "10,5" is kept as typed, comma included.
// Companies 5 and 7 turn both rates into 0 whatever was configured. The surcharge is 10.5 for
// customers 2 and 6 and 0 for customer 1 or an empty one; " 2 " counts as 2, so the spaces around
// it do not matter.
TEST_F(Carga, TheRatesFollowTheConfigurationTheCompanyAndTheCustomer) {
  const struct Caso {
    const char* alicuota;
    int16_t empresa;
    const char* cliente;
    const char* iva;
    const char* recargo;
  } casos[] = {
      {"0", 1, "2", "21", "10.5"},   {"", 1, "6", "21", "10.5"},  {"10,5", 1, " 2 ", "10,5", "10.5"},
      {"21", 5, "2", "0", "0"},      {"21", 7, "6", "0", "0"},   {"21", 1, "1", "21", "0"},
      {"21", 1, "", "21", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.alicuota) + "/" + std::to_string(c.empresa) + "/" + c.cliente);
    totales::FrmMvVentasTotales d;
    d.pAlicIVA = c.alicuota;
    d.pAlicIVARec = "27";  // always replaced
    d.pCondicionIVA = c.cliente;
    // This condition is a global and not a property of the dialog, so every row sets it before
    // Load; otherwise a row would inherit the company of the previous one.
    gCondIvaEmpresa = c.empresa;
    d.Load();
    EXPECT_EQ(d.pAlicIVA, c.iva);
    EXPECT_EQ(d.pAlicIVARec, c.recargo);
    d.Unload();
  }
}

TEST_F(Carga, WithoutPaymentsItOpensOnTheTotalsTabAndACashInvoiceStillGetsItsDefault) {
  Clave("MedioDePagoContado", "EF");
  Venta("100");
  // Set before Load, because the tab's visibility and the starting tab are already decided when
  // Load returns.
  f.pNoHabilitarMediosDePago = true;
  f.pEsFacturaContado = true;
  f.pTotalCobrarComanda = Pesos("121");
  f.Load();
  EXPECT_FALSE(f.SSTab1->TabVisible(1));
  EXPECT_EQ(f.SSTab1->Tab(), 0);
  EXPECT_EQ(f.Caption(), "Totales");
  EXPECT_EQ(e.MpCuentaContado(), "EF");
  EXPECT_EQ(f.TxtAux1.Text(), "EF");  // the default cash payment proposed for the balance
  EXPECT_EQ(f.TxtAux2.Text(), "121");
  // The default line is only proposed in the edit boxes: the balance of 121 is shown, but no
  // payment counts as loaded yet.
  EXPECT_FALSE(f.pCargoMediosDePago);
}

TEST_F(Carga, WithPaymentsItOpensOnThePaymentsTab) {
  Venta("100");
  f.Load();
  EXPECT_TRUE(f.SSTab1->TabVisible(1));
  EXPECT_EQ(f.SSTab1->Tab(), 1);
  EXPECT_EQ(f.Caption(), "Totales - Carga de Medios de Pago");
  // A net of 100 plus 21% VAT gives 121,00; the blanks before the figure are part of the expected
  // caption.
  EXPECT_EQ(f.LBLTOTAL.Caption(), "Total :   121,00");
  EXPECT_EQ(f.lblVuelto.BackColor(), ui::vbBlack);
  EXPECT_EQ(f.TxtAux1.TabIndex(), 0);
  EXPECT_EQ(f.TxtAux2.TabIndex(), 1);
}

// On a sale the second and third rates depend on their own VAT amounts, independently of each
// other: 5 and 0 show only the second, 0 and 2 only the third. A purchase shows both even with
// zero amounts, since the user may have to type them.
TEST_F(Carga, ASaleShowsTheSecondAndThirdRatesOnlyWithTheirVatAPurchaseAlways) {
  const struct Caso {
    bool compra;
    const char *iva2, *iva3;
    bool ve2, ve3;
  } casos[] = {{false, "0", "0", false, false}, {false, "5", "0", true, false}, {false, "0", "2", false, true},
               {true, "0", "0", true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.compra ? "purchase " : "sale ") + c.iva2 + "/" + c.iva3);
    totales::FrmMvVentasTotales d;
    d.pEsProveedores = c.compra;
    d.pImporteIVA2 = Pesos(c.iva2);
    d.pImporteIVA3 = Pesos(c.iva3);
    d.Load();
    for (const char* campo : {"AlicIVA2", "ImpIVA2"}) EXPECT_EQ(totales::Campo(campo, *d.TxtFields).Visible(), c.ve2);
    for (const char* campo : {"AlicIVA3", "ImpIVA3"}) EXPECT_EQ(totales::Campo(campo, *d.TxtFields).Visible(), c.ve3);
    // The labels are a separate control array from the text boxes and must follow the same rule,
    // or a caption would stand beside a hidden field.
    EXPECT_EQ(totales::Campo("AlicIva2", d.lblTotales).Visible(), c.ve2);
    EXPECT_EQ(totales::Campo("AlicIva3", d.lblTotales).Visible(), c.ve3);
    // What a purchase types and a sale does not.
    EXPECT_EQ(totales::Campo("NetoGravado", *d.TxtFields).Locked(), !c.compra);
    EXPECT_EQ(totales::Campo("Parcial", *d.TxtFields).Enabled(), c.compra);
    EXPECT_EQ(d.CmdCargaPercepciones.Visible(), c.compra);
    EXPECT_EQ(d.ChkNoPasarACosto->Visible(), c.compra);
    // The per-tab discounts of the demo's configuration, on sales only.
    EXPECT_EQ(totales::Campo("PorcentDescuento2", *d.TxtFields).Visible(), !c.compra);
    EXPECT_EQ(d.lblPorcDto(1).Visible(), !c.compra);
    d.Unload();
  }
}

TEST_F(Carga, TheTabNamesComeFromTheConfigurationInProperCase) {
  f.Load();
  EXPECT_EQ(f.lbldescServicios.Caption(), "Servicio Tecnico");
  EXPECT_EQ(f.lbldescArticulos.Caption(), "Repuestos");
  EXPECT_EQ(f.LblOtrosConceptos.Caption(), "Otros Conceptos");

  // The names are read during Load, so the new keys need a second dialog; f keeps the captions it
  // loaded above.
  Clave("SolapaServicios", "  MANO DE OBRA  ");
  // A null value stands for a missing key, which leaves the caption empty instead of falling back
  // to a built-in name.
  Clave("SolapaArticulos", nullptr);
  // Accented capitals have to change case too: the Á that starts a word stays, and the Ú of the
  // second word is kept while the rest is lowered.
  Clave("SolapaOConceptos", "ÁREA ÚNICA");
  totales::FrmMvVentasTotales d;
  d.Load();
  EXPECT_EQ(d.lbldescServicios.Caption(), "Mano De Obra");
  EXPECT_EQ(d.lbldescArticulos.Caption(), "");
  EXPECT_EQ(d.LblOtrosConceptos.Caption(), "Área Única");
  d.Unload();
}

// With a quote of 1 the amount handed over, 50, is kept. With any other quote tried here it is
// replaced by the total in local money: 100 plus 21% is 121, and 121 times 1.5 is 181.5. The title
// shows the quote with a decimal comma.
TEST_F(Carga, AForeignCurrencyShowsItsQuoteAndCollectsTheTotalTimesTheQuote) {
  struct Caso {
    const char* cotizacion;
    const char* titulo;
    long fondo;
    const char* cobrar;
  } casos[] = {{"1", "Medios de Pago", 0xFFFF00, "50"}, {"1.5", "Medios de Pago - Cotizacion Moneda: 1,5", 0x0000FF, "181.5"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cotizacion);
    totales::FrmMvVentasTotales d;
    d.pParcial = d.pNetoGravado = d.pNetoGravado1 = Pesos("100");
    d.pAlicIVA = "21";
    d.pCotizacion = Pesos(c.cotizacion);
    d.pTotalCobrarComanda = Pesos("50");
    d.Load();
    EXPECT_EQ(d.Label2.Caption(), c.titulo);
    EXPECT_EQ(d.Label2.BackColor(), c.fondo);
    EXPECT_EQ(d.pTotalCobrarComanda, Pesos(c.cobrar));
    // Each switch to the payments tab computes it again from the total.
    d.SSTab1->Tab(0);
    d.pTotal = Pesos("200");
    d.SSTab1->Tab(1);
    // The conversion to std::string compares the text; two const char pointers would be compared
    // by address.
    EXPECT_EQ(d.pTotalCobrarComanda, Pesos(c.cotizacion == std::string("1") ? "50" : "300"));
    d.Unload();
  }
}

TEST_F(Carga, TheReceiptBoxTakesTheProgramsKeyRounded) {
  // "0.6" rounds to 1 and checks the box. "0,6" leaves it unchecked, because the comma is not
  // taken as a decimal point here, and a missing key counts as off.
  const std::pair<const char*, int> casos[] = {{"1", ui::vbChecked}, {"0.6", ui::vbChecked}, {"0,6", ui::vbUnchecked}, {"0", ui::vbUnchecked},
                                               {nullptr, ui::vbUnchecked}};
  for (const auto& [valor, estado] : casos) {
    SCOPED_TRACE(valor ? valor : "(missing)");
    Clave("ImprimeRecibo_FACTURACION", valor);
    totales::FrmMvVentasTotales d;
    d.Load();
    EXPECT_EQ(d.ChkImprimeCobranza.Value(), estado);
    d.Unload();
  }
}

TEST_F(Carga, ShiftEnterGoesToTheOtherTabUnseenByTheFocusedControl) {
  Venta("100");
  f.Show();
  auto& campos = f.TxtFields.Diseno();
  int vistas = 0;
  // The original handler is kept and called from the wrapper, so counting the keys does not change
  // what the fields do.
  auto teclaCampo = campos.KeyDown;
  campos.KeyDown = [&](int i, int& k, int s) {
    ++vistas;
    if (teclaCampo) teclaCampo(i, k, s);
  };
  auto teclaGrilla = f.MSFlexGrid2.KeyDown;
  f.MSFlexGrid2.KeyDown = [&](int& k, int s) {
    ++vistas;
    if (teclaGrilla) teclaGrilla(k, s);
  };
  ASSERT_EQ(f.SSTab1->Tab(), 1);
  // The key is sent to the form, which must consume it before the focused control. Each switch
  // also moves the focus: to the discount on the totals tab, and to the grid on the way back.
  ui::PulsarTecla(f, ui::vbKeyReturn, ui::vbShiftMask);
  EXPECT_EQ(f.SSTab1->Tab(), 0);
  EXPECT_EQ(f.Caption(), "Totales");
  EXPECT_EQ(f.ActiveControl(), &C("PorcentDescuento"));
  ui::PulsarTecla(f, ui::vbKeyReturn, ui::vbShiftMask);
  EXPECT_EQ(f.SSTab1->Tab(), 1);
  EXPECT_EQ(f.ActiveControl(), static_cast<ui::Control*>(&f.MSFlexGrid2));
  // Zero after both presses proves it for the text fields and for the grid, since each of them had
  // the focus on one side of the change.
  EXPECT_EQ(vistas, 0);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Carga, InManualTotalModeTheActivationFocusesTheArticlesSubtotal) {
  f.pTotalManual = true;
  // Without payments the dialog opens on the totals tab, the only one where the articles subtotal
  // can take the focus.
  f.pNoHabilitarMediosDePago = true;
  f.Show();
  EXPECT_EQ(f.ActiveControl(), &C("SubArticulos"));
  // On the payments tab the field cannot take it: nothing happens.
  totales::FrmMvVentasTotales d;
  d.pTotalManual = true;
  d.Show();
  EXPECT_EQ(d.SSTab1->Tab(), 1);
  EXPECT_NE(d.ActiveControl(), &totales::Campo("SubArticulos", *d.TxtFields));
  d.Unload();
  EXPECT_TRUE(guion.Cajas().empty());
}

// One validated general discount updates the subtotal, the net, the VAT and the total at once,
// also on a sale with tab subtotals or with a discount handed over before the load.
TEST_F(Carga, OneValidatedDiscountUpdatesEveryTotal) {
  // Both variants start from the same net of 100 and must end in the same figures, so neither the
  // tab subtotals (40 + 60) nor an earlier discount may be counted on top of the typed one.
  for (bool solapas : {true, false}) {
    SCOPED_TRACE(solapas ? "tab subtotals" : "discount before the load");
    totales::FrmMvVentasTotales d;
    d.pParcial = d.pNetoGravado = d.pNetoGravado1 = Pesos("100");
    d.pAlicIVA = "21";
    d.pAlicIVA2 = d.pAlicIVA3 = "0";
    if (solapas) {
      d.pServiciosSinIVA = Pesos("40");
      d.pRepuestosSinIVA = Pesos("60");
    } else {
      // This 5 must give way to the 10 typed below; adding the two would leave a net of 85 instead
      // of 90.
      d.pDescuento = 5;
    }
    d.Load();
    // Reads the box at each call, so the same helper sees the values after every recalculation.
    auto T = [&](const char* c) { return totales::Campo(c, *d.TxtFields).Text(); };
    ui::TextBox& dto = totales::Campo("PorcentDescuento", *d.TxtFields);
    dto.Text("10");
    d.CampoValida(dto);
    // 10% of 100 is 10, which leaves 90; 21% of 90 is 18,90, and the total is 108,90.
    EXPECT_EQ(T("ImpDescuento"), "10,00");
    EXPECT_EQ(T("SubTOTAL"), "90,00");
    EXPECT_EQ(T("NetoGravado"), "90,00");
    EXPECT_EQ(T("ImporteIVA"), "18,90");
    EXPECT_EQ(T("TOTAL"), "108,90");
    // Mended: a tab discount validated after it keeps the general discount on the net.
    ui::TextBox& solapa = totales::Campo("PorcentDescuento1", *d.TxtFields);
    d.CampoValida(solapa);
    EXPECT_EQ(T("NetoGravado"), "90,00");
    EXPECT_EQ(T("TOTAL"), "108,90");
    // A later calculation that leaves the nets shows the net handed over, discount kept.
    d.CalcularTotales(false, false);
    EXPECT_EQ(T("SubTOTAL"), "90,00");
    EXPECT_EQ(T("NetoGravado"), "100,00");
    d.Unload();
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
}  // namespace kes::test
