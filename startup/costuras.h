#pragma once
// Entry points that start-up and exit call in pieces still being built in their own folders
// (the configuration table, the server date, the shared lookup object, the report class
// and the remaining shared components). Each piece installs its function
// here when it lands; until then an empty slot is passed over (a read gives the value of a
// missing key). Tests install their own.
#include <functional>
#include <string>

#include "common/fecha.h"
#include "common/variant.h"

namespace kes::costuras {

// Configuration table of the main and of the statistics database: the value of a key
// (" " when it has no row) and its auxiliary value; the write of a key.
using LeerCfg = std::function<std::string(const std::string& Clave, std::string& ValorAux)>;
using GrabarCfg = std::function<void(const std::string& Clave, const Variant& Valor, const std::string& ValorAux,
                                     bool PoliticaNegocio, const std::string& Grupo, bool TrimValor)>;
extern LeerCfg Cfg;
extern LeerCfg CfgKS;
extern GrabarCfg GrabaCfgKS;

// The server's date and time.
extern std::function<Fecha()> FechaServidor;

// Shared lookup object gClsCons3: connection string, use of the definition file, its path.
extern std::function<void(const std::string& ConnString, bool UsarMascaras, const std::string& RutaMascaras)>
    PreparaClsCons3;

// Report class gReporteador: the folder of the report files.
extern std::function<void(const std::string& Ruta)> RutaReportes;

// Releases of shared objects that live in other pieces.
extern std::function<void()> LiberarAyudaControles;
extern std::function<void()> LiberarExportaPlanilla;
extern std::function<void()> LiberarReporteador;

// Empties every slot (tests).
void Vaciar();

}  // namespace kes::costuras
