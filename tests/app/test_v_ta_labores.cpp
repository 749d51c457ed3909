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

// Without a display the program says so in Spanish, naming itself, and ends with status 2,
// also when DISPLAY names an X display that does not answer (Qt would abort).
TEST(ProgramaLabores, WithoutADisplayItSaysSoAndEndsWithStatusTwo) {
  CarpetaTemporal carpeta;
  const fs::path salida = carpeta.Ruta() / "salida.txt";
  struct Caso {
    const char* display;
    const char* motivo;
  } casos[] = {{"", "DISPLAY y WAYLAND_DISPLAY están vacías"}, {":93", "no responde la pantalla DISPLAY=:93"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.display);
    ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X93"));
    fs::remove(salida);
    pid_t pid = Iniciar({KES_V_TA_LABORES, "x"},
                        {{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", ""}, {"DISPLAY", c.display},
                         {"KES_CARPETA", carpeta.Ruta().string()}, {"HOME", carpeta.Ruta().string()}},
                        carpeta.Ruta(), salida);
    ASSERT_NE(pid, 0);
    int estado = 0;
    ASSERT_TRUE(Terminado(pid, estado));
    const std::string texto = LeerBytes(salida);
    ASSERT_TRUE(WIFEXITED(estado)) << "ended by signal " << (WIFSIGNALED(estado) ? WTERMSIG(estado) : 0) << "\n"
                                   << texto;
    EXPECT_EQ(WEXITSTATUS(estado), 2) << texto;
    EXPECT_NE(texto.find(std::string("Labores necesita una pantalla: ") + c.motivo), std::string::npos) << texto;
    EXPECT_NE(texto.find(std::string("xvfb-run -a ") + KES_V_TA_LABORES), std::string::npos) << texto;
    EXPECT_EQ(texto.find("<programa>"), std::string::npos) << texto;
  }
}
}  // namespace kes::test
