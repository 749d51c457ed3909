// Resolving the picture folder and finding a group's picture in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/programa.h"
#include "tables/rt_img_thumbs.h"
#include "tests/support/testsupport.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;
using Rt_ImgThumbs::BuscarArchivoImagen;
using Rt_ImgThumbs::RutaCompleta;

class ImgThumbs : public ::testing::Test {
 protected:
  CarpetaTemporal carpeta;
  std::string raiz = carpeta.Ruta().string() + "/";
  ImgThumbs() { programa::SetCarpeta(carpeta.Ruta().string()); }
  ~ImgThumbs() override { programa::SetCarpeta(""); }
  void Crear(const std::string& relativo) {
    fs::create_directories((carpeta.Ruta() / relativo).parent_path());
    std::ofstream(carpeta.Ruta() / relativo) << "x";
  }
};

TEST_F(ImgThumbs, RutaCompletaByItsFourRules) {
  struct Caso {
    std::string ruta, esperada;
  };
  const Caso casos[] = {
      {"", ""},
      {"ab", ""},
      {"a.b", "{p}a.b"},                                  // a relative file under the program folder
      {".ab", "{p}.ab/"},                                 // a point at the first character: a folder
      {"Imagenes\\ImagenesWeb\\", "{p}Imagenes/ImagenesWeb/"},  // a folder gets its separator
      {"Imagenes\\ImagenesWeb", "{p}Imagenes/ImagenesWeb/"},
      {"fotos\\rubro_1.JPG", "{p}fotos/rubro_1.JPG"},     // the case as built
      {"/srv/fotos", "/srv/fotos/"},                      // absolute folders and files stay
      {"/srv/fotos/a.png", "/srv/fotos/a.png"},
      {"\\\\srv\\fotos\\", "//srv/fotos/"},
      {"C:\\fotos", "C:/fotos/"},
  };
  for (const Caso& c : casos) {
    std::string esperada = c.esperada;
    if (esperada.starts_with("{p}")) esperada = raiz + esperada.substr(3);
    EXPECT_EQ(RutaCompleta(c.ruta), esperada) << c.ruta;
  }
}

TEST_F(ImgThumbs, BuscarArchivoImagenTakesTheFirstExtensionInItsOrder) {
  const std::string carpetaImagenes = "Imagenes\\ImagenesWeb\\";
  EXPECT_EQ(BuscarArchivoImagen("rubro_1", carpetaImagenes), "");
  Crear("Imagenes/ImagenesWeb/rubro_1.png");
  EXPECT_EQ(BuscarArchivoImagen(" rubro_1 ", carpetaImagenes), raiz + "Imagenes/ImagenesWeb/rubro_1.png");
  Crear("Imagenes/ImagenesWeb/rubro_1.gif");
  Crear("Imagenes/ImagenesWeb/rubro_1.jpeg");
  EXPECT_EQ(BuscarArchivoImagen("rubro_1", carpetaImagenes), raiz + "Imagenes/ImagenesWeb/rubro_1.jpeg");
  Crear("Imagenes/ImagenesWeb/rubro_1.jpg");
  EXPECT_EQ(BuscarArchivoImagen("rubro_1", carpetaImagenes), raiz + "Imagenes/ImagenesWeb/rubro_1.jpg");
  // Names keep their case: an upper-case extension is another file.
  Crear("Imagenes/ImagenesWeb/rubro_2.PNG");
  EXPECT_EQ(BuscarArchivoImagen("rubro_2", carpetaImagenes), "");
  // A folder named like a picture is none.
  fs::create_directories(carpeta.Ruta() / "Imagenes/ImagenesWeb/rubro_3.bmp");
  EXPECT_EQ(BuscarArchivoImagen("rubro_3", carpetaImagenes), "");
}

}  // namespace
}  // namespace kes::test
