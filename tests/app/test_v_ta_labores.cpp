// The built service-task program on a fresh demo database, offscreen: it starts from its
// parameter line, records its entry in Control_Acceso, and the end of the session (SIGTERM)
// closes it through its exit routine, which records the exit.
#include "tests/app/base_programa.h"

namespace kes::test {
namespace {

TEST(ProgramaLabores, StartsOnTheDemoDatabaseAndRecordsItsEntryAndExit) {
  CarpetaPrograma p;
  pid_t pid = 0;
  int estado = 0;
  ASSERT_NO_FATAL_FAILURE(p.Arrancar(KES_V_TA_LABORES, "V_TA_LABORES", "", pid, estado));
  p.TerminarConSenal(pid, estado);
  std::vector<FilaAcceso> filas = FilasAcceso(p.base);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_FALSE(filas[0].egreso_nulo) << "the exit routine did not record the exit";
  EXPECT_FALSE(filas[0].egreso.empty());
}

}  // namespace
}  // namespace kes::test
