// The built service-task program on a fresh demo database, offscreen: it starts from its
// parameter line, records its entry in Control_Acceso, and the end of the session (SIGTERM)
// closes it through its exit routine, which records the exit.
#include "tests/app/base_programa.h"

namespace kes::test {
namespace {

TEST(ProgramaLabores, StartsOnTheDemoDatabaseAndRecordsItsEntryAndExit) {
  CarpetaPrograma p;
  p.Preparar();
  // Started as the suite's menu starts it: the login on the parameter line.
  pid_t pid = p.Lanzar(KES_V_TA_LABORES, LineaDemo(""));
  ASSERT_NE(pid, 0);
  int estado = 0;
  ASSERT_TRUE(p.EsperarIngreso(pid, estado));
  std::vector<FilaAcceso> filas = FilasAcceso(p.base);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].usuario, "ADMIN");
  EXPECT_EQ(filas[0].formulario, "V_TA_LABORES");
  EXPECT_FALSE(filas[0].ingreso.empty());
  EXPECT_TRUE(filas[0].egreso_nulo);

  p.TerminarConSenal(pid, estado);

  filas = FilasAcceso(p.base);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_FALSE(filas[0].egreso_nulo) << "the exit routine did not record the exit";
  EXPECT_FALSE(filas[0].egreso.empty());
}

}  // namespace
}  // namespace kes::test
