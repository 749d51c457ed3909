/*
 * Swaps the engine's dialog maker for one that builds a new FrmMvVentasTotales on each call.
 */
#include "totals/instalar_totales.h"

#include <memory>

#include "totals/frm_mv_ventas_totales.h"

namespace kes::totales {

FabricaFrmMvVentasTotales InstalarDialogoTotales() {
  return InstalarFabricaTotales(
      []() -> std::unique_ptr<kes::FrmMvVentasTotales> { return std::make_unique<FrmMvVentasTotales>(); });
}

}  // namespace kes::totales
