#pragma once
// The totals dialog in the totals engine's factory: a program that drives the dialog calls
// InstalarDialogoTotales once in its main, after InstalarPrograma; other programs keep the
// engine's placeholder.
#include "pricing/frm_mv_ventas_totales.h"

namespace kes::totales {

// The engine makes this dialog from now on; returns the maker it replaces.
FabricaFrmMvVentasTotales InstalarDialogoTotales();

}  // namespace kes::totales
