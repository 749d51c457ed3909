// The master-tables form's load of a record into the controls, and its save and delete.
#include "tables/frm_tablas.h"

namespace kes {

// Loading a record is not built yet: the controls keep what they show.
void frmTablas::AsignarDatos() {}

// Saving and deleting are not built yet: nothing is written, and the caller is told so.
void frmTablas::ActualizarDatos() { Error = true; }

}  // namespace kes
