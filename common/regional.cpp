#include "common/regional.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace kes {

Regional& ConfigRegional() {
  static Regional r;
  return r;
}

void FijarRegionalArgentina() { ConfigRegional() = Regional{}; }

void CargarRegionalDelSistema() {
  const char* nombre = std::setlocale(LC_ALL, "");
  std::string n = nombre ? nombre : "C";
  Regional r;
  if (n != "C" && n != "POSIX") {
    if (const std::lconv* lc = std::localeconv()) {
      if (lc->mon_decimal_point && *lc->mon_decimal_point) r.decimal = *lc->mon_decimal_point;
      else if (lc->decimal_point && *lc->decimal_point) r.decimal = *lc->decimal_point;
      if (lc->mon_thousands_sep && *lc->mon_thousands_sep) r.miles = *lc->mon_thousands_sep;
      else r.miles = r.decimal == ',' ? '.' : ',';
      if (lc->frac_digits >= 0 && lc->frac_digits <= 4) r.digitosMoneda = lc->frac_digits;
      if (lc->currency_symbol && *lc->currency_symbol) r.simboloMoneda = lc->currency_symbol;
    }
  }
  // Numbers in C++ streams and printf stay in the "C" locale.
  std::setlocale(LC_ALL, "C");
  ConfigRegional() = r;
}

}  // namespace kes
