// The master-tables form's save and delete.
#include "tables/frm_tablas.h"

namespace kes {

// Saving and deleting are not built yet: nothing is written, and the caller is told so.
void frmTablas::ActualizarDatos() { Error = true; }

}  // namespace kes
