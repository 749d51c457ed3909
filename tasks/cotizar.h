#pragma once
// Costing of a plastic-bag quotation: the current row of a record set open on V_MV_COTIZAR.
#include <array>
#include <memory>
#include <string>

#include "common/ado/ado.h"
#include "common/money.h"

namespace kes {

class clsTotales;

struct CostoCotizacion {
  Money Costo;
  Money Precio1;  // the first sale price
};

// The columns of the row that Totaliza_Cotizar writes.
inline constexpr std::array<const char*, 8> kColumnasCostoCotizacion{
    "Cot_CostoExtrusion", "cot_costootros1", "cot_costootros2", "cot_costoimp",
    "cot_costoimpresion", "cot_CostoOtros5", "cot_CostoOtros6", "cot_CostoOtros7"};

// Prices the quotation's ten components at cost (the engine in `totales` is made on first use
// and kept by the caller), writes the per-unit component costs and the printing cost into the
// row (the caller stores it) and returns the cost and the first sale price. A blank
// pMonedaOriginal becomes "1". When a value cannot be converted the row's pending changes are
// cancelled and the error reaches the caller.
CostoCotizacion Totaliza_Cotizar(ado::Recordset& Rs, std::string& pMonedaOriginal,
                                 std::unique_ptr<clsTotales>& totales);

}  // namespace kes
