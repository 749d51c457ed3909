#pragma once
// Entry points that start-up and exit call in pieces that live above start-up (the shared
// lookup object, installed by the program's main) or in the GUI layer (the report class and
// the remaining shared components). An empty slot is passed over.
#include <functional>
#include <string>

namespace kes::costuras {

// Shared lookup object gClsCons3: connection string, use of the definition file, its path.
extern std::function<void(const std::string& ConnString, bool UsarMascaras, const std::string& RutaMascaras)>
    PreparaClsCons3;

// Report class gReporteador: the folder of the report files (set from the start).
extern std::function<void(const std::string& Ruta)> RutaReportes;

// Releases of shared objects that live in other pieces. The GUI layer's three are set from
// the start; the lookup's is set by InstalarConsultas (lookup/instalar.h).
extern std::function<void()> LiberarAyudaControles;
extern std::function<void()> LiberarExportaPlanilla;
extern std::function<void()> LiberarReporteador;
extern std::function<void()> LiberarConsultas;

// Puts every slot back to its starting state (tests).
void Vaciar();

}  // namespace kes::costuras
