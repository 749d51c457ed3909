// The totals dialog around its life: what the load decides from the engine's inputs, the
// activation, the change of tab and the dialog's own keys.
#include <cmath>
#include <string>

#include "common/pasos.h"
#include "common/programa.h"
#include "common/texto.h"
#include "common/ui/utiles_formulario.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "startup/cfg.h"
#include "startup/decoracion.h"
#include "startup/estado.h"
#include "totals/frm_carga_percepciones.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace {

// Tab positions in SSTab1, used both to pick a tab and to show or hide it.
constexpr int kTotales = 0, kPagos = 1;
// Colours keep red in the lowest byte, so 0x0000FF is red and 0xFFFF00 is blue plus green, cyan.
constexpr long kRojo = 0x0000FF, kCian = 0xFFFF00;  // the payment header
constexpr const char* kTituloTotales = "Totales";
constexpr const char* kTituloPagos = "Totales - Carga de Medios de Pago";
constexpr const char* kMediosDePago = "Medios de Pago";

// The fields only a purchase may type into.
constexpr const char* kCamposCompra[] = {"ImporteIVA", "ImpIVARec",    "ImpIVA2",      "ImpuestoInt",
                                         "NetoGravado", "NetoNoGravado", "PercepIVA",    "PercepIB",
                                         "SubServicios", "SubArticulos", "SubOtrosConceptos"};
// The per-tab discounts.
constexpr const char* kCamposSolapa[] = {"PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3",
                                         "ImpDescuento1",     "ImpDescuento2",     "ImpDescuento3"};

// Under these two conditions the load puts both VAT rates at "0", whatever the configuration
// holds.
bool NoInscripta() { return gCondIvaEmpresa == 5 || gCondIvaEmpresa == 7; }
// The program's name is part of the key, so each program keeps its own receipt setting.
std::string ClaveRecibo() { return "ImprimeRecibo_" + programa::Nombre(); }

}  // namespace

// The handlers capture this, so they must not be called once the dialog is gone. F2 and Escape
// reach the same accept and cancel methods through Form_KeyDown.
void FrmMvVentasTotales::EventosFormulario() {
  SSTab1.Diseno().Click = [this](int PreviousTab) { SSTab1_Click(PreviousTab); };
  CmdAceptar.Click = [this] { CmdAceptar_Click(); };
  CmdCancelar.Click = [this] { CmdCancelar_Click(); };
}

void FrmMvVentasTotales::TituloTotal(Money Importe) { LBLTOTAL.Caption("Total :   " + TextoFmt(Importe)); }

// The order of the steps matters: rates first, then the base amounts, the calculation, the tabs
// and grids, and last what is read back from the boxes. porSolapa and pagos start as false and
// hold that until their own steps assign them.
void FrmMvVentasTotales::Form_Load() {
  Pasos p(SaltaLlamadaInvalida("Form_Load"));
  auto& campos = TxtFields.Diseno();
  auto campo = [&](const char* c) -> ui::TextBox& { return Campo(c, campos); };
  bool porSolapa = false, pagos = false;
  p([&] { AplicarIconoYEstilo(*this); });
  p([&] { ui::PreparaFormulario(*this, false); });
  p([&] { IntentosAceptar = 0; });
  // Only a rate that reads as zero is filled from the configuration; a rate of 10.5 given by the
  // engine stays.
  p([&] {
    if (Importe(pAlicIVA) == Money()) pAlicIVA = Cfg("PIVA");
  });
  p([&] { pAlicIVARec = Cfg("PIVARec"); });
  // Has to follow both reads of the configuration, which would otherwise put the rates back.
  p([&] {
    if (!NoInscripta()) return;
    pAlicIVA = "0";
    pAlicIVARec = "0";
  });
  p([&] { MpCuentaContado = Cfg("MedioDePagoContado"); });
  p([&] { porSolapa = EsSi("UsaDescuentoDiferencialPorSolapa"); });
  p([&] {
    Aceptando = false;
    YaPaso = false;
  });
  // The second rate survives only for conditions "2" and "6"; for the rest, a blank one included,
  // it becomes zero even though PIVARec was just loaded.
  p([&] {
    const std::string condicion = Trim(pCondicionIVA);
    if (condicion != "2" && condicion != "6") pAlicIVARec = TextoPlano(Money());
  });
  p([&] { CmdCargaPercepciones.Visible(false); });
  if (pEsProveedores) {
    p([&] { CmdCargaPercepciones.Visible(true); });
    // Copies the engine's amounts before CalcularTotales runs, so a purchase keeps the starting
    // figures of its three taxed nets and the untaxed one.
    p([&] {
      ParcialBase = pParcial;
      NetoGravadoBase = pNetoGravado;
      NetoGravado2Base = pNetoGravado2;
      NetoGravado3Base = pNetoGravado3;
      NetoNoGravadoBase = pNetoNoGravado;
    });
    p([&] {
      ChkNoPasarACosto.Diseno().Visible(true);
      ChkNoPasarACosto.Diseno().Value(ui::vbUnchecked);
    });
  } else {
    // On a sale the second rate, its amount and its label appear together, and only for an amount
    // above zero. The third rate follows the same rule.
    p([&] {
      const bool ve = pImporteIVA2 > Money();
      campo("AlicIVA2").Visible(ve);
      campo("ImpIVA2").Visible(ve);
      Campo("AlicIva2", lblTotales).Visible(ve);
    });
    p([&] {
      const bool ve = pImporteIVA3 > Money();
      campo("AlicIVA3").Visible(ve);
      campo("ImpIVA3").Visible(ve);
      Campo("AlicIva3", lblTotales).Visible(ve);
    });
  }
  // A new document: the provinces of the last one are not its own.
  p([&] {
    if (FrmCargaPercepciones* f = FrmCargaPercepcionesCreado()) f->LimpiarPercepciones();
  });
  // Runs for sales and purchases alike and must come before CalcularTotales: these are the bases
  // and the recalculation flags of the new document.
  p([&] {
    ParcialBase = pParcial;
    ServiciosBase = pServiciosSinIVA;
    ArticulosBase = pRepuestosSinIVA;
    OtrosConceptosBase = pOtrosSinIVA;
    RecalcularIva = true;
    RecalcularIva2 = true;
  });
  p([&] { CalcularTotales(true, true); });
  p([&] { lbldescServicios.Caption(NombrePropio(Trim(Cfg("SolapaServicios")))); });
  p([&] { lbldescArticulos.Caption(NombrePropio(Trim(Cfg("SolapaArticulos")))); });
  p([&] { LblOtrosConceptos.Caption(NombrePropio(Trim(Cfg("SolapaOConceptos")))); });
  auto& tab = SSTab1.Diseno();
  // The visibility is read back from the control, so the later payment steps follow what the tab
  // really shows and not the flag.
  p([&] {
    tab.TabVisible(kPagos, !pNoHabilitarMediosDePago);
    pagos = tab.TabVisible(kPagos);
  });
  // The quick entry first in the tab order, the banner white on black.
  auto entradaRapida = [&] {
    p([&] {
      lblVuelto.ForeColor(ui::vbWhite);
      lblVuelto.BackColor(ui::vbBlack);
    });
    p([&] { TxtAux1.TabIndex(0); });
    p([&] { TxtAux2.TabIndex(1); });
  };
  // A visible payments tab is opened on load for every document, but only a cash invoice gets the
  // quick entry here.
  if (pagos) {
    p([&] { tab.Tab(kPagos); });
    if (pEsFacturaContado) entradaRapida();
  }
  p([&] { InicializaGrids(); });
  // SSTab1_Click ignores its argument and reads the current tab itself. With the payments tab open
  // and no cash invoice, 0 is passed, yet the payments branch still runs.
  p([&] { SSTab1_Click(pagos && pEsFacturaContado ? kPagos : kTotales); });
  p([&] { pCargoMediosDePago = false; });
  p([&] {
    campo("AlicIva").Visible(!pTieneTasaIVADiferencial);
    campo("AlicIVARec").Visible(!pTieneTasaIVADiferencial);
  });
  // On a sale these boxes are locked, not hidden: the amounts can be read but not typed over.
  for (const char* c : kCamposCompra) p([&] { campo(c).Locked(!pEsProveedores); });
  // Shown only on a sale with the setting on; the three labels go with the three discounts.
  p([&] {
    const bool ve = !pEsProveedores && porSolapa;
    for (const char* c : kCamposSolapa) campo(c).Visible(ve);
    for (int i = 0; i < 3; ++i) lblPorcDto(i).Visible(ve);
  });
  // The texts each validation compares a new one with.
  p([&] {
    // Pairs each box with the member that holds its earlier text. A box with a new validation of
    // this kind needs its row here, or its first comparison uses a text this load never set.
    const struct {
      const char* campo;
      std::string FrmMvVentasTotales::*anterior;
    } kAnteriores[] = {
        {"PorcentDescuento", &FrmMvVentasTotales::AnteriorPorcentDescuento},
        {"PorcentDescuento1", &FrmMvVentasTotales::AnteriorPorcentDescuento1},
        {"PorcentDescuento2", &FrmMvVentasTotales::AnteriorPorcentDescuento2},
        {"PorcentDescuento3", &FrmMvVentasTotales::AnteriorPorcentDescuento3},
        {"AlicIva", &FrmMvVentasTotales::AnteriorAlicIva},
        {"ImporteIVA", &FrmMvVentasTotales::AnteriorImporteIVA},
        {"ImpIVARec", &FrmMvVentasTotales::AnteriorImpIVARec},
        {"ImpIVA2", &FrmMvVentasTotales::AnteriorImpIVA2},
        {"ImpIVA3", &FrmMvVentasTotales::AnteriorImpIVA3},
        {"ImpuestoInt", &FrmMvVentasTotales::AnteriorImpuestoInt},
        {"PercepIVA", &FrmMvVentasTotales::AnteriorPercepIVA},
        {"PercepIb", &FrmMvVentasTotales::AnteriorPercepIb},
        {"AlicIvaRec", &FrmMvVentasTotales::AnteriorAlicIvaRec},
        {"AlicIVA2", &FrmMvVentasTotales::AnteriorAlicIva2},
        {"AlicIVA3", &FrmMvVentasTotales::AnteriorAlicIva3},
    };
    for (const auto& a : kAnteriores) this->*a.anterior = campo(a.campo).Text();
  });
  p([&] { campo("Parcial").Enabled(pEsProveedores); });
  p([&] {
    if (pEsProveedores) lblVuelto.Visible(false);
  });
  p([&] { TituloTotal(Importe(campo("TOTAL").Text())); });
  // Wider than the test above: a cash invoice enters even with the payments tab hidden. Running
  // the quick entry twice does no harm, as it sets the same colours and tab positions.
  if (pagos || pEsFacturaContado) {
    p([&] { MediosPagoDefault(); });
    entradaRapida();
    p([&] { TxtAux1.SetFocus(); });
  }
  Money total;
  // Taken before RecalculaPercepcion, so the two totals can be compared. If 1000 becomes 1030,
  // MuestraVuelto runs again; read afterwards, the two would always be equal.
  p([&] { total = Importe(campo("TOTAL").Text()); });
  p([&] { RecalculaPercepcion(false); });
  // A total changed by the perceptions changes the change or shortfall too.
  p([&] {
    if (pagos && Importe(campo("TOTAL").Text()) != total) MuestraVuelto();
  });
  // A rate above 1 marks a document in another currency: the header shows the rate on red. At 1 or
  // below it goes back to the plain text on cyan.
  p([&] {
    if (pCotizacion > Money::FromLong(1)) {
      Label2.Caption(std::string(kMediosDePago) + " - Cotizacion Moneda: " + Variant(pCotizacion).ToText());
      Label2.BackColor(kRojo);
    } else {
      Label2.Caption(kMediosDePago);
      Label2.BackColor(kCian);
    }
  });
  // The setting is text, so it is read as a number and rounded to the nearest whole: "1" gives 1
  // and "1.5" gives 2.
  p([&] { ChkImprimeCobranza.Value(static_cast<int>(std::nearbyint(Val(Cfg(ClaveRecibo()))))); });
  p([&] { LlenaMediosMasUtilizados(); });
}

// With a manual total the typing starts at SubArticulos; a box that can't take the focus is
// ignored.
void FrmMvVentasTotales::Form_Activate() {
  if (pTotalManual) IgnorandoFallo([this] { Campo("SubArticulos", *TxtFields).SetFocus(); });
}

// Called by the control on a change of tab and directly by Form_Load, so it must work from the tab
// now open and the dialog's current values.
void FrmMvVentasTotales::SSTab1_Click(int PreviousTab) {
  (void)PreviousTab;
  Pasos p(Pasos::Saltar);
  auto& tab = SSTab1.Diseno();
  p([&] { UsaMultiplesDescuentos = EsSi("UsaMultiplesDescuentosCompras"); });
  p([&] { TituloTotal(Importe(Campo("TOTAL", *TxtFields).Text())); });
  p([&] {
    if (pEsProveedores) return;
    Frame1.Visible(false);
    Label1.Visible(false);
  });
  if (tab.Tab() == kTotales) {
    p([&] { Caption(kTituloTotales); });
  } else if (tab.Tab() == kPagos) {
    p([&] { Caption(kTituloPagos); });
    // Replaces the title set above with the converted total: 100 at a rate of 2.5 shows 250. At a
    // rate of 1 or below, the title and pTotalCobrarComanda stay as they were.
    p([&] {
      if (pCotizacion <= Money::FromLong(1)) return;
      pTotalCobrarComanda = ProductoMoneda(pTotal, pCotizacion);
      TituloTotal(pTotalCobrarComanda);
    });
    p([&] { TxtAux1.SetFocus(); });
    p([&] { MuestraVuelto(); });
  }
  p([&] { ui::PreparaFormulario(*this, false); });
  // Comes after PreparaFormulario and has the last word on the focus: the grid takes it from
  // TxtAux1. Form_Load gives it back to TxtAux1 when it needs the quick entry.
  if (tab.Tab() == kPagos) {
    p([&] { MSFlexGrid2.SetFocus(); });
    p([&] { MSFlexGrid2.Col(0); });
  } else if (tab.Tab() == kTotales) {
    p([&] { Campo("PorcentDescuento", *TxtFields).SetFocus(); });
  }
}

void FrmMvVentasTotales::Form_KeyDown(int& KeyCode, int Shift) {
  switch (KeyCode) {
    case ui::vbKeyF5:
      IgnorandoFallo([this] { CmdConsultar(); });
      break;
    case ui::vbKeyEscape:
      IgnorandoFallo([this] { CmdCancelar_Click(); });
      break;
    case ui::vbKeyF2:
      // Its failures are reported by the accept sequence itself.
      CmdAceptar_Click();
      break;
    case ui::vbKeyReturn:
      // Shift has to be the only modifier; a plain Enter or Ctrl+Shift+Enter leaves with KeyCode
      // untouched.
      if (Shift != ui::vbShiftMask) break;
      IgnorandoFallo([this] {
        auto& tab = *SSTab1;
        // Wraps after the last tab: with two tabs, 0 goes to 1 and 1 goes to 0.
        tab.Tab(tab.Tab() >= tab.Tabs() - 1 ? 0 : tab.Tab() + 1);
      });
      // KeyCode is passed by reference; zero tells the caller that the key is used up.
      KeyCode = 0;
      break;
    default:
      break;
  }
}

}  // namespace kes::totales
