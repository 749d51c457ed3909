// The totals fields as the operator moves through them: the focus colours, the row label of
// the field with the focus, the key filter, validation on Enter and on leaving, and the
// manual-total mode, where the tab subtotals and the typed total make the figures.
#include <array>
#include <string>

#include "common/texto.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

namespace {

constexpr long kAmarilloClaro = ui::RGB(255, 255, 192);  // the tab subtotals and the total at rest
constexpr long kBlanco = ui::RGB(255, 255, 255);
constexpr long kNegro = ui::RGB(0, 0, 0);
constexpr long kAzul = ui::RGB(0, 0, 255);
// The fields whose index Resalta reads as the nets.
constexpr int kNetoGravado = 10, kNetoNoGravado = 11;

bool Numerico(const std::string& texto) { return IsNumeric(Variant(Trim(texto))); }

}  // namespace

void FrmMvVentasTotales::EventosCampos() {
  auto& campos = TxtFields.Diseno();
  campos.GotFocus = [this](int i) { TxtFields_GotFocus(i); };
  campos.LostFocus = [this](int i) { TxtFields_LostFocus(i); };
  campos.KeyPress = [this](int i, int& KeyAscii) { TxtFields_KeyPress(i, KeyAscii); };
  campos.KeyDown = [this](int i, int& KeyCode, int Shift) { TxtFields_KeyDown(i, KeyCode, Shift); };
  campos.Validate = [this](int i, bool& Cancel) { TxtFields_Validate(i, Cancel); };
}

void FrmMvVentasTotales::TxtFields_GotFocus(int Index) {
  CampoActual = Index;
  ui::TextBox& t = (*TxtFields)(Index);
  t.CausesValidation(true);
  t.BackColor(gColorFondo);
  t.ForeColor(gColorLetra);
  ui::gAyudaControles().ResaltaControl(t, true);
  Resalta(Index, true);
}

void FrmMvVentasTotales::TxtFields_LostFocus(int Index) {
  ui::TextBox& t = (*TxtFields)(Index);
  bool amarillo = false;
  for (const char* c : {"SubServicios", "SubArticulos", "SubOtrosConceptos", "TOTAL"})
    amarillo = amarillo || Index == IndiceCampo(c, *TxtFields);
  t.BackColor(amarillo ? kAmarilloClaro : kBlanco);
  t.ForeColor(kNegro);
  Resalta(Index, false);
}

void FrmMvVentasTotales::TxtFields_KeyPress(int Index, int& KeyAscii) {
  ui::gAyudaControles().FiltraTecla((*TxtFields)(Index), KeyAscii);
}

void FrmMvVentasTotales::TxtFields_Validate(int Index, bool& Cancel) {
  (void)Cancel;  // a refusal does not hold the focus
  ui::TextBox& t = (*TxtFields)(Index);
  if (t.CausesValidation()) CampoValida(t);
}

void FrmMvVentasTotales::TxtFields_KeyDown(int Index, int& KeyCode, int Shift) {
  (void)Shift;
  const ui::AyudaControles& a = ui::gAyudaControles();
  if (!a.EsTeclaAvance(KeyCode)) return;
  ui::TextBox& t = (*TxtFields)(Index);
  CampoValida(t);
  t.CausesValidation(true);
  const int total = IndiceCampo("TOTAL", *TxtFields);
  if (!Error) {
    if (Index == IndiceCampo("PercepIb", *TxtFields) && !t.Locked())
      (*TxtFields)(total).SetFocus();
    else if (Index == total)
      CmdAceptar.SetFocus();
    else
      a.AvanzaFoco(KeyCode);
  }
  if (Index == total && !(*TxtFields)(total).Locked()) NetoDeTotal();
}

void FrmMvVentasTotales::Resalta(int lIndex, bool Resaltado) {
  if (Aceptando) return;
  // The row label of each index: an element of lblTotales or a tab's caption.
  static constexpr struct {
    int indice;
    int total;  // the element of lblTotales, -1 for a tab caption
    ui::Label FrmMvVentasTotales::*solapa;
  } kFilas[] = {
      {0, 0, nullptr},
      {4, 3, nullptr},
      {6, 4, nullptr},
      {7, 5, nullptr},
      {8, 6, nullptr},
      {9, 7, nullptr},
      {kNetoGravado, 8, nullptr},
      {kNetoNoGravado, 9, nullptr},
      {13, 1, nullptr},
      {28, 21, nullptr},
      {36, 2, nullptr},
      {14, -1, &FrmMvVentasTotales::lbldescServicios},
      {29, -1, &FrmMvVentasTotales::lbldescServicios},
      {32, -1, &FrmMvVentasTotales::lbldescServicios},
      {15, -1, &FrmMvVentasTotales::lbldescArticulos},
      {30, -1, &FrmMvVentasTotales::lbldescArticulos},
      {33, -1, &FrmMvVentasTotales::lbldescArticulos},
      {16, -1, &FrmMvVentasTotales::LblOtrosConceptos},
      {31, -1, &FrmMvVentasTotales::LblOtrosConceptos},
      {34, -1, &FrmMvVentasTotales::LblOtrosConceptos},
  };
  for (const auto& f : kFilas) {
    if (f.indice != lIndex) continue;
    ui::Label& l = f.solapa ? this->*f.solapa : lblTotales(f.total);
    l.FontBold(Resaltado);
    l.ForeColor(Resaltado ? kAzul : kNegro);
    // On a purchase the net shown becomes the net and its base. A text that is no number
    // was refused by the validation and changes nothing here.
    const std::string texto = (*TxtFields)(lIndex).Text();
    if (pEsProveedores && (lIndex == kNetoGravado || lIndex == kNetoNoGravado) && Numerico(texto)) {
      const Money neto = gUtilesComunes().TextoAMoneda(texto);
      if (lIndex == kNetoGravado) {
        pNetoGravado = neto;
        NetoGravadoBase = pNetoGravado;
      } else {
        pNetoNoGravado = neto;
        NetoNoGravadoBase = pNetoNoGravado;
      }
    }
    if (f.solapa) RefrescaTotalManual();
    return;
  }
}

void FrmMvVentasTotales::RefrescaTotalManual() {
  if (!pTotalManual) return;
  Campo("TOTAL", *TxtFields).Locked(false);
  const std::array<const char*, 6> campos{"PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3",
                                          "SubServicios",      "SubArticulos",      "SubOtrosConceptos"};
  // A text that is no number was refused by its validation; the figures wait for a valid one.
  for (const char* c : campos)
    if (!Numerico(Campo(c, *TxtFields).Text())) return;
  pDescuento1 = ImporteCampo("PorcentDescuento1").ToDouble();
  pDescuento2 = ImporteCampo("PorcentDescuento2").ToDouble();
  pDescuento3 = ImporteCampo("PorcentDescuento3").ToDouble();
  ServiciosBase = ImporteCampo("SubServicios");
  ArticulosBase = ImporteCampo("SubArticulos");
  OtrosConceptosBase = ImporteCampo("SubOtrosConceptos");
  pParcial = (ServiciosBase + ArticulosBase) + OtrosConceptosBase;
  ParcialBase = pParcial;
  TextoCampo("Parcial", TextoPlano(pParcial));
  pNetoGravado = pParcial;
  TextoCampo("NetoGravado", TextoPlano(pNetoGravado));
  CalcularTotales(false, false);
}

void FrmMvVentasTotales::NetoDeTotal() {
  const std::string total = Trim(Campo("TOTAL", *TxtFields).Text());
  if (!Numerico(total)) return;
  const UtilesComunes& u = gUtilesComunes();
  Money base = u.TextoAMoneda(total);
  for (const char* c : {"PercepIb", "PercepIVA", "ImpuestoInt", "NetoNoGravado"}) base -= ImporteCampo(c);
  if (base < Money()) base = Money();

  // Each rate on its own net, as the calculation charges it: the general rate on a positive
  // net of its own, the others on a net of their own that is not 0, else on the whole net.
  struct Tasa {
    Money tasa;
    Money* neto;
    Money* iva;
    const char* campo;
    std::string* anterior;
    bool positivo;  // its own net counts only above 0
    bool Propia(Money n) const { return positivo ? n > Money() : n != Money(); }
  };
  const std::array<Tasa, 3> tasas{{
      {u.TextoAMoneda(pAlicIVA), &pNetoGravado1, &pImporteIVA, "ImporteIVA", &AnteriorImporteIVA, true},
      {u.TextoAMoneda(pAlicIVA2), &pNetoGravado2, &pImporteIVA2, "ImpIVA2", &AnteriorImpIVA2, false},
      {u.TextoAMoneda(pAlicIVA3), &pNetoGravado3, &pImporteIVA3, "ImpIVA3", &AnteriorImpIVA3, false},
  }};
  const Money recargo = u.TextoAMoneda(pAlicIVARec);  // on the whole net
  const Money suma = *tasas[0].neto + *tasas[1].neto + *tasas[2].neto;

  double divisor = 1 + recargo.ToDouble() / 100;
  for (const Tasa& t : tasas) {
    const bool propia = suma != Money() && t.Propia(*t.neto);
    divisor += t.tasa.ToDouble() / 100 * (propia ? t.neto->ToDouble() / suma.ToDouble() : 1);
  }
  Money neto = Money::FromDouble(base.ToDouble() / divisor);

  // The per-rate nets share the net in proportion to their own; the rounding residue goes to
  // the largest.
  std::array<Money, 3> netos{};
  size_t mayor = 0;
  if (suma != Money()) {
    Money repartido;
    for (size_t k = 0; k < tasas.size(); ++k) {
      netos[k] = neto.Proporcion(*tasas[k].neto, suma);
      repartido += netos[k];
      if (Abs(*tasas[k].neto) > Abs(*tasas[mayor].neto)) mayor = k;
    }
    netos[mayor] += neto - repartido;
  }
  // Each VAT on its net, then what rounding left over goes into the largest net, so the
  // figures add up to the total.
  std::array<Money, 3> ivas{};
  const Money ivaRecargo = IvaDe(neto, recargo);
  Money sumaIva = ivaRecargo;
  for (size_t k = 0; k < tasas.size(); ++k) {
    ivas[k] = IvaDe(tasas[k].Propia(netos[k]) ? netos[k] : neto, tasas[k].tasa);
    sumaIva += ivas[k];
  }
  const Money residuo = base - (neto + sumaIva);
  neto += residuo;
  if (suma != Money()) netos[mayor] += residuo;

  pNetoGravado = neto;
  NetoGravadoBase = neto;
  TextoCampo("NetoGravado", TextoFmt(neto));
  for (size_t k = 0; k < tasas.size(); ++k) {
    *tasas[k].neto = netos[k];
    *tasas[k].iva = ivas[k];
    *tasas[k].anterior = TextoPlano(ivas[k]);
    TextoCampo(tasas[k].campo, TextoFmt(ivas[k]));
  }
  pImporteIVARec = ivaRecargo;
  AnteriorImpIVARec = TextoPlano(ivaRecargo);
  TextoCampo("ImpIVARec", TextoFmt(ivaRecargo));
}

}  // namespace kes::totales
