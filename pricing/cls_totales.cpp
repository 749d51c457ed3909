/*
 * Loads the settings and VAT rates that steer pricing and converts amounts between net, with VAT
 * and discounted. Construction reads everything once, and program-specific rules then override the
 * configured final-price flag. The conversions take a rate of 0 to mean the general rate held in
 * gAlicIVA, so their results depend on the last time the rates were loaded. The document letter
 * decides whether a price is treated as carrying VAT.
 */
#include "pricing/cls_totales.h"

#include <cmath>
#include <limits>

#include "common/error.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "startup/cfg.h"

namespace kes {

namespace {

// Purchases program and the point-of-sale programs, which fix whether prices are final.
constexpr const char* kProgramaCompras = "V_MV_ABASTO";
constexpr const char* kProgramasMostrador[] = {"V_MV_MOSTRADOR", "V_MV_MOSTRADORB"};
// Company VAT conditions that charge no VAT.
constexpr int kCondicionesSinIva[] = {5, 7};

bool EsPrograma(const char* nombre) { return IgualSinCaso(programa::Nombre(), nombre); }

// A flag is on only when the whole value is "SI" (no trimming).
bool Bandera(const char* clave) { return IgualSinCaso(Cfg(clave), "SI"); }

// The leading number of the value, rounded half to even.
int NumeroInicial(const char* clave) {
  double v = std::nearbyint(Val(Cfg(clave)));
  // Tested before the cast, because converting a double outside the range of int is undefined in
  // C++.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw ErrorDe(err::Overflow, clave);
  return static_cast<int>(v);
}

// A rate in percent; a value that is no number stops whoever reads it.
double Alicuota(const char* clave) {
  try {
    return gUtilesComunes().TextoAMoneda(Cfg(clave)).ToDouble();
  } catch (const Error& e) {
    // Only a value that is no number is raised again with the setting's name; other errors pass
    // unchanged.
    if (e.Number != err::TypeMismatch) throw;
    throw ErrorDe(err::TypeMismatch, clave, e.Source);
  }
}

bool EsLetra(const std::string& letra, const char* l) { return IgualSinCaso(letra, l); }

}  // namespace

clsTotales::clsTotales() {
  cfg_.cfgClasePrecioOferta = NumeroInicial("ClasePrecioOferta");
  // mEsProveedores is still false at this point. A caller that sets it has to have the rates
  // loaded again, as Inicializa does, for it to count.
  CargaAlicuotasIva();
  cfg_.cfgUsaMultiplesDescuentosCompras = Bandera("UsaMultiplesDescuentosCompras");
  cfg_.cfgClase2ConIVA = Bandera("Clase2ConIVA");
  cfg_.cfgMaestroArticuloConIVA = Bandera("MaestroArticuloConIVA");
  cfg_.cfgCompraSoloLoDeLista = Bandera("CompraSoloLoDeLista");
  cfg_.cfgPreciosFinales = Bandera("PreciosFinales");
  cfg_.cfgPreciosFinalesPerc = Bandera("PreciosFinalesPerc");
  cfg_.cfgPreciosFinalesNeto = Bandera("PreciosFinalesNeto");
  // The program name outranks the setting, so these lines must follow the reading of
  // PreciosFinales.
  if (EsPrograma(kProgramaCompras)) cfg_.cfgPreciosFinales = false;
  for (const char* p : kProgramasMostrador)
    if (EsPrograma(p)) cfg_.cfgPreciosFinales = true;
  cfg_.cfgCompraImporteListaBruto = Bandera("CompraImporteListaBruto");
  MpNombreEfectivo.clear();
  MpNombreTarjeta.clear();
}

clsTotales::~clsTotales() = default;

FrmMvVentasTotales& clsTotales::FrmMvVTotales() {
  if (!dialogo_) dialogo_ = NuevoFrmMvVentasTotales();
  return *dialogo_;
}

void clsTotales::FrmMvVTotales(std::unique_ptr<FrmMvVentasTotales> dialogo) { dialogo_ = std::move(dialogo); }

void clsTotales::CargaAlicuotasIva() {
  gAlicIVA = Alicuota("PIVA");
  gAlicIvaRec = Alicuota("PIVARec");
  const double condicion = Val(Cfg("CONDIVAEMPRESA"));
  bool sin_iva = false;
  for (int c : kCondicionesSinIva) sin_iva = sin_iva || condicion == c;
  // A company under condition 5 or 7 works with both rates at 0, except in the purchases program
  // or on supplier documents, which keep the configured rates.
  if (sin_iva && !EsPrograma(kProgramaCompras) && !mEsProveedores) {
    gAlicIVA = 0;
    gAlicIvaRec = 0;
  }
}

void clsTotales::Inicializa() {
  CargaAlicuotasIva();
  mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
  // Only the members listed are zeroed; others, such as mTotalCobrado, keep their values. A new
  // total that belongs to one document has to be added here.
  for (Money* m : {&mImporteFCAnticipo, &mImporteDescuento, &mImporteDescuento1, &mImporteDescuento2,
                   &mImporteDescuento3, &mSubtotal, &mImporteIVA, &mImporteIVARec, &mImporteIVA2, &mImporteIVA3,
                   &mImporteNetoDelIVA, &mImporteNetoDelIVA1, &mImporteNetoDelIVA2, &mImporteNetoDelIVA3,
                   &mImporteIVAInsumos, &mImporteIVAOtros, &mPercepcionIVA, &mPercepcionOTRAS, &mPercepcionIBrutos,
                   &mPercepcionGanancias, &mRetencionGanancias, &mImpuestoInterno, &mImpuestoITC, &mNetoGravado,
                   &mNetoNoGravado, &mNetoNOGravadoInsumos, &mTotal, &mServiciosSinIVA, &mRepuestosSinIVA,
                   &mOtrosSinIVA, &mTotalM3, &mTotalBL, &mTotalKG})
    *m = Money();
  mCtaPercepcionesOTRAS.clear();
}

double clsTotales::ImporteIVA(Money Importe, double TasaIVA) {
  const double tasa = TasaIVA == 0 ? gAlicIVA : TasaIVA;
  const double iva = Importe.ToDouble() * tasa / 100;
  // The result is a plain double with no money range check, so an infinite or undefined product is
  // stopped here.
  if (!std::isfinite(iva)) throw ErrorDe(err::Overflow);
  return iva;
}

Money clsTotales::ImporteIVAREC(Money Importe, Money AlicuotaIREC) {
  // Asking for the dialog creates it if there is none yet, even for this simple reading.
  const std::string& condicion = FrmMvVTotales().pCondicionIVA;
  if (condicion != "2" && condicion != "6") return Money();
  // A positive rate from the caller wins; zero or a negative one falls back to gAlicIvaRec.
  if (AlicuotaIREC > Money()) return (Importe * AlicuotaIREC) / 100.0;
  return Money::FromDouble(Importe.ToDouble() * gAlicIvaRec / 100);
}

Money clsTotales::ImporteSinIvaSegunLetra(Money Importe, std::string& letra, bool Exento, bool ClienteExento,
                                          double Alic) {
  // Replaces gAlicIVA and gAlicIvaRec, including values a caller may have put in them.
  CargaAlicuotasIva();
  const double tasa = Alic == 0 ? gAlicIVA : Alic;
  // Done before the letter is tested: with final prices an "A" becomes "B" and its price then
  // counts as carrying VAT.
  if (!EsLetra(letra, "B") && !EsLetra(letra, "C") && cfg_.cfgPreciosFinales) letra = "B";
  const bool con_iva = EsLetra(letra, "B") || EsLetra(letra, "C");
  // On letter "B" at 21 percent, 121 gives 121 / 1.21 = 100. An exempt client's price is left
  // whole unless final prices are on, and cfgPreciosFinalesNeto turns the removal off altogether.
  if (con_iva && !Exento && !cfg_.cfgPreciosFinalesNeto && (!ClienteExento || cfg_.cfgPreciosFinales))
    return ImporteSinAlicIva(Importe, tasa);
  return Importe;
}

Money clsTotales::ImporteConIvaSegunLetra(Money Importe, const std::string& letra, bool /*Exento*/,
                                          bool ClienteExentoIVA, double Alic) {
  const double tasa = Alic == 0 ? gAlicIVA : Alic;
  // Only "B" adds VAT here; "C", which the opposite conversion does treat as carrying it, returns
  // the amount unchanged. The rate is the one last loaded.
  if (EsLetra(letra, "B") && !ClienteExentoIVA) return ImporteConIva(Importe, tasa);
  return Importe;
}

Money clsTotales::ImporteConIva(Money Importe, double Alic) {
  return Importe + Money::FromDouble(Importe.ToDouble() * Alic / 100);
}

Money clsTotales::ImporteSinAlicIva(Money Importe, double Alic) { return Importe / (Alic / 100 + 1); }

Money clsTotales::ImportePorcentajeDto(Money Importe, double PorcDto) {
  if (PorcDto == 0 || Importe == Money()) return Money();
  return Money::FromDouble(Importe.ToDouble() * PorcDto / 100);
}

Money clsTotales::ImporteMenosPorcDto(Money Importe, double PorcDto) {
  if (PorcDto == 0 || Importe == Money()) return Importe;
  // The discount becomes Money before it is subtracted, so it matches ImportePorcentajeDto: 200 at
  // 10 percent is 200 - 20 = 180. A negative percentage raises the amount.
  return Importe - Money::FromDouble(Importe.ToDouble() * PorcDto / 100);
}

}  // namespace kes
