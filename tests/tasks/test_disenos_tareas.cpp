// The task form and the cost-change confirmation as built: every control's rectangle,
// captions, Tag and visibility against the designs kept in tests/tasks/disenos.
#include <gtest/gtest.h>

#include "tasks/frm_confirma_tareas.h"
#include "tasks/frm_v_ta_labores.h"
#include "tests/support/diseno.h"

namespace kes::test {
namespace {

TEST(DisenosTareas, TheTaskFormAndItsConfirmationKeepTheirDesigns) {
  frmV_TA_Labores labores;
  CompararDiseno(labores, "tasks");
  FrmConfirmaTareas confirma(labores);
  CompararDiseno(confirma, "tasks");
}

}  // namespace
}  // namespace kes::test
