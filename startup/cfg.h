#pragma once
// The configuration table of the main and of the statistics database: one row per key
// (GRUPO, CLAVE in capitals, VALOR, VALORAUX, POLITICANEGOCIO), and the VAT-rate check.
#include <string>

#include "common/variant.h"

namespace kes {

// The VALOR of the key on the main connection (" " when the key has no row, "1" for a blank
// or missing THEME); ValorAux receives its VALORAUX. With the main connection closed: "" and
// ValorAux untouched. A failure shows the general error dialog and gives "".
std::string Cfg(const std::string& Clave, std::string& ValorAux);
std::string Cfg(const std::string& Clave);
// The same on the statistics connection.
std::string CfgKS(const std::string& Clave, std::string& ValorAux);
std::string CfgKS(const std::string& Clave);

// Inserts or updates the row of the key (stored trimmed and in capitals) on the main
// connection. An empty ValorAux keeps the stored one. False when the row could not be
// written; the failure is logged.
bool GrabaCfg(const std::string& Clave, const Variant& Valor, const std::string& ValorAux = "",
              bool PoliticaNegocio = false, const std::string& Grupo = "DATOS", bool TrimValor = true);
// The same on the statistics connection.
bool GrabaCfgKS(const std::string& Clave, const Variant& Valor, const std::string& ValorAux = "",
                bool PoliticaNegocio = false, const std::string& Grupo = "DATOS", bool TrimValor = true);

// True when the rate equals, to four decimals, one of the configured rates PIVA, PIVAREC,
// PIVADIF, PIVADIF1 and PIVADIF2 (read in this order, up to the first equal one).
bool EsAlicuotaIVA(float Alicuota);

}  // namespace kes
