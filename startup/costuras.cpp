#include "startup/costuras.h"

namespace kes::costuras {

std::function<void(const std::string&, bool, const std::string&)> PreparaClsCons3;
std::function<void(const std::string&)> RutaReportes;
std::function<void()> LiberarAyudaControles;
std::function<void()> LiberarExportaPlanilla;
std::function<void()> LiberarReporteador;

void Vaciar() {
  PreparaClsCons3 = {};
  RutaReportes = {};
  LiberarAyudaControles = {};
  LiberarExportaPlanilla = {};
  LiberarReporteador = {};
}

}  // namespace kes::costuras
