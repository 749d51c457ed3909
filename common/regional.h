#pragma once
// The workstation's regional settings used by conversions and formatting.
#include <string>

namespace kes {

struct Regional {
  char decimal = ',';
  char miles = '.';
  int digitosMoneda = 2;
  std::string simboloMoneda = "$";
};

// Current settings (es_AR defaults until loaded from the system locale).
Regional& ConfigRegional();
// Reads the separators and currency digits from the locale named in the environment
// (LC_ALL, LC_MONETARY/LC_NUMERIC, LANG); unknown, "C", "C.UTF-8" and "POSIX" keep the es_AR
// defaults. A separator that is not one ASCII character gives way to "." or ",".
void CargarRegionalDelSistema();
// Pins the es_AR settings (tests).
void FijarRegionalArgentina();

}  // namespace kes
