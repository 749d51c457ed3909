/*
 * Checks how a value is looked up in an INI file by section and key, and when the caller's default
 * is returned instead. The fixture writes raw bytes into a temporary folder and reads them through
 * the shared reader, so encoding and line endings are under the test's control.
 */
#include "common/lector_ini.h"

#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

namespace kes {
namespace {

class LectorIniTest : public ::testing::Test {
 protected:
  void Grabar(const std::string& bytes, const std::string& nombre = "MQ100KX.INI") {
    std::ofstream(carpeta.Archivo(nombre), std::ios::binary) << bytes;
  }
  std::string Leer(std::string_view seccion, std::string_view clave, std::string_view defecto = "def") {
    // The bare file name is found in the temporary folder, where Grabar puts it; a full path works
    // as well, as the last test shows.
    return gLectorIni().LeeValorIni("MQ100KX.INI", seccion, clave, defecto);
  }
  test::CarpetaTemporal carpeta;
};

TEST_F(LectorIniTest, SeccionConBarraSinDistinguirMayusculas) {
  Grabar(
      "; connection\r\n"
      "[PC01|JUANBaseDeDatos]\r\n"
      "Servidor = srv01\r\n"
      "DbName=Empresa\r\n"
      "[JOS\xC9_EMPRESAStyles]\r\n"
      "Styles=2\r\n");
  EXPECT_EQ(Leer("pc01|juanbasededatos", "SERVIDOR"), "srv01");
  EXPECT_EQ(Leer("PC01|JUANBASEDEDATOS", "dbname"), "Empresa");
  // The file holds É as the byte C9 and the query has a UTF-8 é, so matching needs decoding and
  // case folding beyond ASCII.
  EXPECT_EQ(Leer("josé_empresaStyles", "styles"), "2");
  EXPECT_EQ(Leer("PC01|JUANBaseDeDatos", "Styles"), "def") << "a key of another section";
  // The start of a section name is not enough; the part after the bar must match too.
  EXPECT_EQ(Leer("PC01", "Servidor"), "def");
}

TEST_F(LectorIniTest, ValoresPorDefectoYFormas) {
  Grabar(
      "Suelta=1\n"
      "[PC|YO]\n"
      "  Vacia =\n"
      "Comillas=\" con blancos \"\n"
      "; FlatToolbars=9\n"
      "SinIgual\n"
      "FlatToolbars=0\n"
      "FlatToolbars=5\n"
      "Igual=a=b\n"
      "[pc|yo]\n"
      "Otra=x\n");
  EXPECT_EQ(Leer("PC|YO", "Vacia"), "") << "an empty value is not the default";
  EXPECT_EQ(Leer("PC|YO", "Comillas"), " con blancos ");
  // The commented line comes before both real keys, so reading it by mistake would give 9, and
  // letting the last key win would give 5.
  EXPECT_EQ(Leer("PC|YO", "FlatToolbars"), "0") << "the first key wins";
  // Only the first equals sign separates key from value.
  EXPECT_EQ(Leer("PC|YO", "Igual"), "a=b");
  EXPECT_EQ(Leer("PC|YO", "Otra"), "def") << "only the first section of a name counts";
  EXPECT_EQ(Leer("PC|YO", "SinIgual"), "def");
  // Keys above the first section header cannot be reached, not even with an empty section name.
  EXPECT_EQ(Leer("", "Suelta"), "def");
  EXPECT_EQ(gLectorIni().LeeValorIni("NOESTA.INI", "PC|YO", "Vacia", "1"), "1");
}

TEST_F(LectorIniTest, RutaCompletaYWin1252) {
  Grabar("[S]\r\nClave=a\xF1o\r\n", "otro.ini");
  EXPECT_EQ(gLectorIni().LeeValorIni(carpeta.Archivo("otro.ini"), "s", "clave", ""), "año");
  EXPECT_EQ(&gLectorIni(), &gLectorIni());
}

}  // namespace
}  // namespace kes
