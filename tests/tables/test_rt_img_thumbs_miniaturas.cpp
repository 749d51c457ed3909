// Storing an item-group picture and its five thumbnails, with pictures made here and the
// thumbnails read back from their BMP files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/mensajes.h"
#include "common/programa.h"
#include "tables/rt_img_thumbs.h"
#include "tests/support/imagen.h"
#include "tests/support/testsupport.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;
using Rt_ImgThumbs::AjustarProporcion;
using Rt_ImgThumbs::GenerarMiniaturas;
using Rt_ImgThumbs::ReducirProporcional;
using Tamano = std::pair<int, int>;

// Exercises the storing of a group's picture under a temporary program folder, together with the
// size arithmetic behind the thumbnails. The fixture points the program at that folder and records
// message boxes. Most tests draw a source outside the picture folder, run the generation through
// Generar, and look at the disk through Miniatura, Leidas or Nodo. Tests of a failure queue an
// answer before the call and then check the one box shown, while successful runs expect none.
constexpr const char* kCarpeta = "Imagenes\\ImagenesWeb\\";

// The assertion ends only this helper, so a test goes on after a failed drawing, though it is
// marked as failed.
void Dibujar(const fs::path& ruta, int w, int h) { ASSERT_TRUE(DibujarDosColores(ruta, w, h)) << ruta; }

// Gives 0 when the file cannot be read, so a caller must rule out 0 before taking two equal
// results as proof of the same file.
ino_t Nodo(const fs::path& ruta) {
  struct stat st {};
  return stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
}

class Miniaturas : public ::testing::Test {
 protected:
  // Declared before the picture path, whose initializer uses it.
  CarpetaTemporal carpeta;
  GuionMensajes guion;
  fs::path imagenes = carpeta.Ruta() / "Imagenes" / "ImagenesWeb";
  // The picture folder's parent exists, the folder itself not yet.
  Miniaturas() {
    programa::SetCarpeta(carpeta.Ruta().string());
    // Makes just the parent, so each test also goes through the creation of the picture folder
    // unless it makes that folder itself.
    fs::create_directories(imagenes.parent_path());
  }
  // The program folder is global state and would otherwise still name the deleted temporary folder
  // in later tests.
  ~Miniaturas() override { programa::SetCarpeta(""); }

  fs::path Miniatura(int t, const std::string& nombre = "rubro_4") {
    // The name goes in untrimmed, because thumbnails keep blanks that the stored picture's name
    // loses.
    return imagenes / ("thumbs" + std::to_string(t)) / (nombre + ".bmp");
  }
  // The five thumbnails' sizes as read back, checking each is a BMP file.
  std::vector<Tamano> Leidas(const std::string& nombre = "rubro_4") {
    std::vector<Tamano> r;
    for (int t = 0; t < Rt_ImgThumbs::kMiniaturas; ++t) {
      // The reader gives format and size without the pixels being loaded. A missing file fails the
      // format check and yields an invalid size, so the size comparison fails too.
      QImageReader lector(QString::fromStdString(Miniatura(t, nombre).string()));
      EXPECT_EQ(lector.format(), "bmp") << t;
      const QSize s = lector.size();
      r.emplace_back(s.width(), s.height());
    }
    return r;
  }
  bool Generar(const fs::path& origen, const std::string& nombre = "rubro_4") {
    std::string destino;
    // Index 0 adds no suffix, so a .png source is stored as rubro_4.png. The stored name that
    // comes back is dropped here.
    return GenerarMiniaturas(kCarpeta, origen.string(), nombre, 0, destino);
  }
};

TEST(AjustarProporcion, ReducesTheSideTooLargeKeepingTheRatioAndNeverEnlarges) {
  struct Caso {
    float ancho, alto, maxAncho, maxAlto, nuevoAncho, nuevoAlto;
  };
  // The third row needs both steps: 110 x 120 drops to 22 x 24 by height, but 22 still exceeds 20,
  // so the height becomes 24 * 20 / 22 = 240 / 11, about 21.82.
  const Caso casos[] = {
      {400, 300, 20, 24, 20, 15},   // both too large, the width the larger: by width
      {300, 400, 20, 24, 18, 24},   // the width the smaller: by height
      {110, 120, 20, 24, 20, 240.0f / 11},  // by height to 22 x 24, then by width
      {50, 50, 60, 80, 50, 50},     // inside the box: unchanged
      {30, 10, 20, 24, 20, 10 * 20.0f / 30},  // only the width too large
      {10, 30, 20, 24, 8, 24},      // only the height too large
  };
  for (const Caso& c : casos) {
    // Starting at -1 shows that both results are written even when the size does not change.
    float w = -1, h = -1;
    AjustarProporcion(c.ancho, c.alto, c.maxAncho, c.maxAlto, w, h);
    EXPECT_NEAR(w, c.nuevoAncho, 1e-4) << c.ancho << "x" << c.alto;
    EXPECT_NEAR(h, c.nuevoAlto, 1e-4) << c.ancho << "x" << c.alto;
  }
}

TEST(ReducirProporcional, MovesTheOtherMeasureByTheSamePercentage) {
  float medida = 400, otra = 300;
  // The third argument is the amount taken off, not the target: 400 - 380 leaves 20, which is 5 %,
  // and 5 % of 300 is 15.
  ReducirProporcional(medida, otra, 380);
  EXPECT_FLOAT_EQ(medida, 20);
  EXPECT_FLOAT_EQ(otra, 15);
  // A measure not above 0 gives 0 as the other one.
  medida = 0, otra = 50;
  // A negative amount enlarges, so 0 becomes 10. No percentage can be taken of 0, hence the other
  // measure falls to 0 instead of being divided by it.
  ReducirProporcional(medida, otra, -10);
  EXPECT_FLOAT_EQ(medida, 10);
  EXPECT_FLOAT_EQ(otra, 0);
}

TEST_F(Miniaturas, EachSizeFitsItsBoxReadBackFromTheBmpFiles) {
  struct Caso {
    int ancho, alto;
    std::vector<Tamano> tamanos;
  };
  // The 500 x 500 row shows the width limits, and the 300 x 400 row the height limits 24, 120, 240
  // and 360. Rounding comes last: 400 x 250 at width 60 gives 37.5 and is stored as 38, while at
  // width 100 it gives 62.5 and is stored as 62.
  const std::vector<Caso> casos = {
      {400, 300, {{20, 15}, {60, 45}, {100, 75}, {200, 150}, {300, 225}}},
      {300, 400, {{18, 24}, {60, 80}, {90, 120}, {180, 240}, {270, 360}}},
      {50, 50, {{20, 20}, {50, 50}, {50, 50}, {50, 50}, {50, 50}}},
      {110, 120, {{20, 22}, {60, 65}, {100, 109}, {110, 120}, {110, 120}}},
      {500, 500, {{20, 20}, {60, 60}, {100, 100}, {200, 200}, {300, 300}}},  // a square: by its width
      {400, 250, {{20, 12}, {60, 38}, {100, 62}, {200, 125}, {300, 188}}},   // halves go to the even pixel
  };
  for (const Caso& c : casos) {
    const fs::path origen = carpeta.Ruta() / "elegidas" / (std::to_string(c.ancho) + "x" + std::to_string(c.alto) + ".png");
    Dibujar(origen, c.ancho, c.alto);
    // Each pass stores under the same name, so the files of the previous pass must be replaced for
    // the sizes to match.
    ASSERT_TRUE(Generar(origen)) << origen;
    EXPECT_EQ(Leidas(), c.tamanos) << origen;
  }
  // The thumbnails show the whole picture: its left half yellow, its right half blue.
  const QImage mayor(QString::fromStdString(Miniatura(4).string()));
  EXPECT_EQ(mayor.pixel(mayor.width() / 4, mayor.height() / 2), QColor(Qt::yellow).rgb());
  EXPECT_EQ(mayor.pixel(mayor.width() * 3 / 4, mayor.height() - 1), QColor(Qt::blue).rgb());
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Miniaturas, TheStoredNameTakesTheTrimmedNameTheIndexAndTheExtension) {
  const fs::path origen = carpeta.Ruta() / "elegidas" / "Foto.Perro.JPG";
  Dibujar(origen, 40, 30);
  std::string destino;
  ASSERT_TRUE(GenerarMiniaturas(kCarpeta, origen.string(), " rubro_4 ", 2, destino));
  // The result keeps the folder as it was passed, backslashes included. Only the last extension
  // counts, in lower case, and index 2 becomes the suffix _2.
  EXPECT_EQ(destino, std::string(kCarpeta) + "rubro_4_2.jpg");
  EXPECT_TRUE(fs::is_regular_file(imagenes / "rubro_4_2.jpg"));
  // The thumbnails keep the name as given.
  EXPECT_TRUE(fs::is_regular_file(Miniatura(0, " rubro_4 ")));
}

TEST_F(Miniaturas, TheStoredPictureItselfIsNotCopiedAndItsThumbnailsAreWrittenAgain) {
  Dibujar(carpeta.Ruta() / "elegidas" / "a.jpg", 400, 300);
  ASSERT_TRUE(Generar(carpeta.Ruta() / "elegidas" / "a.jpg"));
  const fs::path guardada = imagenes / "rubro_4.jpg";
  const ino_t nodo = Nodo(guardada);
  // Without this stop, a missing file would give 0 here and 0 again later, and the comparison
  // would pass.
  ASSERT_NE(nodo, 0u);
  // Named by its full path (in another case), or as the stored name is written.
  std::string mayusculas = guardada.string();
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 can be.
  for (char& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // On a case-sensitive file system the upper-case path opens nothing, so success depends on the
  // paths being compared without regard to case. The second spelling adds a relative path,
  // backslashes and a trailing blank.
  for (const std::string& origen : {mayusculas, std::string(kCarpeta) + "rubro_4.jpg "}) {
    // Removing the old thumbnails proves that the ones read below come from this call.
    for (int t = 0; t < Rt_ImgThumbs::kMiniaturas; ++t) fs::remove(Miniatura(t));
    std::string destino;
    ASSERT_TRUE(GenerarMiniaturas(kCarpeta, origen, "rubro_4", 0, destino)) << origen;
    EXPECT_EQ(Nodo(guardada), nodo) << origen;  // a copy would be a new file renamed over it
    EXPECT_EQ(Leidas()[4], Tamano(300, 225)) << origen;
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Miniaturas, TheStoredPictureReplacesTheGroupsFilesUnderTheOtherExtensions) {
  // rubro_40.jpg shares the prefix but belongs to another group, so the clean-up has to match the
  // whole base name.
  for (const char* otro : {"rubro_4.jpg", "rubro_4.jpeg", "rubro_4.gif", "rubro_4.png", "rubro_40.jpg"})
    Dibujar(imagenes / otro, 400, 300);
  Dibujar(carpeta.Ruta() / "elegidas" / "nueva.bmp", 300, 400);
  ASSERT_TRUE(Generar(carpeta.Ruta() / "elegidas" / "nueva.bmp"));
  std::vector<std::string> quedan;
  // The thumbnail folders lie in the same directory and are left out by the regular-file test.
  for (const auto& e : fs::directory_iterator(imagenes))
    if (e.is_regular_file()) quedan.push_back(e.path().filename().string());
  // Directory iteration has no defined order.
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<std::string>{"rubro_4.bmp", "rubro_40.jpg"}));
  // The lookup goes by extension order, so a leftover file under another extension could be found
  // in place of the new picture.
  EXPECT_EQ(Rt_ImgThumbs::BuscarArchivoImagen("rubro_4", kCarpeta), (imagenes / "rubro_4.bmp").string());
}

TEST_F(Miniaturas, AMissingPictureFolderIsMadeWithItsThumbnailFoldersWhenItsParentExists) {
  ASSERT_FALSE(fs::exists(imagenes));
  Dibujar(carpeta.Ruta() / "elegidas" / "a.png", 40, 30);
  ASSERT_TRUE(Generar(carpeta.Ruta() / "elegidas" / "a.png"));
  for (int t = 0; t < Rt_ImgThumbs::kMiniaturas; ++t) EXPECT_TRUE(fs::is_regular_file(Miniatura(t))) << t;
  EXPECT_TRUE(fs::is_regular_file(imagenes / "rubro_4.png"));
}

TEST_F(Miniaturas, AMissingParentIsReportedAndNothingIsMade) {
  // Works because the folder is still empty; remove does not delete a folder with contents.
  fs::remove(imagenes.parent_path());
  Dibujar(carpeta.Ruta() / "elegidas" / "a.png", 40, 30);
  guion.Responder(vb::OK);
  EXPECT_FALSE(Generar(carpeta.Ruta() / "elegidas" / "a.png"));
  ASSERT_EQ(guion.Cajas().size(), 1u);
  // rfind with position 0 tests for a prefix, so the text after the path is left unchecked.
  EXPECT_EQ(guion.Ultima().prompt.rfind("No se pudo crear la carpeta " + imagenes.string() + "/", 0), 0u)
      << guion.Ultima().prompt;
  EXPECT_FALSE(fs::exists(carpeta.Ruta() / "Imagenes"));
}

TEST_F(Miniaturas, AFileThatIsNoPictureIsReportedAndLeavesNoPictureNorThumbnail) {
  fs::create_directories(carpeta.Ruta() / "elegidas");
  const fs::path origen = carpeta.Ruta() / "elegidas" / "texto.jpg";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // call.
  std::ofstream(origen) << "no es una imagen";
  guion.Responder(vb::OK);
  EXPECT_FALSE(Generar(origen));
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().prompt.rfind("No se pudo cargar la imagen " + origen.string(), 0), 0u);
  EXPECT_EQ(guion.Ultima().estilo, vb::OKOnly);
  // A file rejected as a picture must not stay behind under the stored name, where the lookup
  // would find it.
  EXPECT_FALSE(fs::exists(imagenes / "rubro_4.jpg"));
  for (int t = 0; t < Rt_ImgThumbs::kMiniaturas; ++t) EXPECT_FALSE(fs::exists(Miniatura(t))) << t;
}

TEST_F(Miniaturas, AThumbnailThatCannotBeWrittenIsReportedWithItsFileAndSize) {
  Dibujar(carpeta.Ruta() / "elegidas" / "a.png", 400, 300);
  fs::create_directories(Miniatura(2));  // a folder where the thumbnail goes
  guion.Responder(vb::OK);
  EXPECT_FALSE(Generar(carpeta.Ruta() / "elegidas" / "a.png"));
  ASSERT_EQ(guion.Cajas().size(), 1u);
  // 400 x 300 fitted to the third size is 100 x 75. The single box also shows that one failure is
  // not followed by further messages.
  EXPECT_EQ(guion.Ultima().prompt.rfind("No se pudo grabar la miniatura " + Miniatura(2).string() + " (100 x 75)", 0),
            0u)
      << guion.Ultima().prompt;
}

TEST_F(Miniaturas, AFailedCopyIsReportedWithTheSourceAndTheStoredName) {
  Dibujar(carpeta.Ruta() / "elegidas" / "a.png", 40, 30);
  fs::create_directories(imagenes / "rubro_4.png");  // a folder where the picture goes
  guion.Responder(vb::OK);
  EXPECT_FALSE(Generar(carpeta.Ruta() / "elegidas" / "a.png"));
  ASSERT_EQ(guion.Cajas().size(), 1u);
  // The source appears by its full path, the target as the caller wrote the folder.
  EXPECT_EQ(guion.Ultima().prompt, "No se pudo cargar la imagen " + (carpeta.Ruta() / "elegidas" / "a.png").string() +
                                       "\r\nen " + kCarpeta + "rubro_4.png");
  EXPECT_EQ(guion.Ultima().titulo, "");
  // The copy comes before the thumbnails, so its failure leaves none.
  EXPECT_FALSE(fs::exists(Miniatura(0)));
}

TEST_F(Miniaturas, BitmapAPictureGivesNoneForAnEmptyBitmap) {
  EXPECT_FALSE(Rt_ImgThumbs::BitmapAPicture(ui::MapaBits()).has_value());
  Dibujar(carpeta.Ruta() / "a.png", 4, 3);
  const auto pic = Rt_ImgThumbs::BitmapAPicture(ui::MapaBits::Cargar((carpeta.Ruta() / "a.png").string()));
  ASSERT_TRUE(pic.has_value());
  EXPECT_FALSE(pic->Vacia());
}

TEST_F(Miniaturas, NamesThatWouldLeaveTheFolderAreTold) {
  for (const char* bueno : {"rubro_", "rubro_4", "rubro_ 4 b", "rubro_4.5"}) EXPECT_TRUE(Rt_ImgThumbs::NombreDentroDeCarpeta(bueno)) << bueno;
  // Separators, a colon and two points in a row are refused; the single point of rubro_4.5 is
  // accepted above.
  for (const char* malo : {"rubro_../x", "rubro_..", "rubro_a/b", "rubro_a\\b", "rubro_C:x"})
    EXPECT_FALSE(Rt_ImgThumbs::NombreDentroDeCarpeta(malo)) << malo;
}

}  // namespace
}  // namespace kes::test
