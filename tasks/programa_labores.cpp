#include "tasks/programa_labores.h"

#include "lookup/instalar.h"

namespace kes {

void InstalarComponentesLabores() {
  // The shared lookup object gets the main connection and its definition file from start-up,
  // and the exit releases it; the GUI components are released through their default seams.
  InstalarConsultas();
}

}  // namespace kes
