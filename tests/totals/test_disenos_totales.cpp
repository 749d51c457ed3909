// The totals dialog as built: every control's rectangle, captions, Tag, DataField, state and
// looks against the design kept in tests/totals/disenos.
#include <gtest/gtest.h>

#include "tests/support/diseno.h"
#include "tests/totals/base_totales.h"
#include "totals/frm_mv_ventas_totales.h"

namespace kes::test {
namespace {

class DisenosTotales : public BaseTotales {};

TEST_F(DisenosTotales, TheTotalsDialogKeepsItsDesign) {
  totales::FrmMvVentasTotales f;
  CompararDiseno(f, "totals");
  EXPECT_FALSE(f.Loaded());
}

}  // namespace
}  // namespace kes::test
