#include "tasks/programa_labores.h"

#include <string>

#include "common/ui/ayuda_controles.h"
#include "common/ui/exporta_planilla.h"
#include "lookup/lib_clscons3.h"
#include "startup/costuras.h"

namespace kes {

void InstalarComponentesLabores() {
  // The shared lookup object gets the main connection and its definition file from start-up.
  costuras::PreparaClsCons3 = [](const std::string& cadena, bool usar, const std::string& ruta) {
    Lib_ClsCons3& c = gClsCons3();
    c.gConnString = cadena;
    c.gUsarMascarasConsultas = usar;
    c.gRutaMascaraConsultas = ruta;
  };
  costuras::LiberarAyudaControles = &ui::LiberarAyudaControles;
  costuras::LiberarExportaPlanilla = &ui::LiberarExportaPlanilla;
}

}  // namespace kes
