#pragma once
// Unit equivalences of articles (table S_TA_EQUIV): an amount per an article's base unit
// converted into an amount per another of its units.
//
// A row (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) reads: an amount per IDUNIDAD
// divided by Coeficiente is the amount per IDUNIDAD_EQUIV; the other way it is multiplied.
#include <string>

#include "common/money.h"

namespace kes::Stock {

// The article's base unit, trimmed; "" for an unknown article. Errors reach the caller.
std::string ObtieneUnidadArticulo(const std::string& IdArticulo);

// Finds the equivalence between the article's base unit and IdUnidad: the direct row (base
// unit to IdUnidad) gives Operador "/", else the reverse row gives "*". UnidadBase, when
// empty, is read from the article and written back. A blank base unit sets SinUnidad and
// gives False. Failures go to the data-access error dialog (4 retries the step, 5 goes on,
// any other answer returns what was found so far).
bool IdArticuloTieneEquivalencias(const std::string& IdArticulo, const std::string& IdUnidad, std::string& Operador,
                                  std::string& UnidadBase, double& Coeficiente, bool& SinUnidad);

// The amount with the equivalence applied ("*" multiplies, "/" divides, in double precision,
// rounded half to even); a zero amount or coefficient leaves it unchanged, any other
// operator gives 0. Error 6 when the result does not fit in money.
Money AplicaEquivalencia(Money Importe, const std::string& Operador, double Coeficiente);

}  // namespace kes::Stock
