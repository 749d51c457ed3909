// The totals calculation: every figure of the totals tab recomputed from the document's
// figures, the bases kept by the editing and the sales document's card-surcharge rows.
#include <array>
#include <string>
#include <utility>

#include "common/texto.h"
#include "common/ui/vb.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "pricing/frm_mv_ventas.h"
#include "startup/cfg.h"
#include "startup/formato.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

// The working values of one call; nothing of them is kept between calls.
struct FrmMvVentasTotales::Calculo {
  const bool CalcularIVA, ReCalcularNeto;
  double TasaIvaConfig = 0;
  bool RecargoSinIva = false;
  Money AnticipoPendiente{};
  Money NetoGravadoCalc{}, NetoGravado1Calc{}, NetoGravado2Calc{}, NetoGravado3Calc{}, NetoNoGravadoCalc{};
};

namespace {

// A summed total this close to the documents total already shown keeps the latter.
constexpr Money kTolerancia = Money::Raw(200);  // 0.02
constexpr const char* kRecargo = "Recargo";
// The sales document's other-concepts grid: the caption, the net and the amount of a row.
constexpr long kColConcepto = 0, kColNeto = 1, kColImporte = 2;
// The caption of an advance.
constexpr long kAmarillo = ui::RGB(255, 255, 0);
constexpr double kTamanoAnticipo = 9;

// A double read as a "."-decimal text: the text is read with "." as its decimal point, so in
// a region that groups thousands with "." the percentage 1.234 stays 1.234, never 1234.
Money ConPunto(const std::string& texto) {
  const auto m = Money::Parse(texto, '.');
  if (!m) throw Error(err::TypeMismatch, "Type mismatch");
  return *m;
}
// The FmtMoneda text of a percentage, written with a "." and a leading blank when it is not
// negative, then read as money.
std::string TextoPorcentaje(double p) { return TextoFmt(ConPunto((p >= 0 ? " " : "") + NumeroConPunto(p))); }


// The VAT of a rate text on a base: the money product, over 100 as a double, back to money;
// the remembered text follows the new amount.
void IvaDeTasa(const std::string& tasa, Money base, Money& importe, std::string& anterior) {
  importe = IvaDe(base, gUtilesComunes().TextoAMoneda(tasa));
  anterior = TextoPlano(importe);
}

// What is left of an advance after a net: the net takes as much of it as it holds.
void DescontarAnticipo(Money& neto, Money& anticipo) {
  if (neto == Money() || anticipo == Money()) return;
  if (neto >= anticipo) {
    neto -= anticipo;
    anticipo = Money();
  } else {
    anticipo -= neto;
    neto = Money();
  }
}

}  // namespace

Money FrmMvVentasTotales::ImportePorcentajeDto(Money Importe, double PorcDto) const {
  if (PorcDto == 0 || Importe == Money()) return Money();
  return PorcentajeDe(Importe, PorcDto);
}

Money FrmMvVentasTotales::ImporteMenosPorcDto(Money Importe, double PorcDto) const {
  if (PorcDto == 0 || Importe == Money()) return Importe;
  return Importe - PorcentajeDe(Importe, PorcDto);
}

void FrmMvVentasTotales::TextoCampo(const std::string& DataField, const std::string& Texto) {
  Campo(DataField, *TxtFields).Text(Texto);
}

Money FrmMvVentasTotales::ImporteCampo(const std::string& DataField) {
  return gUtilesComunes().TextoAMoneda(Campo(DataField, *TxtFields).Text());
}

Money FrmMvVentasTotales::SumaCampos() {
  Money total;
  for (const char* c : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                        "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
    total += ImporteCampo(c);
  return total;
}

void FrmMvVentasTotales::MarcaRecalcularIva(bool Valor) {
  RecalcularIva = RecalcularIvaRec = RecalcularIva2 = RecalcularIva3 = Valor;
}

void FrmMvVentasTotales::AlCalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
  const UtilesComunes& u = gUtilesComunes();
  Calculo c{.CalcularIVA = CalcularIVA, .ReCalcularNeto = ReCalcularNeto};
  c.TasaIvaConfig = u.TextoAMoneda(TextoPlano(u.TextoAMoneda(Cfg("PIVA")))).ToDouble();

  RecargoTarjeta = Money();
  RecargoTarjetaNeto = Money();
  // The scan leaves the current row on the last row, as moving it row by row would; it is
  // moved once, since nothing sees it in between.
  ui::MSFlexGrid& g = gFrmMvVentas().MSFlexGrid3;
  const long filas = g.Rows();
  for (long i = 0; i < filas; ++i) {
    if (IgualSinCaso(g.TextMatrix(i, kColConcepto), kRecargo)) {
      RecargoTarjeta += u.TextoAMoneda(g.TextMatrix(i, kColImporte));
      RecargoTarjetaNeto += u.TextoAMoneda(g.TextMatrix(i, kColNeto));
    }
  }
  if (filas > 0 && g.Row() != filas - 1) g.Row(filas - 1);

  c.RecargoSinIva = EsSi("cfgRecargoTJTSinIVA");
  c.AnticipoPendiente = pImporteFCAnticipo;
  UsaMultiplesDescuentos = EsSi("UsaMultiplesDescuentosCompras");
  if (pEsProveedores && UsaMultiplesDescuentos) {
    AplicaDescuentosMultiples();
    if (PorcMDescuento1 + PorcMDescuento2 + PorcMDescuento3 + PorcMDescuento4 + PorcMDescuento5 > 0)
      MarcaRecalcularIva(true);
  }
  AplicaDescuentosSolapas();
  if (pDescuento1 != 0 || pDescuento2 != 0 || pDescuento3 != 0 || pTotalManual) MarcaRecalcularIva(true);

  TextoCampo("Parcial", TextoFmt(pParcial));
  TextoCampo("PorcentDescuento", TextoPorcentaje(pDescuento));
  CalculaDescuentoGeneral();
  if (pDescuento != 0 || pImporteFCAnticipo > Money()) MarcaRecalcularIva(true);

  TextoCampo("ImpDescuento", TextoFmt(pImporteDescuento));
  TextoCampo("PorcentDescuento1", TextoPorcentaje(pDescuento1));
  TextoCampo("PorcentDescuento2", TextoPorcentaje(pDescuento2));
  TextoCampo("PorcentDescuento3", TextoPorcentaje(pDescuento3));
  TextoCampo("ImpDescuento1", TextoFmt(pImporteDescuento1));
  TextoCampo("ImpDescuento2", TextoFmt(pImporteDescuento2));
  TextoCampo("ImpDescuento3", TextoFmt(pImporteDescuento3));
  TextoCampo("SubTOTAL", TextoFmt((pParcial - pImporteDescuento) - pImporteFCAnticipo));

  CalculaNetoGravado(c);
  TextoCampo("NetoGravado", TextoFmt(c.NetoGravadoCalc));
  pNetoGravado1CDto = c.NetoGravado1Calc;
  pNetoGravado2CDto = c.NetoGravado2Calc;
  pNetoGravado3CDto = c.NetoGravado3Calc;
  CalculaNetoNoGravado(c);
  TextoCampo("NetoNoGravado", TextoFmt(c.NetoNoGravadoCalc));

  if (pTieneTasaIVADiferencial && !pEsProveedores) pImporteIVA = pImporteIVA - PorcentajeDe(pImporteIVA, pDescuento);
  TextoCampo("AlicIva", TextoFmt(ConPunto(gDbDll().SQLValue(Variant(pAlicIVA), "@").ToText())));

  // The VAT steps, each after its rate field (the general rate's was written above), run for a
  // sale without differential rates, and for every document when asked.
  const struct {
    const char* campoTasa;
    const std::string* tasa;
    void (FrmMvVentasTotales::*calcula)(const Calculo&);
    const char* campoImporte;
    const Money* importe;
  } pasosIva[] = {{nullptr, nullptr, &FrmMvVentasTotales::CalculaIva, "ImporteIVA", &pImporteIVA},
                  {"AlicIVARec", &pAlicIVARec, &FrmMvVentasTotales::CalculaIvaRec, "ImpIVARec", &pImporteIVARec},
                  {"AlicIVA2", &pAlicIVA2, &FrmMvVentasTotales::CalculaIva2, "ImpIVA2", &pImporteIVA2},
                  {"AlicIVA3", &pAlicIVA3, &FrmMvVentasTotales::CalculaIva3, "ImpIVA3", &pImporteIVA3}};
  const bool venta = !pTieneTasaIVADiferencial && !pEsProveedores;
  for (const auto& paso : pasosIva) {
    if (paso.campoTasa) TextoCampo(paso.campoTasa, *paso.tasa);
    if (venta) (this->*paso.calcula)(c);
    if (CalcularIVA) (this->*paso.calcula)(c);
    TextoCampo(paso.campoImporte, TextoFmt(*paso.importe));
  }

  // The amounts shown as they came.
  for (const auto& [campo, importe] :
       {std::pair{"PercepIVA", pPercepcionIVA}, std::pair{"PercepIb", pPercepcionIBrutos},
        std::pair{"ImpuestoInt", pImpuestoInterno}, std::pair{"ITC", pimpuestoITC},
        std::pair{"SubServicios", pServiciosSinIVA}, std::pair{"SubArticulos", pRepuestosSinIVA},
        std::pair{"SubOtrosConceptos", pOtrosSinIVA}})
    TextoCampo(campo, TextoFmt(importe));

  SumaTotal();
  const std::string total = TextoFmt(pTotal);
  TextoCampo("TOTAL", total);
  TxtTot_Debitos->Text(total);
  MarcaRecalcularIva(false);

  if (pImporteFCAnticipo > Money()) {
    // Each look is set when it differs: setting a colour again styles the label again.
    ui::Label& l = lblTotales(2);
    if (l.ForeColor() != kAmarillo) l.ForeColor(kAmarillo);
    if (l.FontSize() != kTamanoAnticipo) l.FontSize(kTamanoAnticipo);
    if (l.FontItalic()) l.FontItalic(false);
    l.Caption("(Incluye Anticipo: " + TextoFmt(pImporteFCAnticipo) + ")  SUBTOTAL: ");
  }
}

void FrmMvVentasTotales::AplicaDescuentosMultiples() {
  RecalcularIva = RecalcularIvaRec = RecalcularIva2 = true;
  const std::array<double, 5> porcentajes{PorcMDescuento1, PorcMDescuento2, PorcMDescuento3, PorcMDescuento4,
                                          PorcMDescuento5};
  const std::array<Money*, 5> importes{&ImpMDescuento1, &ImpMDescuento2, &ImpMDescuento3, &ImpMDescuento4,
                                       &ImpMDescuento5};
  for (size_t n = 0; n < porcentajes.size(); ++n)
    TextoCampo("PorcMDescuento" + std::to_string(n + 1), TextoPlano(porcentajes[n]));
  pParcial = ParcialBase;
  pNetoGravado = NetoGravadoBase;
  pNetoGravado2 = NetoGravado2Base;
  pNetoGravado3 = NetoGravado3Base;
  pNetoNoGravado = NetoNoGravadoBase;
  const UtilesComunes& u = gUtilesComunes();
  for (size_t n = 0; n < porcentajes.size(); ++n) {
    // Each discount applies to the subtotal the ones before it left, at the configured decimals.
    *importes[n] = u.TextoAMoneda(TextoFmt(ImportePorcentajeDto(pParcial, porcentajes[n])));
    pParcial = ParcialBase;
    for (size_t k = 0; k <= n; ++k) pParcial = pParcial - *importes[k];
    TextoCampo("ImpMDescuento" + std::to_string(n + 1), TextoPlano(pParcial));
    pNetoGravado = ImporteMenosPorcDto(pNetoGravado, porcentajes[n]);
    pNetoNoGravado = ImporteMenosPorcDto(pNetoNoGravado, porcentajes[n]);
  }
  lblTotalDescontado.Caption(
      TextoPlano(ImpMDescuento1 + ImpMDescuento2 + ImpMDescuento3 + ImpMDescuento4 + ImpMDescuento5));
}

void FrmMvVentasTotales::AplicaDescuentosSolapas() {
  pParcial = ParcialBase;
  pImporteDescuento1 = PorcentajeDe(ServiciosBase, pDescuento1);
  pParcial = pParcial - pImporteDescuento1;
  pImporteDescuento2 = PorcentajeDe(ArticulosBase, pDescuento2);
  pParcial = pParcial - pImporteDescuento2;
  pImporteDescuento3 = PorcentajeDe(OtrosConceptosBase, pDescuento3);
  pParcial = pParcial - pImporteDescuento3;
  if (pTieneTasaIVADiferencial)
    pImporteIVA = (pImporteIvaServicios - PorcentajeDe(pImporteIvaServicios, pDescuento1)) +
                  (pImporteIvaInsumos - PorcentajeDe(pImporteIvaInsumos, pDescuento2)) +
                  (pImporteIvaOtrosC - PorcentajeDe(pImporteIvaOtrosC, pDescuento3));
}

void FrmMvVentasTotales::CalculaDescuentoGeneral() { pImporteDescuento = PorcentajeDe(pParcial, pDescuento); }

void FrmMvVentasTotales::CalculaNetoGravado(Calculo& c) {
  c.NetoGravadoCalc = pNetoGravado;
  c.NetoGravado1Calc = pNetoGravado1;
  c.NetoGravado2Calc = pNetoGravado2;
  c.NetoGravado3Calc = pNetoGravado3;
  if (pTotalManual || !c.ReCalcularNeto) return;

  const UtilesComunes& u = gUtilesComunes();
  const std::array<Money*, 3> netos{&c.NetoGravado1Calc, &c.NetoGravado2Calc, &c.NetoGravado3Calc};
  const std::array<const std::string*, 3> tasas{&pAlicIVA, &pAlicIVA2, &pAlicIVA3};
  const auto tasaConfigurada = [&](size_t k) { return u.TextoAMoneda(*tasas[k]).ToDouble() == c.TasaIvaConfig; };
  const bool recargo = RecargoTarjetaNeto > Money() && !c.RecargoSinIva;

  // The discounts and the advance apply to the nets without the card surcharge.
  if (recargo) {
    if (c.NetoGravadoCalc >= RecargoTarjetaNeto) c.NetoGravadoCalc -= RecargoTarjetaNeto;
    for (size_t k = 0; k < netos.size(); ++k)
      if (tasaConfigurada(k) && *netos[k] >= RecargoTarjetaNeto) *netos[k] -= RecargoTarjetaNeto;
  }
  const std::array<Money, 3> porTasa{c.NetoGravado1Calc, c.NetoGravado2Calc, c.NetoGravado3Calc};

  const std::array<std::pair<double, Money>, 3> solapas{
      {{pDescuento1, pNetoGravadoServicios}, {pDescuento2, pNetoGravadoInsumos}, {pDescuento3, pNetoGravadoOtrosC}}};
  for (const auto& [porcentaje, neto] : solapas)
    if (porcentaje != 0 && c.NetoGravadoCalc != Money()) c.NetoGravadoCalc -= PorcentajeDe(neto, porcentaje);
  c.NetoGravadoCalc -= PorcentajeDe(c.NetoGravadoCalc, pDescuento);
  DescontarAnticipo(c.NetoGravadoCalc, c.AnticipoPendiente);

  // The rate nets share the net left, each in proportion to its own; the rounding residue
  // goes to the largest, so they add up to the net shown and the VAT is charged on it.
  const Money suma = porTasa[0] + porTasa[1] + porTasa[2];
  if (suma != Money()) {
    size_t mayor = 0;
    Money repartido;
    for (size_t k = 0; k < netos.size(); ++k) {
      *netos[k] = c.NetoGravadoCalc.Proporcion(porTasa[k], suma);
      repartido += *netos[k];
      if (Abs(porTasa[k]) > Abs(porTasa[mayor])) mayor = k;
    }
    *netos[mayor] += c.NetoGravadoCalc - repartido;
  } else {
    // Rate nets that cancel out share nothing: each takes the tab discounts on the rate's
    // whole net and the general discount on itself.
    const std::array<Money, 3> publicos{pNetoGravado1, pNetoGravado2, pNetoGravado3};
    for (size_t k = 0; k < netos.size(); ++k) {
      for (const auto& solapa : solapas)
        if (solapa.first != 0 && *netos[k] != Money()) *netos[k] -= PorcentajeDe(publicos[k], solapa.first);
      if (*netos[k] != Money()) *netos[k] -= PorcentajeDe(*netos[k], pDescuento);
    }
  }

  if (recargo) {
    if (c.NetoGravadoCalc >= RecargoTarjetaNeto) c.NetoGravadoCalc += RecargoTarjetaNeto;
    for (size_t k = 0; k < netos.size(); ++k)
      if (tasaConfigurada(k)) *netos[k] += RecargoTarjetaNeto;
  }
}

void FrmMvVentasTotales::CalculaNetoNoGravado(Calculo& c) {
  c.NetoNoGravadoCalc = pNetoNoGravado;
  const bool recargo = RecargoTarjeta > Money() && c.RecargoSinIva;
  if (recargo && c.NetoNoGravadoCalc >= RecargoTarjeta) c.NetoNoGravadoCalc -= RecargoTarjeta;
  for (const auto& [porcentaje, neto] : {std::pair{pDescuento1, pNetoNOGravadoServicios},
                                         std::pair{pDescuento2, pNetoNOGravadoInsumos},
                                         std::pair{pDescuento3, pNetoNOGravadoOtrosC}})
    if (porcentaje != 0 && c.NetoNoGravadoCalc != Money()) c.NetoNoGravadoCalc -= PorcentajeDe(neto, porcentaje);
  c.NetoNoGravadoCalc -= PorcentajeDe(c.NetoNoGravadoCalc, pDescuento);
  DescontarAnticipo(c.NetoNoGravadoCalc, c.AnticipoPendiente);
  if (recargo && pNetoNoGravado >= RecargoTarjeta) c.NetoNoGravadoCalc += RecargoTarjeta;
}

void FrmMvVentasTotales::CalculaIva(const Calculo& c) {
  if (!RecalcularIva) return;
  const Money base = c.NetoGravado1Calc > Money() ? c.NetoGravado1Calc : c.NetoGravadoCalc;
  IvaDeTasa(pAlicIVA, base, pImporteIVA, AnteriorImporteIVA);
}

void FrmMvVentasTotales::CalculaIvaRec(const Calculo& c) {
  if (RecalcularIvaRec) IvaDeTasa(pAlicIVARec, c.NetoGravadoCalc, pImporteIVARec, AnteriorImpIVARec);
}

void FrmMvVentasTotales::CalculaIva2(const Calculo& c) {
  if (!RecalcularIva2) return;
  const Money base = c.NetoGravado2Calc != Money() ? c.NetoGravado2Calc : c.NetoGravadoCalc;
  IvaDeTasa(pAlicIVA2, base, pImporteIVA2, AnteriorImpIVA2);
}

void FrmMvVentasTotales::CalculaIva3(const Calculo& c) {
  if (!RecalcularIva3) return;
  const Money base = c.NetoGravado3Calc != Money() ? c.NetoGravado3Calc : c.NetoGravadoCalc;
  IvaDeTasa(pAlicIVA3, base, pImporteIVA3, AnteriorImpIVA3);
}

void FrmMvVentasTotales::SumaTotal() {
  pTotal = SumaCampos();
  const Money mostrado = gUtilesComunes().TextoAMoneda(TxtTot_Debitos->Text());
  if (Abs(mostrado - pTotal) <= kTolerancia) pTotal = mostrado;
}

}  // namespace kes::totales
