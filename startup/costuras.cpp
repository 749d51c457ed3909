/*
 * Holds the replaceable calls by which start-up and exit reach the GUI components and the lookup.
 * Four slots begin with GUI functions, while the two of the lookup begin empty until they are
 * installed.
 */
#include "startup/costuras.h"

#include "common/ui/ayuda_controles.h"
#include "common/ui/exporta_planilla.h"
#include "common/ui/reporteador.h"

namespace kes::costuras {
namespace {
// Fetches gReporteador only when called, so setting the slot at program load does not touch the
// object.
void RutaDelReporteador(const std::string& Ruta) { ui::gReporteador().RutaReportes(Ruta); }
}  // namespace

std::function<void(const std::string&, bool, const std::string&)> PreparaClsCons3;
std::function<void(const std::string&)> RutaReportes = &RutaDelReporteador;
std::function<void()> LiberarAyudaControles = &ui::LiberarAyudaControles;
std::function<void()> LiberarExportaPlanilla = &ui::LiberarExportaPlanilla;
std::function<void()> LiberarReporteador = &ui::LiberarReporteador;
std::function<void()> LiberarConsultas;

// Repeats the starting values above; a changed default has to be changed in both places.
void Vaciar() {
  PreparaClsCons3 = {};
  RutaReportes = &RutaDelReporteador;
  LiberarAyudaControles = &ui::LiberarAyudaControles;
  LiberarExportaPlanilla = &ui::LiberarExportaPlanilla;
  LiberarReporteador = &ui::LiberarReporteador;
  LiberarConsultas = {};
}

}  // namespace kes::costuras
