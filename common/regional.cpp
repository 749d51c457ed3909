#include "common/regional.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace kes {
namespace {
// A separator the conversions can use: one ASCII character. Others (the no-break spaces
// some locales group with) are several bytes in UTF-8.
bool SeparadorSimple(const char* s) { return s && s[0] && !s[1] && static_cast<unsigned char>(s[0]) < 0x80; }
}  // namespace

Regional& ConfigRegional() {
  static Regional r;
  return r;
}

void FijarRegionalArgentina() { ConfigRegional() = Regional{}; }

void CargarRegionalDelSistema() {
  Regional r;
  // Monetary settings decide; "C", "C.UTF-8" and "POSIX" carry none of their own.
  const char* todo = std::setlocale(LC_ALL, "");
  const char* mon = todo ? std::setlocale(LC_MONETARY, nullptr) : nullptr;
  std::string n = mon ? mon : "C";
  if (n != "C" && n.rfind("C.", 0) != 0 && n != "POSIX") {
    if (const std::lconv* lc = std::localeconv()) {
      if (SeparadorSimple(lc->mon_decimal_point)) r.decimal = *lc->mon_decimal_point;
      else if (SeparadorSimple(lc->decimal_point)) r.decimal = *lc->decimal_point;
      if (SeparadorSimple(lc->mon_thousands_sep) && *lc->mon_thousands_sep != r.decimal) r.miles = *lc->mon_thousands_sep;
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
