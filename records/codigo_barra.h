#pragma once
// In-store bar codes of weighed and priced products: the minus in front of a scanned code, and
// the layout (gMascaraCodigoBarra) that cuts the article code and its amount, weight or
// quantity out of a 12- or 13-digit code.
#include <string>

#include "common/money.h"

namespace kes {

// Removes a leading minus from a candidate code and, when a layout is configured, leaves the
// article-code part in Codigo and sets Cantidad and Importe from the rest. Returns the sign:
// -1 when a minus was removed, else +1. Letters where a layout reads digits raise error 13.
int DecodificaCodigoBarra(std::string& Codigo, double& Cantidad, Money& Importe);

// The divisor of amounts and quantities: 10 to the power of gDecimalesCodigoBarra (its
// leading digits); 1 when that is no number from 0 to 4.
long DivisorCodigoBarra();

// True when gMascaraCodigoBarra names the given layout (letter case ignored).
bool EsMascaraCodigoBarra(const std::string& forma);

}  // namespace kes
