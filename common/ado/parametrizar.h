// Literal values of a data statement taken out as numbered parameters (?1, ?2 ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kes::ado {

// The values of a data statement taken out as parameters, so that statements differing only in
// their values share one prepared form. Taken are strings and plain decimal numbers (exact as
// the engine reads them: integers, or at most 15 digits with a point) that follow a comparison
// or an assignment once a WHERE or SET of the outer statement has been seen; the result columns
// keep their names and the statement means what it did.
struct ValorTomado {
  enum { Texto, Entero, Real } tipo;
  std::string texto;
  long long entero = 0;
  double real = 0;
};
struct Parametrizada {
  std::string texto;
  std::vector<ValorTomado> valores;
};

// Nothing when the statement has no value to take, already has parameters of its own, is no
// data statement, or cannot be read to its end.
std::optional<Parametrizada> Parametrizar(const std::string& sql);

}  // namespace kes::ado
