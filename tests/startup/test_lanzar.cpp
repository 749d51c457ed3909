/*
 * Starts real child processes through MenuExes and checks what they received. CrearPrograma writes
 * a small shell script that stores its argument count and first argument in a file; Registrado
 * waits for the child and reads that file back, so the comparison covers the actual command line.
 * The fixture supplies a temporary folder, a connection and scripted message boxes, and sets the
 * login globals that end up in the parameter line. Failed starts are followed through both the
 * default message box and a caller's error handler.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "common/linea_parametros.h"
#include "common/mensajes.h"
#include "startup/estado.h"
#include "startup/lanzar.h"
#include "tests/support/testsupport.h"

using namespace kes;
namespace fs = std::filesystem;

namespace {

// A program that records how many arguments it got and the first one.
void CrearPrograma(const fs::path& ruta, const fs::path& salida) {
  std::ofstream f(ruta);
  // The count comes first, then a line break, then the argument with no line break after it. One
  // argument "abc" is therefore recorded as "1\nabc", which is why the expected texts below begin
  // with "1\n".
  f << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << salida.string() << "'\n";
  // The script must be flushed and closed before it is run: Linux refuses to execute a file that
  // is still open for writing.
  f.close();
  fs::permissions(ruta, fs::perms::owner_all);
}

// Waits for the started program and returns what it recorded.
std::string Registrado(long pid, const fs::path& salida) {
  int st = 0;
  // Waiting for the child to end guarantees that its output file is complete before it is read,
  // and leaves no zombie process behind.
  EXPECT_EQ(waitpid(static_cast<pid_t>(pid), &st, 0), pid);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  return test::LeerBytes(salida);
}

struct Lanzar : ::testing::Test {
  test::CarpetaTemporal carpeta;
  // Built from carpeta, so it has to stay declared after it: members are initialised in
  // declaration order.
  fs::path salida = carpeta.Ruta() / "argv.txt";
  // The password contains an equals sign on purpose; a reader that split the pair at the last one
  // would lose part of it.
  ConexionLanzamiento cn{"SRV2", "EMPRESA", "ana", "s=cr3t"};
  GuionMensajes guion;
  void SetUp() override {
    gUsuarioLogeado = "ANA";
    gCaja = "2";
  }
  void TearDown() override {
    ReiniciarEstadoLogin();
    // An answer queued but not consumed means an expected message box did not appear, so it fails
    // the test.
    EXPECT_EQ(guion.Pendientes(), 0u);
  }
};

}  // namespace

TEST_F(Lanzar, StartsFromTheProgramFolderWithTheLineAsOneArgument) {
  CrearPrograma(carpeta.Ruta() / "V_MA_PARROQUIANOS", salida);
  std::string extra = "1";
  long pid = 0;
  MenuExes("SHELL:V_MA_PARROQUIANOS", extra, pid, cn);
  // This must stop the test before Registrado: waitpid with a pid of 0 would wait for any child in
  // the process group instead of this program.
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Registrado(pid, salida),
            "1\n ; @server=SRV2; @dbname=EMPRESA; @usuario=ana; @Password=s=cr3t; @ParametroAdicional=1; "
            "KES0@ ; @UsuarioLogeado = ANA; @Caja=2;");
  EXPECT_EQ(extra, "1");
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Lanzar, ProgramFormsAndExtraValues) {
  fs::path otra = carpeta.Ruta() / "otra";
  fs::create_directory(otra);
  CrearPrograma(carpeta.Ruta() / "V_TA_REPARTOCtas", salida);
  CrearPrograma(carpeta.Ruta() / "V_TA_CATALOGOS", salida);
  CrearPrograma(otra / "LISTADO", salida);
  // extra goes in and extraLuego is what the caller's variable must hold afterwards. "TABLA
  // V_TA_RUBROS X" comes back without its first word, as "V_TA_RUBROS X", while "0" is unchanged.
  // The rows also cover a name in another letter case, one without the SHELL: prefix and a full
  // path outside the program folder.
  struct Caso {
    std::string programa, extra, extraLuego, argumento;
  } casos[] = {
      {"shell:V_TA_REPARTOCtas @parametroadicional=COMPRAS;", "", "",
       "@parametroadicional=COMPRAS;" + LineaParametrosLanzamiento("SRV2", "EMPRESA", "ana", "s=cr3t", "", "ANA", "2")},
      {"SHELL:v_ta_catalogos", "TABLA V_TA_RUBROS X", "V_TA_RUBROS X",
       LineaParametrosLanzamiento("SRV2", "EMPRESA", "ana", "s=cr3t", "V_TA_RUBROS X", "ANA", "2")},
      {"V_TA_CATALOGOS", "", "", LineaParametrosLanzamiento("SRV2", "EMPRESA", "ana", "s=cr3t", "", "ANA", "2")},
      {"SHELL:" + (otra / "LISTADO").string(), "0", "0",
       LineaParametrosLanzamiento("SRV2", "EMPRESA", "ana", "s=cr3t", "0", "ANA", "2")},
  };
  for (auto& c : casos) {
    long pid = 0;
    MenuExes(c.programa, c.extra, pid, cn);
    ASSERT_GT(pid, 0) << c.programa;
    EXPECT_EQ(Registrado(pid, salida), "1\n" + c.argumento) << c.programa;
    EXPECT_EQ(c.extra, c.extraLuego);
    // Without this, a program that wrote nothing could pass on the record left by the previous
    // case.
    fs::remove(salida);
  }
  // The caller's own extra value is read ahead of the line's.
  long pid = 0;
  std::string extra;
  MenuExes("shell:V_TA_REPARTOCtas @parametroadicional=COMPRAS;", extra, pid, cn);
  std::string reg = Registrado(pid, salida);
  // Skips the two characters "1\n" so that the parser sees the argument alone.
  auto p = LeerLineaParametros(reg.substr(2));
  EXPECT_EQ(p.ParametroAdicional, "COMPRAS");
  EXPECT_EQ(p.Password, "s=cr3t");
  EXPECT_EQ(p.Caja, "2");
}

TEST_F(Lanzar, AMissingProgramIsReportedAndLeavesPidZero) {
  std::string extra;
  long pid = 0;
  guion.Responder(vb::OK);
  MenuExes("SHELL:NO_EXISTE", extra, pid, cn);
  EXPECT_EQ(pid, 0);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly + vb::Critical);
  EXPECT_EQ(guion.Ultima().titulo, "Atención");

  // The handler sees the failure without the password; any answer but 4 and 5 leaves quietly.
  std::vector<Error> vistos;
  MenuExes("SHELL:NO_EXISTE", extra, pid, cn, [&](const Error& e) {
    vistos.push_back(e);
    return vb::Cancel;
  });
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0].Number, err::FileNotFound);
  EXPECT_EQ(std::string(vistos[0].what()).find("s=cr3t"), std::string::npos);
  EXPECT_EQ(vistos[0].Description.find("s=cr3t"), std::string::npos);
  // Still the one box from the first call: a handler passed by the caller takes the place of the
  // default message.
  EXPECT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(pid, 0);
}

TEST_F(Lanzar, RetryStartsTheProgramOnceItExists) {
  std::string extra;
  long pid = 0;
  int llamadas = 0;
  // The program does not exist at the first attempt. The handler creates it and then asks for a
  // retry, so a single handler call shows that the second attempt worked.
  MenuExes("SHELL:TARDIO", extra, pid, cn, [&](const Error&) {
    ++llamadas;
    CrearPrograma(carpeta.Ruta() / "TARDIO", salida);
    return respuesta::Reintentar;
  });
  EXPECT_EQ(llamadas, 1);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(Registrado(pid, salida).substr(0, 2), "1\n");
  EXPECT_TRUE(guion.Cajas().empty());
}
