#include "startup/costuras.h"

namespace kes::costuras {

LeerCfg Cfg;
LeerCfg CfgKS;
GrabarCfg GrabaCfgKS;
std::function<Fecha()> FechaServidor;
std::function<void(const std::string&, bool, const std::string&)> PreparaClsCons3;
std::function<void(const std::string&)> RutaReportes;
std::function<void()> LiberarAyudaControles;
std::function<void()> LiberarExportaPlanilla;
std::function<void()> LiberarReporteador;

void Vaciar() {
  Cfg = {};
  CfgKS = {};
  GrabaCfgKS = {};
  FechaServidor = {};
  PreparaClsCons3 = {};
  RutaReportes = {};
  LiberarAyudaControles = {};
  LiberarExportaPlanilla = {};
  LiberarReporteador = {};
}

}  // namespace kes::costuras
