// The built master-tables program on a fresh demo database, offscreen: it starts from its
// parameter line and records its entry; the end of the session (SIGTERM) closes its form,
// which ends the program at once, leaving the entry without an exit time.
#include "tests/app/base_programa.h"

namespace kes::test {
namespace {

TEST(ProgramaCatalogos, StartsOnItsTableAndEndsWithoutAnExitTime) {
  CarpetaPrograma p;
  p.Preparar();
  pid_t pid = p.Lanzar(KES_V_TA_CATALOGOS, LineaDemo("V_TA_RUBROS"));
  ASSERT_NE(pid, 0);
  int estado = 0;
  ASSERT_TRUE(p.EsperarIngreso(pid, estado));
  std::vector<FilaAcceso> filas = FilasAcceso(p.base);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].usuario, "ADMIN");
  EXPECT_EQ(filas[0].formulario, "V_TA_CATALOGOS");
  EXPECT_FALSE(filas[0].ingreso.empty());

  p.TerminarConSenal(pid, estado);

  filas = FilasAcceso(p.base);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_TRUE(filas[0].egreso_nulo) << filas[0].egreso;
}

}  // namespace
}  // namespace kes::test
