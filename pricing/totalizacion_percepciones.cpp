// Step 5 of Totalizar: the total before perceptions, the VAT and gross-income perceptions of
// a sale, and the back-calculation of net and VAT when prices are final and one rate is used.
#include <cstdio>

#include "common/ado/ado.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "pricing/cls_totales.h"
#include "pricing/tabla_percepcion.h"
#include "pricing/totalizacion.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "startup/formato.h"

namespace kes {

namespace {

// Format(texto, "0000"): a number with at least four digits; any other text as it is.
std::string Formato0000(const std::string& texto) {
  const std::string t = Trim(texto);
  if (t.empty() || !IsNumeric(Variant(t))) return texto;
  char buf[64];
  // Branches "3" and "0003" both give "0003", so the comparison in PercepcionIB does not depend on
  // how many zeros were stored.
  std::snprintf(buf, sizeof buf, "%04.0f", TextoANumero(t));
  return buf;
}

// The net and VAT of a final total T at one rate, and the whole net as the first slot's.
void Recalcular(TotalesDeTrabajo& w, Money T, double divisor, double alicuota) {
  // T holds net, VAT and perception, so the divisor must add up both rates. With T = 124, VAT 21
  // and perception 3 the divisor is 1.24, N is 100 and the VAT below comes out as 21.
  const Money N = Money::FromDouble(T.ToDouble() / divisor);
  w.lRepuestosSinIVA = N;
  w.lParcial = N;
  w.lNetoGravado = N;
  w.lImporteIVA = Money::FromDouble(N.ToDouble() * (alicuota / 100 + 1)) - N;
  w.lImporteIVA1 = w.lImporteIVA;
  w.lNetoGravado1 = w.lNetoGravado;
}

}  // namespace

// mTotal is set before the perceptions because both back-calculations start from it. PercepcionIVA
// runs first and may rewrite the net that PercepcionIB then reads, while mTotal is not added up
// again in between. With mEsProveedores the step ends after the total, before any rounding.
void Totalizacion::Percepciones() {
  if (p_.Salio()) return;
  TotalesDeTrabajo& w = w_;
  p_([&w] {
    // True when at least two of the three rates are above zero: 21, 10.5 and 0 give true, 21 alone
    // gives false. A single divisor cannot split a total between two rates, so true blocks the
    // back-calculation.
    w.lDosAlicuotas = (w.lAlic1 > 0 && w.lAlic2 > 0) || (w.lAlic3 > 0 && w.lAlic1 > 0) || (w.lAlic2 > 0 && w.lAlic3 > 0);
  });
  p_([this, &w] {
    m_.mTotal = w.lImporteIVA + w.lImporteIVARec + w.lNetoGravado + w.lNetoNoGravado + w.lImpuestoInterno +
                w.lImpuestoITC;
  });
  if (m_.mEsProveedores) return;
  if (!Trim(a_.IdPercIVA).empty()) PercepcionIVA();
  if (!Trim(a_.IDPercIB).empty()) PercepcionIB();
  p_([&w] { w.lPercepcionIB = RedondeoFmt(w.lPercepcionIB, decimales::Configurados); });
  p_([&w] { w.lPercepcionIVA = RedondeoFmt(w.lPercepcionIVA, decimales::Configurados); });
}

void Totalizacion::PercepcionIVA() {
  TotalesDeTrabajo& w = w_;
  const auto& cfg = m_.Configuracion();
  ado::Recordset rs;
  bool hay = false;
  double P = 0;
  p_([&] { hay = LeerPercepcion(a_.IdPercIVA, rs); });
  if (hay) {
    p_([&] { P = PorcentajePercepcion(rs); });
    if (P > 0) {
      p_([&] { w.lMinimoNoImponible = MinimoPercepcion(rs); });
      p_([&] {
        const Money base = w.lNetoGravado + w.lImpuestoInterno + w.lImpuestoITC - w.lRecargoTarjeta;
        w.lPercepcionIVA += Money::FromDouble(base.ToDouble() * P / 100);
      });
    }
  }
  bool aplica = false;
  // The comparison is strict and ignores signs: with a minimum of 1000, a net of 1000 loses the
  // perception and a net of -1500 keeps it.
  p_([&] { aplica = Abs(w.lNetoGravado) > Abs(w.lMinimoNoImponible); });
  if (!aplica) {
    w.lPercepcionIVA = Money();
  } else if (hay) {
    p_([&] { m_.mPorcentajeRetIVA = Money::FromDouble(P); });
    if (cfg.cfgPreciosFinales && !w.lDosAlicuotas) {
      const double g = m_.gAlicIVA;
      Money T;
      // The internal taxes bear the perception but no VAT, so they leave the total together with
      // their own perception. With a total of 134.30, taxes of 10, VAT 21 and perception 3, T is
      // 134.30 - 10.30 = 124, the net 100 and the perception 3.30; 100 + 21 + 10 + 3.30 gives the
      // total again.
      p_([&] { T = Money::FromDouble(m_.mTotal.ToDouble() - (w.lImpuestoInterno + w.lImpuestoITC).ToDouble() * (1 + P / 100)); });
      p_([&] { Recalcular(w, T, 1 + g / 100 + P / 100, g); });
      p_([&] {
        w.lPercepcionIVA = Money::FromDouble((w.lNetoGravado + w.lImpuestoInterno + w.lImpuestoITC).ToDouble() * P / 100);
      });
    }
  }
  p_([&] { gDbDll().CierraRecordset(rs); });
}

void Totalizacion::PercepcionIB() {
  TotalesDeTrabajo& w = w_;
  const auto& cfg = m_.Configuracion();
  ado::Recordset rs;
  bool hay = false;
  p_([&] { hay = LeerPercepcion(a_.IDPercIB, rs); });
  if (hay) {
    p_([&] {
      // A non-empty gPorcPercepcionIIBB replaces the percentage of the row, but only when the row
      // exists.
      w.lPorcIB = !gPorcPercepcionIIBB.empty() ? gUtilesComunes().TextoAMoneda(gPorcPercepcionIIBB) : Money::FromDouble(PorcentajePercepcion(rs));
    });
    if (w.lPorcIB > Money()) {
      p_([&] { w.lMinimoNoImponible = MinimoPercepcion(rs); });
      p_([&] {
        const Money base = w.lNetoGravado + w.lImpuestoInterno + w.lImpuestoITC - w.lRecargoTarjeta;
        w.lPercepcionIB += (base * w.lPorcIB) / 100.0;
      });
    }
  }
  // The minimum itself, not its absolute value.
  bool aplica = false;
  // A minimum of -50 therefore lets even a net of 0 pass, where the VAT test would ask for more
  // than 50.
  p_([&] { aplica = Abs(w.lNetoGravado) > w.lMinimoNoImponible; });
  if (!aplica) {
    w.lPercepcionIB = Money();
  } else if (hay) {
    p_([&] { m_.mPorcentajeRetIB = w.lPorcIB; });
    if ((cfg.cfgPreciosFinales || cfg.cfgPreciosFinalesPerc) && !w.lDosAlicuotas) {
      const double g = m_.gAlicIVA;
      const double porc = w.lPorcIB.ToDouble();
      bool otraSucursal = false;
      p_([&] { otraSucursal = Formato0000(a_.Sucursal) != Formato0000(Cfg("PuntoVentaRentas")); });
      Money T;
      // When the branch is PuntoVentaRentas and cfgPreciosFinalesPerc is on, neither case below
      // runs, and the net and the perception computed above stay as they are.
      if (otraSucursal) {
        // Here the internal taxes bear no perception and are taken off once: 134 - 10 = 124 gives,
        // at 21 and 3, a net of 100 and a perception of 3.
        p_([&] { T = m_.mTotal - (w.lImpuestoInterno + w.lImpuestoITC); });
        p_([&] { Recalcular(w, T, porc / 100 + 1 + g / 100, g); });
        p_([&] { w.lPercepcionIB = (w.lNetoGravado * w.lPorcIB) / 100.0; });
      } else if (!cfg.cfgPreciosFinalesPerc) {
        p_([&] {
          T = m_.mTotal - Money::FromDouble((porc / 100 + 1) * (w.lImpuestoInterno + w.lImpuestoITC).ToDouble());
        });
        p_([&] { Recalcular(w, T, porc / 100 + 1 + g / 100, g); });
        p_([&] { w.lPercepcionIB = ((w.lNetoGravado + w.lImpuestoInterno + w.lImpuestoITC) * w.lPorcIB) / 100.0; });
      }
    }
  }
  p_([&] { gDbDll().CierraRecordset(rs); });
}

}  // namespace kes
