// The built master-tables program on a fresh demo database, offscreen: it starts from its
// parameter line and records its entry; the end of the session (SIGTERM) closes its form,
// which ends the program at once, leaving the entry without an exit time.
#include "tests/app/base_programa.h"

namespace kes::test {
namespace {

TEST(ProgramaCatalogos, StartsOnItsTableAndEndsWithoutAnExitTime) {
  CarpetaPrograma p;
  pid_t pid = 0;
  int estado = 0;
  ASSERT_NO_FATAL_FAILURE(p.Arrancar(KES_V_TA_CATALOGOS, "V_TA_CATALOGOS", "V_TA_RUBROS", pid, estado));
  p.TerminarConSenal(pid, estado);
  std::vector<FilaAcceso> filas = FilasAcceso(p.base);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_TRUE(filas[0].egreso_nulo) << filas[0].egreso;
}

}  // namespace
}  // namespace kes::test
