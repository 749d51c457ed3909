/*
 * Checks both ends of the program's life around the lookup object. In the first test start-up
 * fills the shared instance with its connection string and definition settings, and the exit drops
 * it, so the next access starts from empty values. The second test runs small bodies through
 * EjecutarPrograma and follows an escaped error to the message box, the log and the exit status.
 */
#include "lookup/instalar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/mensajes.h"
#include "common/programa.h"
#include "data/tratamiento_errores.h"
#include "startup/control_acceso.h"
#include "startup/costuras.h"
#include "tests/lookup/base_consultas.h"

namespace kes::test {
namespace {

class Instalar : public BaseConsultas {
 protected:
  ~Instalar() override { costuras::Vaciar(); }
};

TEST_F(Instalar, StartUpHandsTheConnectionToTheLookupAndTheExitReleasesIt) {
  Demo();
  InstalarConsultas();
  costuras::PreparaClsCons3("Provider=kes;Data Source=x", true, "/tmp/consultas.kst");
  EXPECT_EQ(gClsCons3().gConnString, "Provider=kes;Data Source=x");
  EXPECT_TRUE(gClsCons3().gUsarMascarasConsultas);
  EXPECT_EQ(gClsCons3().gRutaMascaraConsultas, "/tmp/consultas.kst");
  FinalizarAplicacion();
  // The next use builds a fresh instance.
  EXPECT_EQ(gClsCons3().gConnString, "");
  EXPECT_EQ(gClsCons3().gRutaMascaraConsultas, "");
}

TEST_F(Instalar, AFailureThatReachesMainIsShownLoggedAndGivesStatusOne) {
  const char* t = std::getenv("TEMP");
  // Copies the text because setenv may invalidate the pointer that getenv returned.
  const std::string temp_previo = t ? t : "";
  setenv("TEMP", carpeta.Ruta().c_str(), 1);
  guion.Responder(vb::OK);
  // The lambda names int as its return type because a body that only throws would be deduced as
  // void.
  EXPECT_EQ(EjecutarPrograma([]() -> int { throw Error(53, "No se encuentra el archivo"); }), 1);
  EXPECT_NE(guion.Ultima().prompt.find("(53) No se encuentra el archivo"), std::string::npos);
  std::ifstream log(RutaKSERRGeneral());
  std::stringstream texto;
  texto << log.rdbuf();
  EXPECT_NE(texto.str().find("Rutina: - main"), std::string::npos);
  if (temp_previo.empty()) unsetenv("TEMP");
  else setenv("TEMP", temp_previo.c_str(), 1);

  EXPECT_EQ(EjecutarPrograma([] { return 0; }), 0);
  // A hook that does nothing keeps Terminar(3) from ending the test process, and the 3 still comes
  // back as the status.
  auto previo = programa::SetHookTerminar([](int) {});
  EXPECT_EQ(EjecutarPrograma([]() -> int { programa::Terminar(3); }), 3);
  programa::SetHookTerminar(previo);
}

}  // namespace
}  // namespace kes::test
