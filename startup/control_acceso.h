#pragma once
// The access log Control_Acceso (one row per run, with its entry and exit times) and the
// program's exit procedure.
#include <string>

namespace kes {

// How a running program is logged: its log name, whether its menu task is looked up, and
// whether a row is written at all.
struct NombreControlAcceso {
  std::string Formulario;
  bool BuscaTarea = true;
  bool Registra = true;
};
NombreControlAcceso NombreParaControlAcceso(const std::string& programa);

// Writes this run's row (Proceso empty: the program's own name) and keeps its ID in
// gIdControlAcceso, taken from the insert's identity on the main connection. Sets
// gUsuarioLogeado to the connected database user. Failing steps are skipped.
void RegistrarControlAcceso(const std::string& Proceso = "");

// Writes the exit time into this run's row, when it has none yet.
void RegistraEgreso();

// The shared objects released in this order: the INI reader, the utility component, the
// progress notice, the control assistance, every data-access instance (the main one last), the
// system information, the spreadsheet viewer, the report class, the lookup.
void LiberarComponentes();

// RegistraEgreso, then LiberarComponentes.
void FinalizarAplicacion();

}  // namespace kes
