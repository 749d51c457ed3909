// The master-tables form's field checks and lookups.
#include "tables/frm_tablas.h"

namespace kes {

// No field has a check of its own yet: nothing is refused, nothing is looked up or loaded.
void frmTablas::CampoValida(int index, ui::TextBox& Texto) {
  (void)index;
  (void)Texto;
}

// Without the field checks nothing counts as valid, so no save runs.
bool frmTablas::Datosvalidos() { return false; }

void frmTablas::Consultar() {}

}  // namespace kes
