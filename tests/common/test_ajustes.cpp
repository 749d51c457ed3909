// Installation settings read from the owner-only kes.ini of the configuration folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ajustes.h"
#include "common/programa.h"
#include "common/registro.h"
#include "tests/support/testsupport.h"

using namespace kes;

namespace {

// Members are built in declaration order, so log exists before the sink that appends to it is
// installed. The destructor body restores the previous sink while log is still alive, because the
// installed lambda holds this.
struct Ajustes : ::testing::Test {
  test::CarpetaTemporal carpeta;
  std::vector<std::string> log;
  DestinoRegistro previo = SetDestinoRegistro([this](const std::string& l) { log.push_back(l); });
  ~Ajustes() override { SetDestinoRegistro(previo); }

  // The temporary stream is flushed and closed at the end of its statement, before chmod runs.
  // Setting the mode explicitly makes it independent of the umask and of an earlier call.
  void Escribir(const std::string& texto, mode_t modo) {
    std::filesystem::create_directories(programa::CarpetaConfiguracion());
    std::ofstream(ArchivoAjustes()) << texto;
    ::chmod(ArchivoAjustes().c_str(), modo);
  }
};

TEST_F(Ajustes, ValuesComeFromTheFileAndDefaultsFillTheGaps) {
  EXPECT_EQ(ArchivoAjustes(), (std::filesystem::path(programa::CarpetaConfiguracion()) / "kes.ini").string());
  EXPECT_EQ(Ajuste("Conexiones", "UsuarioRegistro", "defecto"), "defecto");  // no file
  // Blanks around the equals sign, the trailing blank and the CR are dropped, giving kesreg;
  // quotes go, but the blank between them stays.
  Escribir("[Conexiones]\r\nUsuarioRegistro = kesreg \r\nClaveRegistro=\"a b\"\r\n[Otra]\r\nClave=1\r\n", 0600);
  EXPECT_EQ(Ajuste("conexiones", "usuarioregistro", "x"), "kesreg");
  EXPECT_EQ(Ajuste("Conexiones", "ClaveRegistro"), "a b");
  EXPECT_EQ(Ajuste("Conexiones", "Falta", "def"), "def");
  EXPECT_EQ(Ajuste("NoHay", "Clave", "def"), "def");
  EXPECT_TRUE(log.empty());
}

// Not read, and said once in the start-up's notice rather than at every read.
TEST_F(Ajustes, AFileOpenToOtherUsersIsNotReadAndTheNoticeSaysWhy) {
  EXPECT_EQ(AvisoAjustes(), "");  // no file
  // 0602 gives other users write access without read access, and that is enough to refuse the
  // file. A failure prints the mode in decimal, so 0640 shows as 416.
  for (mode_t modo : {0644, 0640, 0602}) {
    Escribir("[Conexiones]\nClaveRegistro=secreta\n", modo);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Ajuste("Conexiones", "ClaveRegistro", "def"), "def") << modo;
    const std::string aviso = AvisoAjustes();
    EXPECT_NE(aviso.find(ArchivoAjustes()), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("chmod 600"), std::string::npos) << aviso;
    EXPECT_EQ(aviso.find("secreta"), std::string::npos);
  }
  EXPECT_TRUE(log.empty());
  Escribir("[Conexiones]\nClaveRegistro=secreta\n", 0600);
  EXPECT_EQ(AvisoAjustes(), "");
  // Tightening the mode takes effect within the same process, so the earlier refusals do not
  // stick.
  EXPECT_EQ(Ajuste("Conexiones", "ClaveRegistro", "def"), "secreta");
}

TEST_F(Ajustes, TheShippedInstallationFileGivesTheDefaultUserAndNoSecrets) {
  Escribir(test::LeerBytes(test::CarpetaFuentes() / "db" / "kes.ini"), 0600);
  EXPECT_EQ(Ajuste("BaseDeDatos", "Usuario", "?"), "Kestrel");
  // The default "?" tells a missing key from an empty one: getting "" proves that the key is
  // present with no value. The first pair fixes the element type for the braced ones after it.
  for (auto [seccion, clave] : {std::pair{"BaseDeDatos", "UserPassWord"}, {"Estadisticas", "Clave"},
                                {"EstadisticasRemotas", "Clave"}, {"Conexiones", "ClaveRegistro"}})
    EXPECT_EQ(Ajuste(seccion, clave, "?"), "") << seccion << " " << clave;
  EXPECT_TRUE(log.empty());
}

}  // namespace
