// The master-tables form's pickers: the registered connections offered as destination
// companies of a depot.
#include "data/bases_txt.h"
#include "data/tratamiento_errores.h"
#include "tables/frm_tablas.h"

namespace kes {

void frmTablas::CargarBases() {
  CmbEmpresas.Clear();
  if (!PuedeAbrirArchivo(RutaBases)) return;
  CmbEmpresas.AddItem("");
  for (const BaseRegistrada& b : LeerBases(RutaBases)) CmbEmpresas.AddItem(b.Nombre);
}

}  // namespace kes
