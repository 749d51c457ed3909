// The connection dialog as built: every control's rectangle, captions, Tag and visibility
// against the design kept in tests/data/disenos.
#include <gtest/gtest.h>

#include "data/frm_acceso.h"
#include "tests/support/diseno.h"

namespace kes::test {
namespace {

TEST(DisenoAcceso, TheConnectionDialogKeepsItsDesign) {
  formularios::frmAcceso f;
  CompararDiseno(f, "data");
}

}  // namespace
}  // namespace kes::test
