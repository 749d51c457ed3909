// The checks of a figure typed into the totals dialog: each DataField has its case, which
// checks the text, stores the value and recalculates what the value feeds.
#include <functional>
#include <string>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/frm_mv_ventas_totales_validacion.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace {

// Checks a typed figure, stores it in the dialog's members and recalculates the totals it feeds.
// CampoValida reads the box into a Validacion, picks the case by DataField and runs it; each case
// works in steps, and a refusal stops the later ones, so checks must stand before stores. The
// cases share the Recalcular flags, which mark the tax to be worked out again, and the Anterior
// texts, which tell a real change from a box merely left. Most store while Aceptando is set but
// leave the recalculation out. The outcome reaches the caller through Error.
constexpr const char* kTitulo = "Aviso al operador!!";
constexpr const char* kTasaFueraDeRango = "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100";
constexpr const char* kNumerico = "El campo debe ser numerico!!!";
constexpr const char* kCampoNumerico = "El Campo debe ser numerico";
constexpr const char* kPorcentajeFueraDeRango = "El Porcentaje debe ser >= 0 y <= 100";
constexpr const char* kTotalNumerico = "Debe Ingresar un valor numérico.";
constexpr const char* kTotalPositivo = "Debe ingresar un positivo.";
constexpr const char* kTotalCero = "No puede descontar porque el Total es 0.00";

// Changed from a remembered text: the amounts differ.
bool Cambio(const std::string& texto, const std::string& anterior) { return Importe(texto) != Importe(anterior); }
// A rate or percentage from 0 to 100, read both as Val and as the amount stored, so that a
// regional decimal comma cannot slip past the range.
bool EnRango(const std::string& texto) {
  // Val stops at a comma: "100,5" reads as 100 and would pass, while the amount, read with a
  // decimal comma, is 100.5 and is refused.
  const double v = Val(texto);
  const Money m = Importe(texto);
  return v >= 0 && v <= 100 && m >= Money() && m <= Money::FromDouble(100);
}
// The limit as the platform's number-to-text conversion writes it: a blank for the sign.
std::string TextoLimite(Money limite) { return (limite >= Money() ? " " : "") + NumeroConPunto(limite.ToDouble()); }

}  // namespace

// Marks the tax of three rates for recalculation; the flag of AlicIva3 is left as it is.
void FrmMvVentasTotales::MarcaTresIva() { RecalcularIva = RecalcularIvaRec = RecalcularIva2 = true; }

void FrmMvVentasTotales::CampoValida(ui::TextBox& Texto) {
  // The cases in the order they are tried; any other DataField passes.
  static constexpr struct {
    // Compared without regard to case with the box's DataField, which for the payment boxes is set
    // by TextPropiedades; that has to run before this method.
    const char* campo;
    CasoValidacion caso;
  } kCasos[] = {
      {"AlicIva", &FrmMvVentasTotales::ValidaTasa},
      {"ImporteIVA", &FrmMvVentasTotales::ValidaImporte},
      {"AlicIvaRec", &FrmMvVentasTotales::ValidaTasa},
      {"ImpIVARec", &FrmMvVentasTotales::ValidaImporte},
      {"AlicIva2", &FrmMvVentasTotales::ValidaTasa},
      {"ImpIVA2", &FrmMvVentasTotales::ValidaImporte},
      {"AlicIva3", &FrmMvVentasTotales::ValidaTasa},
      {"ImpIVA3", &FrmMvVentasTotales::ValidaImporte},
      {"ImpuestoInt", &FrmMvVentasTotales::ValidaImporte},
      {"TOTAL", &FrmMvVentasTotales::ValidaTotal},
      {"ImpDescuento", &FrmMvVentasTotales::ValidaImpDescuento},
      {"PorcentDescuento", &FrmMvVentasTotales::ValidaPorcentDescuento},
      {"PorcentDescuento1", &FrmMvVentasTotales::ValidaDescuentoSolapa},
      {"PorcentDescuento2", &FrmMvVentasTotales::ValidaDescuentoSolapa},
      {"PorcentDescuento3", &FrmMvVentasTotales::ValidaDescuentoSolapa},
      {"NetoGravado", &FrmMvVentasTotales::ValidaNetoGravado},
      {"NetoNoGravado", &FrmMvVentasTotales::ValidaNetoNoGravado},
      {"Parcial", &FrmMvVentasTotales::ValidaParcial},
      {"PercepIVA", &FrmMvVentasTotales::ValidaImporte},
      {"PercepIB", &FrmMvVentasTotales::ValidaImporte},
      {"MP_IMPORTE", &FrmMvVentasTotales::ValidaMpImporte},
      {"MP_CLEARING", &FrmMvVentasTotales::ValidaMpClearing},
      {"MP_SERIE", &FrmMvVentasTotales::ValidaMpSerie},
      {"MP_COMPROBANTE", &FrmMvVentasTotales::ValidaMpComprobante},
      {"MP_BANCO", &FrmMvVentasTotales::ValidaMpBanco},
      {"MP_VENCIMIENTO", &FrmMvVentasTotales::ValidaMpVencimiento},
      {"MP_CUENTA", &FrmMvVentasTotales::ValidaMpCuenta},
      {"PorcMDescuento1", &FrmMvVentasTotales::ValidaDescuentoCascada},
      {"PorcMDescuento2", &FrmMvVentasTotales::ValidaDescuentoCascada},
      {"PorcMDescuento3", &FrmMvVentasTotales::ValidaDescuentoCascada},
      {"PorcMDescuento4", &FrmMvVentasTotales::ValidaDescuentoCascada},
      {"PorcMDescuento5", &FrmMvVentasTotales::ValidaDescuentoCascada},
      {"SubServicios", &FrmMvVentasTotales::ValidaSubtotalSolapa},
      {"SubArticulos", &FrmMvVentasTotales::ValidaSubtotalSolapa},
      {"SubOtrosConceptos", &FrmMvVentasTotales::ValidaSubtotalSolapa},
  };

  Validacion v(Texto);
  v([&] {
    // True when the nets shown no longer add up to the subtotal. With a subtotal of 1000 and nets
    // of 900 and 100 it is false; typing 950 over the 900 makes it true, and the net cases then
    // accept the figure.
    v.NetosModificados = ImporteCampo("SubTOTAL") !=
                         (ImporteCampo("NetoGravado") + ImporteCampo("NetoNoGravado")) + ImporteCampo("ImpuestoInt");
  });
  v([&] { v.Campo = Trim(Texto.DataField()); });
  v([&] { v.Texto = Trim(Texto.Text()); });
  // Cleared before the case runs, so that a caller testing Error right afterwards sees this check
  // and not an earlier one.
  v([&] { Error = false; });
  for (const auto& c : kCasos) {
    if (!IgualSinCaso(v.Campo, c.campo)) continue;
    if (v.Sigue()) (this->*c.caso)(v);
    break;
  }
  // Error is kept as the case left it. ImpDescuento relies on this: its inner CampoValida call has
  // already shown the message and set Error, while the outer message is empty.
  if (v.Mensaje.empty()) return;
  Error = true;
  MsgBox(v.Mensaje, vb::Critical | vb::OKOnly, kTitulo);
  v.Mensaje.clear();
}

void FrmMvVentasTotales::ValidaTasa(Validacion& v) {
  // guardaSiempre: the rate is stored also when it did not change.
  const struct {
    const char* campo;
    // Pointers to members let one routine serve the four rates: the stored rate, the text last
    // seen and the flag that asks for its tax again.
    std::string FrmMvVentasTotales::*tasa;
    std::string FrmMvVentasTotales::*anterior;
    bool FrmMvVentasTotales::*bandera;
    bool guardaSiempre;
  } kTasas[] = {
      {"AlicIva", &FrmMvVentasTotales::pAlicIVA, &FrmMvVentasTotales::AnteriorAlicIva,
       &FrmMvVentasTotales::RecalcularIva, true},
      {"AlicIvaRec", &FrmMvVentasTotales::pAlicIVARec, &FrmMvVentasTotales::AnteriorAlicIvaRec,
       &FrmMvVentasTotales::RecalcularIvaRec, true},
      {"AlicIva2", &FrmMvVentasTotales::pAlicIVA2, &FrmMvVentasTotales::AnteriorAlicIva2,
       &FrmMvVentasTotales::RecalcularIva2, false},
      {"AlicIva3", &FrmMvVentasTotales::pAlicIVA3, &FrmMvVentasTotales::AnteriorAlicIva3,
       &FrmMvVentasTotales::RecalcularIva3, true},
  };
  for (const auto& t : kTasas) {
    if (!IgualSinCaso(v.Campo, t.campo)) continue;
    // A rate that is no number would go out as 0 %. A blank second or third rate (or general
    // rate) is no rate at all and reads as 0, as the range test reads it.
    const bool exigeNumero = t.bandera == &FrmMvVentasTotales::RecalcularIvaRec || !EnBlanco(v.Texto);
    if (exigeNumero && !v.ExigeNumero(kNumerico)) return;
    v([&] {
      if (!EnRango(v.Texto)) v.Rechazar(kTasaFueraDeRango);
    });
    if (t.guardaSiempre) v([&] { this->*t.tasa = TextoFmt(Importe(v.Texto)); });
    bool cambio = false;
    // Compared as amounts, so "21" and "21.0" count as the same rate. This must come before the
    // remembered text is overwritten below.
    v([&] { cambio = Cambio(v.Texto, this->*t.anterior); });
    if (!cambio) return;
    v([&] { this->*t.bandera = true; });
    v([&] { this->*t.anterior = v.Texto; });
    v([&] { this->*t.tasa = TextoFmt(Importe(v.Texto)); });
    // While accepting, the rate and its flag are stored but the totals are not worked out again.
    if (Aceptando) return;
    // The general rate recalculates with the first argument true and looks at the discount on
    // purchases too; the other rates go through NetoConDescuento, which is false for purchases.
    if (t.bandera == &FrmMvVentasTotales::RecalcularIva)
      v([&] { CalcularTotales(true, ImporteCampo("PorcentDescuento") > Money()); });
    else
      v([&] { CalcularTotales(false, NetoConDescuento()); });
    return;
  }
}

void FrmMvVentasTotales::ValidaImporte(Validacion& v) {
  // The amounts a purchase may type. The perceptions are no retentions: mTotalRetIVA and
  // mTotalRetIB come from the payment lines alone.
  const struct {
    const char* campo;
    const char* mensaje;
    Money FrmMvVentasTotales::*importe;
    std::string FrmMvVentasTotales::*anterior;
  } kImportes[] = {
      {"ImporteIVA", kNumerico, &FrmMvVentasTotales::pImporteIVA, &FrmMvVentasTotales::AnteriorImporteIVA},
      {"ImpIVARec", kNumerico, &FrmMvVentasTotales::pImporteIVARec, &FrmMvVentasTotales::AnteriorImpIVARec},
      {"ImpIVA2", kNumerico, &FrmMvVentasTotales::pImporteIVA2, &FrmMvVentasTotales::AnteriorImpIVA2},
      {"ImpIVA3", kNumerico, &FrmMvVentasTotales::pImporteIVA3, &FrmMvVentasTotales::AnteriorImpIVA3},
      {"ImpuestoInt", kNumerico, &FrmMvVentasTotales::pImpuestoInterno, &FrmMvVentasTotales::AnteriorImpuestoInt},
      {"PercepIVA", kCampoNumerico, &FrmMvVentasTotales::pPercepcionIVA, &FrmMvVentasTotales::AnteriorPercepIVA},
      {"PercepIB", kCampoNumerico, &FrmMvVentasTotales::pPercepcionIBrutos, &FrmMvVentasTotales::AnteriorPercepIb},
  };
  for (const auto& c : kImportes) {
    if (!IgualSinCaso(v.Campo, c.campo)) continue;
    if (!v.ExigeNumero(c.mensaje)) return;
    // Stored on sales as well; the recalculation below is for purchases whose amount differs from
    // the remembered one, and it needs the new amount in place.
    v([&] { this->*c.importe = Importe(v.Texto); });
    v([&] {
      if (!Aceptando && pEsProveedores && Cambio(v.Texto, this->*c.anterior)) CalcularTotales(false, false);
    });
    return;
  }
}

void FrmMvVentasTotales::ValidaImpDescuento(Validacion& v) {
  // A blank box is left alone: no message, and the percentage stays as it was.
  if (v.Texto.empty()) return;
  if (!v.ExigeNumero(kCampoNumerico) || Aceptando) return;
  bool cambio = false;
  // Compared as formatted text, so decimals that the format does not show are not taken for a
  // change.
  v([&] { cambio = TextoFmt(Importe(v.Texto)) != TextoFmt(pImporteDescuento); });
  if (!cambio) return;
  // The discount is expressed against the document total.
  Money total;
  v([&] { total = ImporteCampo("TOTAL"); });
  v([&] {
    // Refused here because the total is the divisor two steps below.
    if (total == Money()) v.Rechazar(kTotalCero);
  });
  double porcentaje = 0;
  // A discount of 50 on a total of 1000 gives 50 * 100 / 1000 = 5 %.
  v([&] { porcentaje = Importe(v.Texto).ToDouble() * 100 / total.ToDouble(); });
  v([&] { TextoCampo("PorcentDescuento", TextoPlano(Money::FromDouble(porcentaje))); });
  // The percentage is validated as if typed, so its range and the maximum discount also bind a
  // discount entered as an amount.
  v([&] { CampoValida(Campo("PorcentDescuento", *TxtFields)); });
}

void FrmMvVentasTotales::ValidaPorcentDescuento(Validacion& v) {
  if (!v.ExigeNumero(kCampoNumerico)) return;
  Money porcentaje;
  v([&] { porcentaje = Importe(v.Texto); });
  v([&] {
    if (!EnRango(v.Texto)) v.Rechazar(kPorcentajeFueraDeRango);
  });
  // The limit comes before the store, so a refused percentage is never applied.
  v([&] {
    // With a maximum of 15, a sale refuses 20 but takes 15, and also 100, a full discount being
    // exempt. Purchases have no maximum.
    if (!pEsProveedores && porcentaje > Money() && porcentaje != Money::FromDouble(100) && porcentaje > gMaxDto)
      v.Mensaje = "* No se puede ingresar un descuento mayor al " + TextoLimite(gMaxDto) + " %";
  });
  v([&] { pDescuento = gUtilesComunes().TextoADoble(v.Texto); });
  bool CambioDescuento = false;
  // Kept in a variable because the remembered text is replaced next, and the perceptions still
  // need to know of the change.
  v([&] { CambioDescuento = Cambio(v.Texto, AnteriorPorcentDescuento); });
  if (CambioDescuento) {
    v([&] { MarcaTresIva(); });
    v([&] { AnteriorPorcentDescuento = v.Texto; });
  }
  // A percentage above zero recalculates just when RecalcularIva is set, either by the change
  // above or from before; zero recalculates regardless.
  if (Aceptando || !(porcentaje <= Money() || RecalcularIva)) return;
  v([&] { CalcularTotales(true, true); });
  v([&] {
    // Runs after CalcularTotales because the perceptions are computed from the nets shown. The
    // change forces it: when a discount goes back to 0, RecalculaPercepcion would otherwise return
    // at once and leave the perceptions of the discounted net.
    if (!pEsProveedores && (pPercepcionIVA > Money() || pPercepcionIBrutos > Money()))
      RecalculaPercepcion(CambioDescuento);
  });
}

void FrmMvVentasTotales::ValidaDescuentoSolapa(Validacion& v) {
  const struct {
    const char* campo;
    // The amount the percentage applies to, tested for zero before the discount is stored.
    Money FrmMvVentasTotales::*base;
    double FrmMvVentasTotales::*descuento;
    std::string FrmMvVentasTotales::*anterior;
    const char* mensaje;
  } kSolapas[] = {
      {"PorcentDescuento1", &FrmMvVentasTotales::ServiciosBase, &FrmMvVentasTotales::pDescuento1,
       &FrmMvVentasTotales::AnteriorPorcentDescuento1, "No puede descontar Servicios porque el Importe es 0.00"},
      {"PorcentDescuento2", &FrmMvVentasTotales::ArticulosBase, &FrmMvVentasTotales::pDescuento2,
       &FrmMvVentasTotales::AnteriorPorcentDescuento2, "No puede descontar Articulos porque el Importe es 0.00"},
      {"PorcentDescuento3", &FrmMvVentasTotales::OtrosConceptosBase, &FrmMvVentasTotales::pDescuento3,
       &FrmMvVentasTotales::AnteriorPorcentDescuento3,
       "No puede descontar Otros Conceptos porque el Importe es 0.00"},
  };
  for (const auto& s : kSolapas) {
    if (!IgualSinCaso(v.Campo, s.campo)) continue;
    if (!v.ExigeNumero(kCampoNumerico)) return;
    v([&] {
      if (!EnRango(v.Texto)) v.Rechazar(kPorcentajeFueraDeRango);
    });
    v([&] {
      // A percentage of 0 passes on an empty base, so leaving an unused box raises no message.
      if ((Val(v.Texto) > 0 || Importe(v.Texto) > Money()) && this->*s.base == Money()) {
        // The box is put back to zero along with the refusal, so the rejected percentage does not
        // stay on screen.
        v.Control.Text(TextoFmt(Money()));
        v.Rechazar(s.mensaje);
      }
    });
    v([&] { this->*s.descuento = gUtilesComunes().TextoADoble(v.Texto); });
    v([&] {
      // Leaves this step and not the method: an unchanged percentage still reaches the
      // recalculation below.
      if (!Cambio(v.Texto, this->*s.anterior)) return;
      MarcaTresIva();
      this->*s.anterior = v.Texto;
    });
    if (!Aceptando) v([&] { CalcularTotales(false, NetoConDescuento()); });
    return;
  }
}

// On a sale with a general discount the nets shown are the discounted ones: a recalculation
// that left them would show the net handed over beside the discounted subtotal.
bool FrmMvVentasTotales::NetoConDescuento() {
  return !pEsProveedores && ImporteCampo("PorcentDescuento") > Money();
}

void FrmMvVentasTotales::ValidaDescuentoCascada(Validacion& v) {
  double FrmMvVentasTotales::*const kPorcentajes[] = {
      &FrmMvVentasTotales::PorcMDescuento1, &FrmMvVentasTotales::PorcMDescuento2,
      &FrmMvVentasTotales::PorcMDescuento3, &FrmMvVentasTotales::PorcMDescuento4,
      &FrmMvVentasTotales::PorcMDescuento5};
  for (size_t n = 0; n < std::size(kPorcentajes); ++n) {
    // The position gives the field name: n = 0 is PorcMDescuento1 and n = 4 is PorcMDescuento5, so
    // the order of the array matters.
    if (!IgualSinCaso(v.Campo, "PorcMDescuento" + std::to_string(n + 1))) continue;
    if (!v.ExigeNumero(kCampoNumerico)) return;
    // Above 100 % the subtotals after the step turn negative.
    v([&] {
      if (!EnRango(v.Texto)) v.Rechazar(kPorcentajeFueraDeRango);
    });
    v([&] { this->*kPorcentajes[n] = gUtilesComunes().TextoADoble(v.Texto); });
    // No previous text is kept for these steps, so each accepted entry recalculates.
    if (!Aceptando) v([&] { CalcularTotales(true, false); });
    return;
  }
}

void FrmMvVentasTotales::ValidaNetoGravado(Validacion& v) {
  if (!v.ExigeNumero(kCampoNumerico)) return;
  // Nets that still match the subtotal, or a locked box, mean the user typed no new net; storing
  // here would replace the base with a figure merely displayed.
  if (!v.NetosModificados || v.Control.Locked()) return;
  v([&] {
    const Money neto = Importe(v.Texto);
    // The stored net is passed through the display format first, so its hidden decimals are not
    // lost by just leaving the box.
    if (neto == Importe(TextoFmt(pNetoGravado))) return;
    MarcaTresIva();
    pNetoGravado = neto;
    NetoGravadoBase = neto;
    // The second and third nets become their own bases too, so the three bases describe the same
    // moment.
    NetoGravado2Base = pNetoGravado2;
    NetoGravado3Base = pNetoGravado3;
  });
  // Also while accepting: the net typed last must reach the totals.
  v([&] { CalcularTotales(false, false); });
}

void FrmMvVentasTotales::GuardaConBase(Validacion& v, Money& Importe, Money& Base) {
  v([&] {
    // The parameter Importe hides the function of that name inside this method, hence
    // TextoAMoneda. Both references are dialog members, and the comparison has to precede their
    // assignment.
    const Money importe = gUtilesComunes().TextoAMoneda(v.Texto);
    if (importe != Importe) MarcaTresIva();
    Importe = importe;
    Base = importe;
  });
  if (!Aceptando) v([&] { CalcularTotales(false, false); });
}

void FrmMvVentasTotales::ValidaNetoNoGravado(Validacion& v) {
  if (!v.ExigeNumero(kCampoNumerico)) return;
  if (v.NetosModificados && !v.Control.Locked()) GuardaConBase(v, pNetoNoGravado, NetoNoGravadoBase);
}

void FrmMvVentasTotales::ValidaParcial(Validacion& v) {
  // A disabled box is not even checked for a number.
  if (v.Control.Enabled() && v.ExigeNumero(kCampoNumerico)) GuardaConBase(v, pParcial, ParcialBase);
}

void FrmMvVentasTotales::ValidaTotal(Validacion& v) {
  if (!v.ExigeNumero(kTotalNumerico)) return;
  v([&] {
    // A locked total may be negative, since it was computed and not typed.
    if (!v.Control.Locked() && Importe(v.Texto) < Money()) v.Rechazar(kTotalPositivo);
  });
  // Rewrites the box in the display format; neither pTotal nor the other totals are touched.
  v([&] { v.Control.Text(TextoFmt(Importe(v.Texto))); });
}

void FrmMvVentasTotales::ValidaSubtotalSolapa(Validacion& v) {
  // On a sale these subtotals are left alone. On a purchase the typed amount is stored without a
  // recalculation here.
  if (!pEsProveedores) return;
  const struct {
    const char* campo;
    Money FrmMvVentasTotales::*importe;
  } kSubtotales[] = {{"SubServicios", &FrmMvVentasTotales::pServiciosSinIVA},
                     {"SubArticulos", &FrmMvVentasTotales::pRepuestosSinIVA},
                     {"SubOtrosConceptos", &FrmMvVentasTotales::pOtrosSinIVA}};
  for (const auto& s : kSubtotales)
    if (IgualSinCaso(v.Campo, s.campo)) v([&] { this->*s.importe = Importe(v.Texto); });
}

}  // namespace kes::totales
