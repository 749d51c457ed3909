#pragma once
// The perception table V_Ta_Percepcion as the totals read it: one row per code, its rate and
// the net at or below which nothing is charged.
#include <string>

#include "common/ado/ado.h"
#include "common/money.h"

namespace kes {

// Opens the row of the code (trimmed, right-aligned to 4 characters) into rs, without locks;
// true when there is one.
bool LeerPercepcion(const std::string& codigo, ado::Recordset& rs);
// The row's rate in percent (Null as 0) and its MinimoNoImponible (Null as 0).
double PorcentajePercepcion(ado::Recordset& rs);
Money MinimoPercepcion(ado::Recordset& rs);

}  // namespace kes
