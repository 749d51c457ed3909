// How the totals dialog ends: the accept sequence, which checks every figure and payment
// line again and copies the fields into the results, and the cancel.
#include <string>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/texto.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "pricing/frm_mv_ventas.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace col = ModMediosDePago::col;

namespace {

constexpr const char* kSinAlicuotas = "Datos no válidos, no puede haber neto gravado sin alícuotas de iva";
constexpr const char* kTituloUsuario = "Aviso al Usuario";
constexpr int kTotales = 0, kPagos = 1;
// Compared after the count is raised: the first and second switches to the payments tab give 1 and
// 2 and keep the dialog open, the third gives 3 and lets it hide.
constexpr int kIntentosParaCerrar = 3;
constexpr int kEnter = 13;
// The answer that leaves a procedure.
constexpr int kDejar = 0;


}  // namespace

void FrmMvVentasTotales::CmdAceptar_Click() {
  // A failure ends the sequence whatever the answer, with the validations out of their
  // accepting mode.
  Pasos p([this](const kes::Error& e) {
    Aceptando = false;
    gDbDll().TratamientoErrores(e, std::nullopt, "CmdAceptar_Click");
    return kDejar;
  });
  p([&] {
    auto& campos = *TxtFields;
    if (!pEsProveedores) {
      // Checked before Aceptando is set, because the validations behave differently in accepting
      // mode: GuardaConBase, for one, leaves the totals alone then.
      CampoValida(Campo("PorcentDescuento", campos));
      if (CampoActual == IndiceCampo("ImpDescuento", campos)) CampoValida(Campo("ImpDescuento", campos));
    }
    Aceptando = true;
    if (!ValidaAlicuotasIva()) {
      Aceptando = false;
      MsgBox(kSinAlicuotas, vb::Information | vb::OKOnly, kTituloUsuario);
      return;
    }
    bool duplicado = false;
    ObtieneTotales(duplicado);
    if (duplicado) {
      Aceptando = false;
      return;
    }
    // With nothing collected, the quick entry may still hold a payment that was never entered.
    if (Importe(TxtTot_Cobrado->Text()) == Money()) {
      ObtieneTotales(duplicado);
      if (duplicado) {
        Aceptando = false;
        return;
      }
      // A code and an amount typed but not entered become a payment line first.
      if (!TxtAux1.Text().empty()) {
        int tecla = kEnter;
        TxtAux1_KeyPress(tecla);
        if (!TxtAux2.Text().empty()) {
          // The handler takes the key by reference and may have changed it, so Enter is set again
          // for the amount box.
          tecla = kEnter;
          TxtAux2_KeyPress(tecla);
        }
      }
    }
    Aceptar();
    // An early end of the sequence does not leave the validations in their accepting mode.
    Aceptando = false;
  });
}

// The rates are summed, so one rate above zero is enough whichever net it belongs to: a net of
// 1000 with rates 0, 0, 0 and 0 is refused, with 21, 0, 0 and 0 it passes. A zero net passes
// without a rate.
bool FrmMvVentasTotales::ValidaAlicuotasIva() {
  Money tasas;
  for (const char* c : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"}) tasas += ImporteCampo(c);
  return !(tasas == Money() && ImporteCampo("NetoGravado") != Money() && gCondIvaEmpresa != 5 &&
           gCondIvaEmpresa != 7);
}

void FrmMvVentasTotales::Aceptar() {
  ObtieneTotales();
  const bool recibo = ChkImprimeCobranza.Value() == ui::vbChecked;
  // Written ahead of the checks, so the preference is kept even when a figure is then refused.
  GrabaCfg("ImprimeRecibo_" + programa::Nombre(), recibo ? 1 : 0, "", false, "DATOS", true);
  // A refusal leaves before any result member is copied or pAcepto is set.
  if (!Datosvalidos()) return;
  CargarValores();
  pImprimirRecibo = recibo;
  pAcepto = true;
  // Cleared here, ahead of the end of the sequence, so that the discount check below runs outside
  // accepting mode.
  Aceptando = false;
  pCargoMediosDePago = CargoMediosDePago();
  const Money recargo = Importe(TxtImporteRecargo.Text());
  if (pCargoMediosDePago && recargo > Money()) {
    gFrmMvVentas().AgregoRegargo(recargo);
    // Debits of 1000 with a surcharge of 50 become 1050. The surcharge box is then emptied, so its
    // amount is not added again if the dialog stays open and is accepted once more.
    TxtTot_Debitos->Text(TextoPlano(Importe(TxtTot_Debitos->Text()) + recargo));
    TxtImporteRecargo.Text("");
    // A general discount counts as changed and is applied again, on the total with the surcharge.
    AnteriorPorcentDescuento = "0";
    CampoValida(Campo("PorcentDescuento", *TxtFields));
    // CargarValores ran before the surcharge was handed over, so the net is copied again from its
    // field.
    pNetoGravado = ImporteCampo("NetoGravado");
  }
  auto& tab = *SSTab1;
  const bool conPagos = CargoMediosDePago();
  // Only an acceptance from the payments tab with at least one payment line skips this block and
  // hides at once.
  if (tab.Tab() == kTotales || !conPagos) {
    pImprimirRecibo = false;
    // Retentions go only with no payment line; otherwise they are the lines' own.
    if (conPagos) {
      Tot_Retenciones();
    } else {
      mTotalRetGan = Money();
      mTotalRetIB = Money();
      mTotalRetIVA = Money();
    }
    if (tab.TabVisible(kPagos)) {
      tab.Tab(kPagos);
      ++IntentosAceptar;
      // Returns with the results copied and pAcepto already True while the window is still open;
      // cancelling from here sets pAcepto back to False.
      if (IntentosAceptar < kIntentosParaCerrar) return;
    }
  }
  Hide();
}

bool FrmMvVentasTotales::Datosvalidos() {
  Error = false;
  auto& campos = *TxtFields;
  for (ui::TextBox& t : campos) {
    CampoValida(t);
    if (Error) return false;
  }
  auto& g = MSFlexGrid2;
  auto& editor = txtEdit2;
  for (long r = 1; r < g.Rows() && !Error; ++r) {
    // The payment checks work on the grid's current row, so it has to follow the loop. After a
    // refusal it stays on the refused line.
    g.Row(r);
    g.Col(col::Cpte);
    if (g.TextMatrix(r, col::Cpte).empty()) continue;
    editor.Text(g.TextMatrix(r, col::Cpte));
    // CampoValida picks its check by DataField, so the one editor takes on each column's
    // properties before each call.
    TextPropiedades(editor, col::Cpte);
    CampoValida(editor);
    if (Error) break;
    TextPropiedades(editor, col::Numero);
    // Read from the grid only now, since the account check may have completed the line.
    editor.Text(g.TextMatrix(r, col::Numero));
    CampoValida(editor);
    if (Error) break;
    editor.Text(TextoPlano(Importe(g.TextMatrix(r, col::Importe))));
    TextPropiedades(editor, col::Importe);
    CampoValida(editor);
    if (Error) break;
    editor.Text(g.TextMatrix(r, col::Vencimiento));
    TextPropiedades(editor, col::Vencimiento);
    CampoValida(editor);
  }
  return !Error;
}

// Reads the field texts back into the members. The amounts become money and the discount
// percentages doubles, while the VAT rates stay as text.
void FrmMvVentasTotales::CargarValores() {
  const UtilesComunes& u = gUtilesComunes();
  auto texto = [this](const char* c) { return Campo(c, *TxtFields).Text(); };
  auto porcentaje = [&](const char* c) { return u.TextoADoble(texto(c)); };
  pParcial = ImporteCampo("Parcial");
  pDescuento = porcentaje("PorcentDescuento");
  pDescuento1 = porcentaje("PorcentDescuento1");
  pDescuento2 = porcentaje("PorcentDescuento2");
  pDescuento3 = porcentaje("PorcentDescuento3");
  pImporteDescuento = ImporteCampo("ImpDescuento");
  pImporteDescuento1 = ImporteCampo("ImpDescuento1");
  pImporteDescuento2 = ImporteCampo("ImpDescuento2");
  pImporteDescuento3 = ImporteCampo("ImpDescuento3");
  pSubtotal = ImporteCampo("SubTOTAL");
  pAlicIVA = texto("AlicIva");
  pAlicIVARec = texto("AlicIvaRec");
  pImporteIVA = ImporteCampo("ImporteIVA");
  pImporteIVARec = ImporteCampo("ImpIVARec");
  pPercepcionIVA = ImporteCampo("PercepIVA");
  pPercepcionIBrutos = ImporteCampo("PercepIB");
  pImpuestoInterno = ImporteCampo("ImpuestoInt");
  pNetoGravado = ImporteCampo("NetoGravado");
  pNetoNoGravado = ImporteCampo("NetoNoGravado");
  pTotal = ImporteCampo("Total");
}

// Each step is guarded on its own, so a failure in one does not keep the window from hiding.
void FrmMvVentasTotales::CmdCancelar_Click() {
  IgnorandoFallo([this] { Aceptando = false; });
  IgnorandoFallo([this] { pImprimirRecibo = false; });
  IgnorandoFallo([this] { pAcepto = false; });
  IgnorandoFallo([this] { Hide(); });
}

void FrmMvVentasTotales::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Any other kind of unload goes ahead, with Cancel left as it came.
  if (UnloadMode != ui::vbFormControlMenu) return;
  // Hidden, not unloaded: the caller reads the dialog and decides.
  Cancel = 1;
  CmdCancelar_Click();
}

void FrmMvVentasTotales::AlShow(int modal) { ui::Formulario::Show(modal); }

}  // namespace kes::totales
