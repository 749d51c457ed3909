// The item group's picture on the master-tables form: adding it from the file dialog, the
// thumbnails made again, removing it, the codes refused, and the cleaned names.
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ui/dialogo_archivo.h"
#include "common/ui/vb.h"
#include "tests/support/imagen.h"
#include "tests/tables/base_tablas.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

// Works the picture buttons of the item-group record and checks the resulting files on disk and
// the form's picture box. A picture is stored as rubro_ plus the group's code, with its own
// extension, and five thumbnails in the folders thumbs0 to thumbs4. The file dialog is answered
// from dialogo.respuestas, which must be filled before the search button is clicked. Tests that
// start with a stored picture draw it before Preparar loads the group.
constexpr int kRubros = 21;

// Brings the two form methods into public reach so that tests can call them directly, without a
// button.
struct FormImagen : Formulario {
  using frmTablas::GrabaImagen;
  using frmTablas::NombreValido;
};

class ImagenRubro : public BaseTablas {
 protected:
  ui::GuionDialogoArchivo dialogo;
  fs::path imagenes = fs::path(carpeta.Ruta()) / "Imagenes" / "ImagenesWeb";
  fs::path elegidas = fs::path(carpeta.Ruta()) / "elegidas";
  // The picture folder's parent is there; the picture folder is made when missing.
  ImagenRubro() { fs::create_directories(imagenes.parent_path()); }

  // ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
  // calling test goes on.
  static void Dibujar(const fs::path& ruta, int w, int h) { ASSERT_TRUE(DibujarDosColores(ruta, w, h)) << ruta; }
  // Thumbnails are bitmaps whatever the format of the stored picture, so the extension is fixed.
  fs::path Miniatura(int t, const std::string& nombre) {
    return imagenes / ("thumbs" + std::to_string(t)) / (nombre + ".bmp");
  }
  static QSize Tamano(const fs::path& ruta) { return QImage(QString::fromStdString(ruta.string())).size(); }
  // Lists only the stored pictures: the thumbnail folders are not regular files and drop out.
  // Sorting is needed because the directory order is unspecified; a missing folder gives an empty
  // list.
  std::vector<std::string> Archivos() {
    std::vector<std::string> r;
    if (!fs::exists(imagenes)) return r;
    for (const auto& e : fs::directory_iterator(imagenes))
      if (e.is_regular_file()) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
  // The form on the item groups with group 3 loaded.
  void Preparar(FormImagen& f) {
    Abrir(f);
    f.Cargar(kRubros, "3");
  }
};

TEST_F(ImagenRubro, AgregarStoresTheChosenPictureAndShowsItsLargestThumbnail) {
  FormImagen f;
  Preparar(f);
  EXPECT_EQ(f.CmdBuscar.ToolTipText(), "Buscar");
  EXPECT_EQ(f.cmdQuitar.ToolTipText(), "Quitar");
  Dibujar(elegidas / "Lampara.PNG", 400, 300);
  dialogo.respuestas = {(elegidas / "Lampara.PNG").string()};
  ui::Clic(f.CmdBuscar);
  ASSERT_EQ(dialogo.vistos.size(), 1u);
  const ui::DialogoArchivo& d = dialogo.vistos[0];
  EXPECT_EQ(d.FiltroArchivos, "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
  EXPECT_EQ(d.TituloDialogo, "Buscar Archivos");
  EXPECT_EQ(d.IndiceFiltro, 1);
  EXPECT_TRUE(d.OpcionAbrir);
  // The extension is stored in lower case, PNG becoming png, and the chosen file's own name is not
  // kept.
  EXPECT_EQ(Archivos(), std::vector<std::string>{"rubro_3.png"});
  // The proportions are kept: 400 by 300 becomes 20 by 15 in the smallest size and 300 by 225 in
  // the largest.
  EXPECT_EQ(Tamano(Miniatura(0, "rubro_3")), QSize(20, 15));
  EXPECT_EQ(Tamano(Miniatura(4, "rubro_3")), QSize(300, 225));
  EXPECT_FALSE(f.Picture1.Picture().Vacia());
  EXPECT_EQ(f.Picture1.ToolTipText(), Miniatura(4, "rubro_3").string());
  EXPECT_TRUE(guion.Cajas().empty());
  // A cancelled dialog changes nothing.
  dialogo.respuestas = {std::nullopt};
  ui::Clic(f.CmdBuscar);
  EXPECT_EQ(Archivos(), std::vector<std::string>{"rubro_3.png"});
  EXPECT_TRUE(guion.Cajas().empty());
}

// PNG rather than JPEG pictures here: a large JPEG decoded in a sanitized build trips the leak
// checker's own thread scan at exit.
TEST_F(ImagenRubro, ABmpAddedBesideAPngIsTheOnlyPictureLeftAndItsThumbnailsComeFromIt) {
  Dibujar(imagenes / "rubro_3.png", 400, 300);
  FormImagen f;
  Preparar(f);
  // The new picture is upright while the old one is wide, so the thumbnail sizes tell which of the
  // two they came from.
  Dibujar(elegidas / "nueva.bmp", 300, 400);
  dialogo.respuestas = {(elegidas / "nueva.bmp").string()};
  ui::Clic(f.CmdBuscar);
  EXPECT_EQ(Archivos(), std::vector<std::string>{"rubro_3.bmp"});
  // Here the height sets the limit: 300 by 400 becomes 18 by 24 and 270 by 360. The old picture
  // would have given 20 by 15 and 300 by 225.
  for (int t : {0, 4}) EXPECT_EQ(Tamano(Miniatura(t, "rubro_3")), (t == 0 ? QSize(18, 24) : QSize(270, 360))) << t;
  // Made again from the stored picture, they stay the same.
  fs::remove(Miniatura(4, "rubro_3"));
  // Called with no dialog answer queued: the missing thumbnail has to come from the picture
  // already in the folder.
  f.GrabaImagen();
  EXPECT_EQ(Tamano(Miniatura(4, "rubro_3")), QSize(270, 360));
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ImagenRubro, ChoosingTheStoredPictureWritesOnlyItsThumbnailsAgain) {
  Dibujar(imagenes / "rubro_3.png", 400, 300);
  // Source and destination are the same file here, so an unchanged write time shows that the
  // picture was not copied over itself.
  const auto antes = fs::last_write_time(imagenes / "rubro_3.png");
  FormImagen f;
  Preparar(f);
  dialogo.respuestas = {(imagenes / "rubro_3.png").string()};
  ui::Clic(f.CmdBuscar);
  EXPECT_EQ(fs::last_write_time(imagenes / "rubro_3.png"), antes);
  EXPECT_EQ(Tamano(Miniatura(2, "rubro_3")), QSize(100, 75));
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ImagenRubro, QuitarDeletesThePictureAndItsThumbnailsAndEmptiesTheBox) {
  Dibujar(imagenes / "rubro_3.png", 40, 30);
  Dibujar(imagenes / "rubro_1.png", 40, 30);
  FormImagen f;
  Preparar(f);
  // Makes the thumbnails first, so that the removal below has files to delete in each of the five
  // folders.
  f.GrabaImagen();
  ASSERT_TRUE(fs::exists(Miniatura(4, "rubro_3")));
  ASSERT_FALSE(f.Picture1.Picture().Vacia());
  ui::Clic(f.cmdQuitar);
  EXPECT_TRUE(f.Picture1.Picture().Vacia());
  EXPECT_EQ(Archivos(), std::vector<std::string>{"rubro_1.png"});  // another group's stays
  for (int t = 0; t < 5; ++t) EXPECT_FALSE(fs::exists(Miniatura(t, "rubro_3"))) << t;
  // Nothing left to remove: still no question nor message.
  ui::Clic(f.cmdQuitar);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(ImagenRubro, ACodeThatWouldLeaveThePictureFolderIsRefusedBeforeAnyFileIsTouched) {
  // Code ../x joined to the prefix gives rubro_../x, so this file sits where such a path would
  // lead. It must still be there after both buttons.
  Dibujar(imagenes / "rubro_.." / "x.png", 40, 30);
  FormImagen f;
  Preparar(f);
  f.TxtFields(0).Text("../x");
  size_t cajas = 0;
  for (ui::CommandButton* boton : {&f.CmdBuscar, &f.cmdQuitar}) {
    guion.Responder(vb::OK);
    ui::Clic(*boton);  // the dialog is not shown: it has no answer queued
    ASSERT_EQ(guion.Cajas().size(), ++cajas) << boton->Name();
    EXPECT_EQ(guion.Ultima().prompt, "El código no puede nombrar la imagen del rubro: ../x");
  }
  EXPECT_TRUE(fs::exists(imagenes / "rubro_.." / "x.png"));
  // Not even the first thumbnail folder may appear, since the refusal comes before any writing.
  EXPECT_FALSE(fs::exists(imagenes / "thumbs0"));
}

TEST_F(ImagenRubro, AnEmptyCodeNamesThePictureRubro) {
  FormImagen f;
  Preparar(f);
  f.TxtFields(0).Text("");
  Dibujar(elegidas / "a.jpg", 40, 30);
  dialogo.respuestas = {(elegidas / "a.jpg").string()};
  ui::Clic(f.CmdBuscar);
  EXPECT_EQ(Archivos(), std::vector<std::string>{"rubro_.jpg"});
  EXPECT_TRUE(fs::exists(Miniatura(0, "rubro_")));
}

TEST_F(ImagenRubro, NombreValidoCleansAndJoinsWithUnderscores) {
  FormImagen f;
  // Outer spaces are trimmed and inner ones become underscores. In "Nº 12" the ordinal sign is
  // dropped and the space replaced, giving N_12, while the ñ of Caños is kept.
  const std::pair<const char*, const char*> casos[] = {
      {"  Caños y Tubos  ", "Caños_y_Tubos"},
      {"a/b,c.d%e&f@g", "abcdefg"},  // the cleaning already drops the marks
      {"Nº 12", "N_12"},
      {"", ""},
  };
  for (const auto& [cual, nombre] : casos) EXPECT_EQ(f.NombreValido(cual), nombre) << cual;
}

TEST_F(ImagenRubro, APictureOfTheFormOnAnItemGroupShowingItsPictureIsWritten) {
  Dibujar(imagenes / "rubro_3.png", 400, 300);
  FormImagen f;
  Preparar(f);
  // Loading the group is enough to show its stored picture; no button was clicked and GrabaImagen
  // was not called.
  ASSERT_FALSE(f.Picture1.Picture().Vacia());
  const fs::path png = RutaImagen("frmTablas_RubroImagen.png");
  // Removes the result of an earlier run, so the checks below can only pass on an image written
  // now.
  fs::remove(png);
  ASSERT_TRUE(ui::GuardarImagen(f, png.string()));
  QImage img(QString::fromStdString(png.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(UnSoloColor(img));
}

}  // namespace
}  // namespace kes::test
