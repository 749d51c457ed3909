// Totalizar and ObtieneImporte: the three grid passes, the rate slots and the short modes.
#include <chrono>
#include <utility>

#include "common/ui/formulario.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "pricing/cls_totales.h"
#include "pricing/totalizacion.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "startup/formato.h"

namespace kes {

namespace {

constexpr const char* kRutina = "Totalizar";
// The card-surcharge account when "CtaRecargo" is blank.
constexpr const char* kCuentaRecargo = "43101";
// Voucher types whose prices are never reconciled with the final price.
constexpr const char* kTiposSinConciliar[] = {"FP", "NCFP", "NP"};

// Columns of the services grid.
namespace servicios {
constexpr long Codigo = 0, Tiempo = 2, Exento = 5, PrecioNeto = 6, Alicuota = 23;
}
// Columns of the articles grid.
namespace articulos {
constexpr long Codigo = 0, Cantidad = 7, PorcDto = 11, PrecioFinal = 14, Exento = 16, PrecioNeto = 17,
               Alicuota = 33, ImpuestoInterno = 40, M3 = 62, BL = 63, KG = 64, ImpuestoITC = 93, Adicional = 96;
}
// Columns of the other-concepts grid.
namespace otros {
constexpr long Codigo = 0, Importe = 1, Cuenta = 3, Tipo = 4, Exento = 6;
}

const UtilesComunes& U() { return gUtilesComunes(); }

}  // namespace

// Rounds by way of text: the amount is formatted with that many decimals and parsed back, so the
// stored value is the one the formatted text shows.
Money RedondeoFmt(Money m, int decimales) {
  return U().TextoAMoneda(FmtMoneda(Variant(m).ToText(), decimales, false));
}

// Each p_ step hands its Error to ManejaError under the name in kRutina, and the passes ask
// p_.Salio() before they go on. That is why the row variables get a default before the step that
// fills them: a step that fails leaves a known value, not that of the previous row.
Totalizacion::Totalizacion(clsTotales& motor, ArgumentosTotalizar argumentos)
    : m_(motor), a_(std::move(argumentos)), p_([](const Error& e) { return U().ManejaError(e, std::nullopt, kRutina); }) {}

// Letter B, in either case, works with four decimals; other letters use the configured number.
int Totalizacion::D() const { return IgualSinCaso(a_.letra, "B") ? 4 : decimales::Configurados; }

// The order of the passes matters: all three add to the same w_, and rates take their slots in
// order of arrival, so the first taxed service decides lAlic1 ahead of any article. SoloTotalizar
// is tested first, so it wins over TotalizaTarjeta and returns before the exchange with the
// dialog.
void Totalizacion::Ejecutar() {
  Preparar();
  PasadaServicios();
  PasadaArticulos();
  PasadaOtrosConceptos();
  Percepciones();
  if (a_.SoloTotalizar) {
    ResultadosSoloTotales();
    return;
  }
  if (a_.TotalizaTarjeta) ResultadosTarjeta();
  IntercambioDialogo();
}

void Totalizacion::Preparar() {
  // The passes add to several of these engine members with +=, so an earlier totalization would
  // leak into this one if they were not cleared.
  for (Money* m : {&m_.mTotalM3, &m_.mTotalBL, &m_.mTotalKG, &m_.mPorcentajeRetGan, &m_.mPorcentajeRetIB,
                   &m_.mPorcentajeRetIVA, &m_.mImporteIVAInsumos, &m_.mImporteIVAOtros})
    *m = Money();
  m_.mImprimirRecibo = false;
  if (a_.MuestraFormTotales) m_.mTienePagos = false;
  // Runs in every mode, so even a SoloTotalizar call reaches the dialog and sets these three
  // inputs.
  p_([this] {
    FrmMvVentasTotales& f = m_.FrmMvVTotales();
    f.apTC = m_.apTC;
    f.apCpte = m_.apCpte;
    f.pCondicionIVA = a_.CondivaCliente;
  });
}

// Files the current row's VAT and net under its rate, in one of three slots taken in order of
// arrival. Rows at 21, 10.5 and 21 give lAlic1 = 21 and lAlic2 = 10.5, and the third row adds to
// slot 1. When the slots hold three other rates, the row stays in the general totals alone. The
// caller sets lAlicFila, lIvaFila and lNetoFila first.
void Totalizacion::Archivar() {
  TotalesDeTrabajo& w = w_;
  const float f = w.lAlicFila;
  if (w.lAlic1 == 0 && f != 0) {
    w.lAlic1 = f;
  } else if (w.lAlic2 == 0 && f != 0) {
    // This branch is also reached by a rate that slot 1 already holds. Without the comparison a
    // second row at 21 would occupy slot 2 as well and push the next rate to slot 3.
    if (f != w.lAlic1) w.lAlic2 = f;
  } else if (w.lAlic3 == 0 && f != 0) {
    if (f != w.lAlic1 && f != w.lAlic2) w.lAlic3 = f;
  }
  // Separate from the choice above, so a row whose rate was already held still finds its slot. The
  // values are floats on both sides, which keeps the equality exact for the same rate.
  if (f == w.lAlic1) {
    w.lImporteIVA1 += w.lIvaFila;
    w.lNetoGravado1 += w.lNetoFila;
  } else if (f == w.lAlic2) {
    w.lImporteIVA2 += w.lIvaFila;
    w.lNetoGravado2 += w.lNetoFila;
  } else if (f == w.lAlic3) {
    w.lImporteIVA3 += w.lIvaFila;
    w.lNetoGravado3 += w.lNetoFila;
  }
}

// Services are priced by the hour and timed in minutes. Each row with a code adds its amount to
// the partial total and then either to the untaxed net or to the taxed net with its VAT.
void Totalizacion::PasadaServicios() {
  using namespace servicios;
  grilla_ = a_.MSFlexGrid1;
  if (!grilla_ || p_.Salio()) return;
  // Starts at zero so that a failed Rows() leaves the loop without rows to read.
  long filas = 0;
  p_([this, &filas] { filas = grilla_->Rows(); });
  // The window repaints, but no key or click can start another totalization meanwhile. Pending
  // events are handled at the first row and then whenever a few milliseconds have gone by,
  // not at every row: each turn of the event loop asks the system for its events.
  using reloj = std::chrono::steady_clock;
  constexpr auto kCeder = std::chrono::milliseconds(10);
  reloj::time_point ceder{};
  // Row 0 is left out, and Salio() is asked again at each turn so that an exit requested in one
  // row stops the pass.
  for (fila_ = 1; fila_ < filas && !p_.Salio(); ++fila_) {
    if (const auto ahora = reloj::now(); fila_ == 1 || ahora >= ceder) {
      p_([] { ui::DoEventsSinEntrada(); });
      ceder = ahora + kCeder;
    }
    w_.lIvaFila = Money();
    w_.lNetoFila = Money();
    vacia_ = false;
    p_([this] { vacia_ = Trim(Celda(Codigo)).empty(); });
    if (vacia_) continue;
    // The general rate stands unless the row's own column holds a nonzero one; a blank or 0 there
    // does not mean untaxed.
    tasa_ = m_.gAlicIVA;
    precio_ = importe_ = Money();
    minutos_ = 0;
    exento_ = false;
    p_([this] {
      if (double t = U().TextoADoble(Celda(Alicuota)); t != 0) tasa_ = t;
    });
    p_([this] { precio_ = U().TextoAMoneda(Celda(PrecioNeto)); });
    p_([this] { minutos_ = HoraAMinutos(Celda(Tiempo), "HHHH", "MM", true); });
    // A price of 1000 with 90 minutes gives 1000 * 90 / 60 = 1500.
    p_([this] { importe_ = Money::FromDouble(precio_.ToDouble() * minutos_ / 60); });
    p_([this] { w_.lParcial += importe_; });
    p_([this] { w_.lServiciosSinIVA += importe_; });
    // The exempt mark differs by grid: exactly "1" here, any nonzero number in the articles and
    // "-1" in the other concepts. The call's own flag exempts every row.
    p_([this] { exento_ = Trim(Celda(Exento)) == "1" || a_.ExIvaServicios; });
    if (exento_) {
      p_([this] { w_.lNetoNoGravado += importe_; });
      p_([this] { w_.lNetoNOGravadoServicios += importe_; });
    } else {
      w_.lNetoFila = importe_;
      p_([this] { w_.lNetoGravado += importe_; });
      p_([this] { w_.lNetoGravadoServicios += importe_; });
      // VAT follows the line's amount: a row without time or price carries none.
      if (minutos_ > 0 && precio_ > Money()) {
        // ImporteIVA is asked for the VAT of one hour, which is then prorated: 210 an hour becomes
        // 210 / 60 * 90 = 315 for 90 minutes.
        p_([this] { w_.lIvaFila = Money::FromDouble(m_.ImporteIVA(precio_, tasa_) / 60 * minutos_); });
        p_([this] { w_.lImporteIVA += w_.lIvaFila; });
        p_([this] { w_.lImporteIvaServicios += w_.lIvaFila; });
        p_([this] {
          // The second VAT amount is asked for at half the row's rate, 10.5 for a row at 21, and
          // prorated by the minutes in the same way.
          const Money rec = m_.ImporteIVAREC(precio_, Money::FromDouble(tasa_ / 2));
          w_.lImporteIVARec += Money::FromDouble(rec.ToDouble() / 60 * minutos_);
        });
      }
    }
    p_([this] {
      // The column is read again because tasa_ no longer tells whether the rate was the row's own.
      // A row with its own rate is filed even when its VAT is zero; one on the general rate is
      // filed only when VAT came out.
      if (double t = U().TextoADoble(Celda(Alicuota)); t != 0 && !exento_) {
        w_.lAlicFila = static_cast<float>(t);
        Archivar();
      } else if (w_.lIvaFila > Money() && !exento_) {
        w_.lAlicFila = static_cast<float>(m_.gAlicIVA);
        Archivar();
      }
    });
  }
}

// Articles are valued at the net unit price after discount, times the quantity. Internal tax, ITC
// and the additional amount are gathered apart from that value.
void Totalizacion::PasadaArticulos() {
  using namespace articulos;
  m_.mTotalBL = m_.mTotalM3 = m_.mTotalKG = Money();
  // The closing step adds this sum to a net total in one go, so it has to hold the additional
  // amounts of this pass alone.
  w_.lAdicionalArticulos = Money();
  grilla_ = a_.MSFlexGrid2;
  if (grilla_ && !p_.Salio()) {
    const auto& cfg = m_.Configuracion();
    // Decided once for the document: net prices must not be set as final, and either the letter is
    // B or final prices are configured. Any of the three listed voucher types then switches it
    // off.
    bool concilia = !cfg.cfgPreciosFinalesNeto && (IgualSinCaso(a_.letra, "B") || cfg.cfgPreciosFinales);
    for (const char* tc : kTiposSinConciliar) concilia = concilia && !IgualSinCaso(m_.mTc, tc);
    long filas = 0;
    p_([this, &filas] { filas = grilla_->Rows(); });
    for (fila_ = 1; fila_ < filas && !p_.Salio(); ++fila_) {
      w_.lIvaFila = Money();
      w_.lNetoFila = Money();
      exento_ = vacia_ = false;
      // Val takes any nonzero number as exempt, so "1" and "-1" both count.
      p_([this] { exento_ = Val(Trim(Celda(Exento))) != 0 || a_.ExIvaArticulos; });
      p_([this] { vacia_ = Trim(Celda(Codigo)).empty(); });
      if (vacia_) continue;
      final_ = unitario_ = interno_ = importe_ = adicional_ = Money();
      cantidad_ = tasa_ = 0;
      if (!gUnidadMedidaM3.empty()) p_([this] { m_.mTotalM3 += U().TextoAMoneda(Trim(Celda(M3))); });
      // With no BL unit configured, mTotalBL adds up the plain quantities instead, whereas the M3
      // and KG totals stay at zero without their unit.
      if (!gUnidadMedidaBL.empty())
        p_([this] { m_.mTotalBL += Money::FromDouble(U().TextoAMoneda(Trim(Celda(BL))).ToDouble()); });
      else
        p_([this] { m_.mTotalBL += U().TextoAMoneda(Celda(Cantidad)); });
      if (!gUnidadMedidaKG.empty()) p_([this] { m_.mTotalKG += U().TextoAMoneda(Trim(Celda(KG))); });
      p_([this] { final_ = U().TextoAMoneda(Celda(PrecioFinal)); });
      p_([this] { cantidad_ = U().TextoAMoneda(Celda(Cantidad)).ToDouble(); });
      // The discount comes off before anything else is worked out, so the VAT and the row's amount
      // both rest on the discounted price.
      p_([this] { unitario_ = m_.ImporteMenosPorcDto(U().TextoAMoneda(Celda(PrecioNeto)), U().TextoADoble(Celda(PorcDto))); });
      p_([this] { interno_ = U().TextoAMoneda(Celda(ImpuestoInterno)); });
      // Internal tax reaches the document total through lImpuestoInterno. Left inside the final
      // price, it would be counted again in the net that is derived from that price below.
      if (m_.Configuracion().cfgPreciosFinales) p_([this] { final_ -= interno_; });
      if (!exento_) {
        // No general rate is put in here: a blank or 0 goes to ImporteIVA as it is, and if VAT
        // comes back the row is filed under gAlicIVA.
        p_([this] { tasa_ = U().TextoADoble(Celda(Alicuota)); });
        p_([this] { w_.lIvaFila = Money::FromDouble(m_.ImporteIVA(unitario_, tasa_) * cantidad_); });
        p_([this] { w_.lImporteIVA += w_.lIvaFila; });
        p_([this] { w_.lImporteIvaInsumos += w_.lIvaFila; });
        p_([this] {
          const Money rec = m_.ImporteIVAREC(unitario_, Money::FromDouble(tasa_ / 2));
          w_.lImporteIVARec += Money::FromDouble(rec.ToDouble() * cantidad_);
        });
      }
      p_([this] { importe_ = Money::FromDouble(unitario_.ToDouble() * cantidad_); });
      p_([this] { adicional_ = U().TextoAMoneda(Celda(Adicional)); });
      p_([this] { w_.lAdicionalArticulos += adicional_; });
      // The additional amount enters the partial total row by row, but the net totals only after
      // the loop.
      p_([this] { w_.lParcial += importe_ + adicional_; });
      p_([this] { w_.lImpuestoInterno += Money::FromDouble(interno_.ToDouble() * cantidad_); });
      // The column holds the tax of one unit, so it is multiplied by the quantity, as the internal
      // tax is.
      p_([this] {
        w_.lImpuestoITC += Money::FromDouble(U().TextoAMoneda(Celda(ImpuestoITC)).ToDouble() * cantidad_);
      });
      p_([this] { w_.lRepuestosSinIVA += importe_ + adicional_; });
      p_([this] { m_.mImporteIVAInsumos += w_.lIvaFila; });
      if (exento_) {
        p_([this] { w_.lNetoNoGravado += importe_; });
        p_([this] { w_.lNetoNOGravadoInsumos += importe_; });
      } else {
        w_.lNetoFila = importe_;
        // Net plus VAT equal the final price exactly.
        if (concilia)
          p_([this] {
            // The net is taken as what the final price leaves after VAT, which absorbs the
            // rounding. With a final price of 100, quantity 3 and VAT of 52.06 it is 300 - 52.06 =
            // 247.94, even if the net price times 3 gave 247.92. Rows with a positive discount
            // keep their computed amount.
            if (!(U().TextoADoble(Celda(PorcDto)) > 0))
              w_.lNetoFila = Money::FromDouble(final_.ToDouble() * cantidad_) - w_.lIvaFila;
          });
        p_([this] { w_.lNetoGravado += w_.lNetoFila; });
        p_([this] { w_.lNetoGravadoInsumos += importe_; });
      }
      p_([this] {
        // Unlike the services, a row with its own rate also needs nonzero VAT to be filed; a
        // negative VAT, as from a negative quantity, does qualify.
        if (double t = U().TextoADoble(Celda(Alicuota)); t != 0 && w_.lIvaFila != Money() && !exento_) {
          w_.lAlicFila = static_cast<float>(t);
          Archivar();
        } else if (w_.lIvaFila > Money() && !exento_) {
          w_.lAlicFila = static_cast<float>(m_.gAlicIVA);
          Archivar();
        }
      });
    }
  }
  // The additional amounts join the taxed net if there is any so far, services included, and the
  // untaxed net otherwise. No VAT is worked out on them. It must follow the loop, when the taxed
  // net of the articles is known.
  p_([this] {
    if (w_.lAdicionalArticulos > Money()) {
      if (w_.lNetoGravado > Money()) w_.lNetoGravado += w_.lAdicionalArticulos;
      else w_.lNetoNoGravado += w_.lAdicionalArticulos;
    }
  });
}

// Rows of type RB and RI are perceptions and go to their own totals; the rest are amounts with a
// taxed or untaxed net. The amount is taken as it stands, with no quantity or time.
void Totalizacion::PasadaOtrosConceptos() {
  using namespace otros;
  grilla_ = a_.MSFlexGrid3;
  if (!grilla_ || p_.Salio()) return;
  // Read once per call: the same account for every row.
  cuentaRecargo_.clear();
  p_([this] {
    cuentaRecargo_ = Cfg("CtaRecargo");
    if (Trim(cuentaRecargo_).empty()) cuentaRecargo_ = kCuentaRecargo;
  });
  long filas = 0;
  p_([this, &filas] { filas = grilla_->Rows(); });
  for (fila_ = 1; fila_ < filas && !p_.Salio(); ++fila_) {
    w_.lIvaFila = Money();
    w_.lNetoFila = Money();
    // Comes before the test for a blank code, so a surcharge row without a code still counts. It
    // only notes the surcharge: a row with a code goes on to be totalled below as well.
    p_([this] {
      if (IgualSinCaso(Trim(Celda(Cuenta)), cuentaRecargo_)) w_.lRecargoTarjeta += U().TextoAMoneda(Celda(Importe));
    });
    vacia_ = false;
    p_([this] { vacia_ = Trim(Celda(Codigo)).empty(); });
    if (vacia_) continue;
    tipo_.clear();
    p_([this] { tipo_ = Trim(Celda(Tipo)); });
    // Perceptions leave the row here, before the partial and net totals. The document total adds
    // lPercepcionIB and lPercepcionIVA by themselves, so falling through would count them twice.
    if (IgualSinCaso(tipo_, "RB")) {
      p_([this] { w_.lPercepcionIB += U().TextoAMoneda(Celda(Importe)); });
      continue;
    }
    if (IgualSinCaso(tipo_, "RI")) {
      p_([this] { w_.lPercepcionIVA += U().TextoAMoneda(Celda(Importe)); });
      continue;
    }
    importe_ = Money();
    exento_ = false;
    p_([this] { importe_ = U().TextoAMoneda(Celda(Importe)); });
    p_([this] { w_.lOtrosSinIVA += importe_; });
    p_([this] { w_.lParcial += importe_; });
    p_([this] { exento_ = a_.ExIvaOtros || Trim(Celda(Exento)) == "-1"; });
    if (exento_) {
      p_([this] { w_.lNetoNoGravado += importe_; });
      p_([this] { w_.lNetoNOGravadoOtrosC += importe_; });
    } else {
      w_.lNetoFila = importe_;
      p_([this] { w_.lNetoGravado += importe_; });
      // This grid has no rate column; the 0 leaves the choice of rate to ImporteIVA.
      p_([this] { w_.lIvaFila = Money::FromDouble(m_.ImporteIVA(importe_, 0)); });
      p_([this] { w_.lImporteIVA += w_.lIvaFila; });
      p_([this] { w_.lImporteIVARec += m_.ImporteIVAREC(importe_, Money()); });
      p_([this] { w_.lImporteIvaOtrosC += w_.lIvaFila; });
      p_([this] { w_.lNetoGravadoOtrosC += importe_; });
      p_([this] { m_.mImporteIVAOtros += w_.lIvaFila; });
    }
    // Filed under the rate it was taxed at, the general one.
    p_([this] {
      // A row exempt by its own mark never reaches Archivar, because its VAT is still the zero set
      // at the top of the loop.
      if (!a_.ExIvaOtros && w_.lIvaFila != Money()) {
        w_.lAlicFila = static_cast<float>(m_.gAlicIVA);
        Archivar();
      }
    });
  }
}

// Copies the working totals to the engine's members with the configured decimals, without touching
// the dialog.
void Totalizacion::ResultadosSoloTotales() {
  constexpr int c = decimales::Configurados;
  p_([this] {
    const TotalesDeTrabajo& w = w_;
    // The parts are added first and rounded once: at two decimals, 10.004 + 10.004 gives 20.01,
    // where rounding each part would give 20.00. lParcial is left out because its amounts are
    // already in the net totals.
    m_.mTotal = RedondeoFmt(w.lImporteIVA + w.lImporteIVARec + w.lNetoGravado + w.lNetoNoGravado + w.lPercepcionIB +
                               w.lPercepcionIVA + w.lImpuestoInterno + w.lImpuestoITC,
                           c);
  });
  p_([this] { m_.mServiciosSinIVA = RedondeoFmt(w_.lServiciosSinIVA, c); });
  p_([this] { m_.mRepuestosSinIVA = RedondeoFmt(w_.lRepuestosSinIVA, c); });
  p_([this] { m_.mOtrosSinIVA = RedondeoFmt(w_.lOtrosSinIVA, c); });
  // Only the rate of slot 1 is published here, as text.
  p_([this] { m_.mAlicIVA = FmtMoneda(Variant(w_.lAlic1).ToText(), c, false); });
  p_([this] { m_.mTotalDebitos = m_.mTotal; });
}

// The total has to be computed first, since the amount to collect is a copy of mTotal. Ejecutar
// then goes on to the dialog.
void Totalizacion::ResultadosTarjeta() {
  ResultadosSoloTotales();
  p_([this] { m_.mTotalCobrarComanda = m_.mTotal; });
}

void clsTotales::Totalizar(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3,
                           const std::string& CondivaCliente, const std::string& letra, bool ExIvaServicios,
                           bool ExIvaArticulos, bool ExIvaOtros, bool MuestraFormTotales, const std::string& Proveedor,
                           const std::string& CondicionCpra, bool SoloTotalizar, const std::string& IDPercIB,
                           const std::string& IdPercIVA, bool& Totalmanual, const std::string& TcCtrol,
                           const std::string& Sucursal, bool TotalizaTarjeta) {
  // The working object lives for this call alone, so its totals start afresh each time. It keeps a
  // pointer to Totalmanual, which is valid because the caller's variable outlives it.
  Totalizacion t(*this, {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, letra, ExIvaServicios, ExIvaArticulos,
                         ExIvaOtros, MuestraFormTotales, Proveedor, CondicionCpra, SoloTotalizar, IDPercIB, IdPercIVA,
                         &Totalmanual, TcCtrol, Sucursal, TotalizaTarjeta});
  t.Ejecutar();
}

void clsTotales::Totalizar(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3,
                           const std::string& CondivaCliente, const std::string& letra, bool ExIvaServicios,
                           bool ExIvaArticulos, bool ExIvaOtros, bool MuestraFormTotales, const std::string& Proveedor,
                           const std::string& CondicionCpra, bool SoloTotalizar, const std::string& IDPercIB,
                           const std::string& IdPercIVA) {
  // For callers that don't need the manual-total flag: a local takes its place and is dropped on
  // return.
  bool Totalmanual = false;
  Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros,
            MuestraFormTotales, Proveedor, CondicionCpra, SoloTotalizar, IDPercIB, IdPercIVA, Totalmanual);
}

// Runs a whole totalization in SoloTotalizar mode and returns mTotal. It is not a pure query: the
// engine's totals from an earlier call are overwritten.
Money clsTotales::ObtieneImporte(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3,
                                 const std::string& CondivaCliente, const std::string& letra,
                                 const std::string& IDPercIB, const std::string& IdPercIVA, bool ExIvaServicios,
                                 bool ExIvaArticulos, bool ExIvaOtros) {
  bool Totalmanual = false;
  Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros,
            false, "NOENVIADO", "", true, IDPercIB, IdPercIVA, Totalmanual, "", "", false);
  return mTotal;
}

}  // namespace kes
