// The perceptions of a sale recomputed from the perception table after the general discount
// changed its net, and the document total after them.
#include <string>

#include "common/ado/ado.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "pricing/tabla_percepcion.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {

void FrmMvVentasTotales::RecalculaPercepcion(bool ForzarRecalcular) {
  const UtilesComunes& u = gUtilesComunes();
  if (ImporteCampo("PorcentDescuento") == Money() && !ForzarRecalcular) return;
  if (pEsProveedores) return;
  if (pPercepcionIVA == Money() && pPercepcionIBrutos == Money()) return;

  // The perception base: the net taxed amount and the internal taxes, as shown.
  const auto base = [&] { return ImporteCampo("NetoGravado") + ImporteCampo("ImpuestoInt") + ImporteCampo("ITC"); };

  if (!Trim(pIdPercepIVA).empty()) {
    ado::Recordset rs;
    Money importe, minimo;
    if (LeerPercepcion(pIdPercepIVA, rs)) {
      const double porcentaje = PorcentajePercepcion(rs);
      if (porcentaje > 0) {
        minimo = MinimoPercepcion(rs);
        importe = Money::FromDouble(base().ToDouble() * porcentaje / 100);
      }
    }
    if (Abs(ImporteCampo("NetoGravado")) <= Abs(minimo)) importe = Money();
    pPercepcionIVA = importe;
    TextoCampo("PercepIVA", TextoPlano(pPercepcionIVA));
    gDbDll().CierraRecordset(rs);
  }

  if (!Trim(pIdPercepIB).empty()) {
    ado::Recordset rs;
    Money importe;
    if (LeerPercepcion(pIdPercepIB, rs)) {
      const Money tasa =
          !gPorcPercepcionIIBB.empty() ? u.TextoAMoneda(gPorcPercepcionIIBB) : Money::FromDouble(PorcentajePercepcion(rs));
      if (tasa > Money()) {
        const Money minimo = MinimoPercepcion(rs);
        importe = Money::FromDouble(ProductoMoneda(base(), tasa).ToDouble() / 100);
        // The minimum as stored: a negative one never cuts the perception.
        if (Abs(ImporteCampo("NetoGravado")) <= minimo) importe = Money();
      }
    }
    gDbDll().CierraRecordset(rs);
    pPercepcionIBrutos = u.TextoAMoneda(TextoFmt(importe));
    TextoCampo("PercepIb", TextoPlano(pPercepcionIBrutos));
  }

  pTotal = SumaCampos();
  const std::string total = TextoFmt(pTotal);
  TextoCampo("TOTAL", total);
  // The payments tab follows the new total, as after a recalculation of the totals.
  TxtTot_Debitos->Text(total);
}

}  // namespace kes::totales
