/*
 * Holds the single shared sales form, built on first request, and passes each surcharge it
 * receives to an optional callback.
 */
#include "pricing/frm_mv_ventas.h"

#include <utility>

namespace kes {

namespace {
FrmMvVentas* g_frm_mv_ventas = nullptr;
}  // namespace

FrmMvVentas::FrmMvVentas() : Formulario("FrmMvVentas") {
  Caption("Ventas");
  Move(0, 0, 9600, 6600);
  MSFlexGrid1.Move(120, 120, 9240, 3000);
  MSFlexGrid3.Move(120, 3240, 9240, 2700);
}

void FrmMvVentas::AgregoRegargo(Money cualquierimporte) {
  if (AlAgregarRecargo) AlAgregarRecargo(cualquierimporte);
}

void FrmMvVentas::AnulacionCompleta(const std::string&, const std::string&, const std::string&, const std::string&) {}

FrmMvVentas& gFrmMvVentas() {
  if (!g_frm_mv_ventas) g_frm_mv_ventas = new FrmMvVentas();
  return *g_frm_mv_ventas;
}

// The pointer is cleared before the form is destroyed, so the next request builds a new one; with
// no form, deleting null does nothing.
void LiberarFrmMvVentas() { delete std::exchange(g_frm_mv_ventas, nullptr); }

}  // namespace kes
