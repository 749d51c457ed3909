// The drive and folder lists on Linux: "/" and the mount points; a folder's parents and
// sub-folders, moving by code, by Enter and by a double click, with Change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QImage>

#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "common/ui/listas_carpetas.h"
#include "common/ui/richtextbox.h"
#include "common/ui/simular.h"
#include "tests/support/imagen.h"
#include "tests/support/testsupport.h"

namespace kes::test {
namespace {

namespace fs = std::filesystem;

// Counts the events of both lists, so a test can tell a real change from a call that leaves things
// as they were.
class FrmDirMuestra : public ui::Formulario {
 public:
  ui::DriveListBox Drive1{this, "Drive1"};
  ui::DirListBox Dir1{this, "Dir1"};
  int cambiosDrive = 0, cambiosDir = 0, clics = 0;
  FrmDirMuestra() : Formulario("FrmDirMuestra") {
    Drive1.Change = [this] { ++cambiosDrive; };
    Dir1.Change = [this] { ++cambiosDir; };
    Dir1.Click = [this] { ++clics; };
  }
};

TEST(ListasCarpetas, TheDriveListHoldsTheRootAndTheMountPoints) {
  FrmDirMuestra f;
  ASSERT_GE(f.Drive1.ListCount(), 1);
  EXPECT_EQ(f.Drive1.List(0), "/");
  EXPECT_EQ(f.Drive1.Drive(), "/");
  EXPECT_EQ(f.Drive1.ListIndex(), 0);
  EXPECT_EQ(static_cast<int>(ui::Unidades().size()), f.Drive1.ListCount());
  // Starts at 1 because entry 0 is the root, checked above; on a machine with no other mounts the
  // loop does nothing.
  for (int i = 1; i < f.Drive1.ListCount(); ++i) EXPECT_TRUE(fs::is_directory(f.Drive1.List(i))) << f.Drive1.List(i);
  EXPECT_EQ(f.Drive1.List(f.Drive1.ListCount()), "");

  // A path selects the mount it lies on: the root for a folder of no other mount.
  f.Drive1.Drive("/no/existe/aqui");
  EXPECT_EQ(f.Drive1.Drive(), "/");
  EXPECT_EQ(f.cambiosDrive, 0) << "the same drive: no Change";
  // Every other mount point selects itself, and raises Change.
  for (int i = f.Drive1.ListCount() - 1; i >= 1; --i) {
    std::string u = f.Drive1.List(i);
    // The path need not exist: the mount is found from the text, so adding "/sub" still selects u.
    f.Drive1.Drive(u + "/sub");
    EXPECT_EQ(f.Drive1.Drive(), u);
  }
  // The walk starts from the root and selects a different mount at each step, so there is one
  // Change per step: with four entries, three.
  EXPECT_EQ(f.cambiosDrive, f.Drive1.ListCount() - 1);
  EXPECT_EQ(NumeroError([&] { f.Drive1.Drive(""); }), 68);
  // Indexes start at 0, so the count itself is the first one out of range.
  EXPECT_EQ(NumeroError([&] { f.Drive1.ListIndex(f.Drive1.ListCount()); }), 380);
}

TEST(ListasCarpetas, TheFolderListShowsParentsAndSubFoldersAndRaisesChange) {
  CarpetaTemporal t;
  fs::create_directories(t.Ruta() / "beta" / "interior");
  fs::create_directories(t.Ruta() / "Alfa");
  // The folder with a leading dot and the plain file below must stay out of the list, which is why
  // two entries are expected.
  fs::create_directories(t.Ruta() / ".oculta");
  std::ofstream(t.Ruta() / "archivo.txt") << "x";
  const std::string raiz = t.Ruta().string();

  FrmDirMuestra f;
  f.Show();
  f.Dir1.Path(raiz + "/");
  EXPECT_EQ(f.cambiosDir, 1);
  // The trailing slash given above is removed, so the stored path compares equal to the folder's
  // own.
  EXPECT_EQ(f.Dir1.Path(), raiz);
  ASSERT_EQ(f.Dir1.ListCount(), 2);
  EXPECT_EQ(f.Dir1.List(0), raiz + "/Alfa");
  EXPECT_EQ(f.Dir1.List(1), raiz + "/beta");
  EXPECT_EQ(f.Dir1.List(2), "");
  // Negative indexes climb from the open folder: -1 is the folder itself, -2 its parent, and so on
  // up to the root.
  EXPECT_EQ(f.Dir1.List(-1), raiz);
  EXPECT_EQ(f.Dir1.List(-2), t.Ruta().parent_path().string());
  int profundidad = 0;
  // Counts the levels down to the root. For /tmp/abc it gives 2, so the root is at -1 - 2 = -3 and
  // -4 reads as empty.
  for (fs::path p = t.Ruta(); p != p.root_path(); p = p.parent_path()) ++profundidad;
  EXPECT_EQ(f.Dir1.List(-1 - profundidad), "/");
  EXPECT_EQ(f.Dir1.List(-2 - profundidad), "");
  EXPECT_EQ(f.Dir1.ListIndex(), -1);

  f.Dir1.Path(raiz);
  EXPECT_EQ(f.cambiosDir, 1) << "the same folder: no Change";
  // A missing folder and a plain file give the same error, and the checks after them show that the
  // list keeps its folder and entries.
  EXPECT_EQ(NumeroError([&] { f.Dir1.Path(raiz + "/falta"); }), 76);
  EXPECT_EQ(NumeroError([&] { f.Dir1.Path(raiz + "/archivo.txt"); }), 76);
  EXPECT_EQ(f.Dir1.Path(), raiz) << "a folder that cannot be opened leaves the list";
  EXPECT_EQ(f.Dir1.ListCount(), 2);

  // Selecting is not moving; Enter or a double click on the entry moves.
  f.Dir1.ListIndex(1);
  EXPECT_EQ(f.clics, 1);
  EXPECT_EQ(f.Dir1.Path(), raiz);
  // Enter acts on the selected entry, so index 1, chosen above, opens "beta".
  f.Dir1.SetFocus();
  ui::PulsarTecla(f.Dir1, ui::vbKeyReturn);
  EXPECT_EQ(f.Dir1.Path(), raiz + "/beta");
  EXPECT_EQ(f.cambiosDir, 2);
  EXPECT_EQ(f.Dir1.ListCount(), 1);
  EXPECT_EQ(f.Dir1.List(0), raiz + "/beta/interior");
  EXPECT_EQ(f.Dir1.List(-2), raiz);
  // A parent can be selected by its negative index too, and Enter then climbs back to it.
  f.Dir1.ListIndex(-2);
  ui::PulsarTecla(f.Dir1, ui::vbKeyReturn);
  EXPECT_EQ(f.Dir1.Path(), raiz);
  // Back in the first folder there are two sub-folders, at 0 and 1, so 2 is out of range.
  EXPECT_EQ(NumeroError([&] { f.Dir1.ListIndex(2); }), 380);
  // Three moves in all: opening the folder, entering "beta" and coming back. The refused paths and
  // the repeated one added nothing.
  EXPECT_EQ(f.cambiosDir, 3);
}

// A sample of the kit: a typical text in the rich text box beside the drive and folder lists.
class FrmMuestraKit : public ui::Formulario {
 public:
  ui::Label LblDisco{this, "LblDisco"};
  ui::DriveListBox Drive1{this, "Drive1"};
  ui::DirListBox Dir1{this, "Dir1"};
  ui::Label LblDir{this, "LblDir"};
  ui::RichTextBox RchDesc{this, "RchDesc"};
  FrmMuestraKit() : Formulario("FrmMuestraKit") {
    Caption("Muestra");
    Width(7800);
    Height(4200);
    LblDisco.Caption("Disco:");
    LblDisco.FontBold(true);
    LblDisco.Move(120, 120, 2895, 255);
    Drive1.Move(120, 405, 2895, 315);
    Dir1.Move(120, 840, 2895, 2175);
    LblDir.Move(120, 3120, 2895, 255);
    RchDesc.Move(3240, 120, 4335, 3255);
  }
};

TEST(ListasCarpetas, ASampleFormPictureIsWritten) {
  CarpetaTemporal t;
  fs::create_directories(t.Ruta() / "reportes");
  fs::create_directories(t.Ruta() / "certificados");
  FrmMuestraKit f;
  // Set before the path is assigned, so that the move itself writes the folder's name into the
  // label.
  f.Dir1.Change = [&] { f.LblDir.Caption(f.Dir1.Path()); };
  f.Show();
  f.Dir1.Path(t.Ruta().string());
  f.RchDesc.TextRTF(LeerBytes(CarpetaFuentes() / "tests/common/ui/fixtures/tipico.rtf"));
  auto ruta = RutaImagen("FrmMuestraKit.png");
  // Clears the file of an earlier run, so the picture checked below is the one just drawn.
  fs::remove(ruta);
  ASSERT_TRUE(ui::GuardarImagen(f, ruta.string()));
  QImage img(QString::fromStdString(ruta.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(UnSoloColor(img)) << "nothing was drawn";
  // Image pixels times 15 twips must match the form's inner width.
  EXPECT_EQ(img.width() * 15, f.ScaleWidth());
}

}  // namespace
}  // namespace kes::test
