#include "startup/costuras.h"

#include "common/ui/ayuda_controles.h"
#include "common/ui/exporta_planilla.h"

namespace kes::costuras {

std::function<void(const std::string&, bool, const std::string&)> PreparaClsCons3;
std::function<void(const std::string&)> RutaReportes;
std::function<void()> LiberarAyudaControles = &ui::LiberarAyudaControles;
std::function<void()> LiberarExportaPlanilla = &ui::LiberarExportaPlanilla;
std::function<void()> LiberarReporteador;
std::function<void()> LiberarConsultas;

void Vaciar() {
  PreparaClsCons3 = {};
  RutaReportes = {};
  LiberarAyudaControles = &ui::LiberarAyudaControles;
  LiberarExportaPlanilla = &ui::LiberarExportaPlanilla;
  LiberarReporteador = {};
  LiberarConsultas = {};
}

}  // namespace kes::costuras
