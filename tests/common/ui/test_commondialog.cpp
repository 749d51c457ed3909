// The common dialog: ShowOpen through the file-dialog service, ShowColor through the colour
// service, VB's cancel error, and the Qt dialog's filters in either letter case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "common/ui/commondialog.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/dialogo_color.h"
#include "common/ui/formulario.h"
#include "tests/support/testsupport.h"

namespace kes::test {
namespace {

// The dialog control needs an owner form, and this one holds nothing else.
class FrmColores : public ui::Formulario {
 public:
  ui::CommonDialog cdlColor{this, "cdlColor"};
  FrmColores() : Formulario("FrmColores") {}
};

TEST(CommonDialog, ShowOpenGoesThroughTheFileDialogService) {
  FrmColores f;
  ui::GuionDialogoArchivo guion;
  // Answers are used up in order, one per dialog, and nullopt stands for a cancel. The script
  // object acts as the service from its construction on and records in vistos what each dialog was
  // asked.
  guion.respuestas = {"/certificados/empresa.crt", std::nullopt, std::nullopt};
  f.cdlColor.DialogTitle("Seleccionar la Base de Datos");
  f.cdlColor.Filter("CERTIFICADOS (*.CRT)|*.CRT");
  f.cdlColor.FilterIndex(1);
  f.cdlColor.CancelError(true);
  f.cdlColor.ShowOpen();
  EXPECT_EQ(f.cdlColor.FileName(), "/certificados/empresa.crt");
  ASSERT_EQ(guion.vistos.size(), 1u);
  EXPECT_EQ(guion.vistos[0].TituloDialogo, "Seleccionar la Base de Datos");
  EXPECT_EQ(guion.vistos[0].FiltroArchivos, "CERTIFICADOS (*.CRT)|*.CRT");
  EXPECT_EQ(guion.vistos[0].IndiceFiltro, 1);

  // With CancelError on, a cancel is reported as an error, and the name from the earlier success
  // is cleared as well.
  EXPECT_EQ(NumeroError([&] { f.cdlColor.ShowOpen(); }), ui::cdlCancel);
  EXPECT_EQ(f.cdlColor.FileName(), "");
  // Sets a name again, so the empty result below shows that the cancel cleared it without raising
  // an error.
  f.cdlColor.FileName("/otro.crt");
  f.cdlColor.CancelError(false);
  EXPECT_EQ(NumeroError([&] { f.cdlColor.ShowOpen(); }), 0);
  EXPECT_EQ(f.cdlColor.FileName(), "") << "a cancel leaves no name";
  EXPECT_THROW(f.cdlColor.ShowOpen(), ui::DialogoInesperado) << "no answer left";
}

TEST(CommonDialog, ShowColorGoesThroughTheColourService) {
  FrmColores f;
  // Has to run before the script object exists, because its construction installs the service.
  EXPECT_THROW(f.cdlColor.ShowColor(), ui::DialogoInesperado) << "no service installed";
  ui::GuionDialogoColor guion;
  guion.respuestas = {0x0000FFL, std::nullopt, std::nullopt};
  f.cdlColor.Color(0xFFFFFF);
  f.cdlColor.ShowColor();
  EXPECT_EQ(f.cdlColor.Color(), 255);
  f.cdlColor.ShowColor();  // cancelled, no error asked for
  EXPECT_EQ(f.cdlColor.Color(), 255);
  // Each call passes the current colour as the starting one: first white, then the 255 chosen
  // before.
  EXPECT_EQ(guion.vistos, (std::vector<long>{0xFFFFFF, 255}));
  f.cdlColor.CancelError(true);
  EXPECT_EQ(NumeroError([&] { f.cdlColor.ShowColor(); }), 32755);
  // Unlike the file name, the colour survives a cancel.
  EXPECT_EQ(f.cdlColor.Color(), 255);
}

TEST(CommonDialog, TheQtDialogMatchesFileNamesInEitherLetterCase) {
  CarpetaTemporal t;
  // The names cover lower case, upper case, another extension, and one that has .Crt in the middle
  // but ends in .bak.
  for (const char* n : {"a.crt", "b.CRT", "c.txt", "d.Crt.bak"}) std::ofstream(t.Archivo(n)) << "x";
  ui::DialogoArchivo dlg;
  dlg.FiltroArchivos = "CERTIFICADOS (*.CRT)|*.CRT";
  QFileDialog d;
  ui::ConfigurarDialogo(d, dlg);
  // A native dialog would not offer the Qt file model that the next step looks up among the child
  // objects.
  EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
  auto* modelo = d.findChild<QFileSystemModel*>();
  ASSERT_NE(modelo, nullptr);
  // Makes the dialog's model load the folder, so the rows can arrive after this call returns.
  d.setDirectory(QString::fromStdString(t.Ruta().string()));
  QModelIndex carpeta = modelo->index(QString::fromStdString(t.Ruta().string()));
  const std::set<std::string> esperados{"a.crt", "b.CRT"};
  std::set<std::string> vistos;
  // The model reads the folder in the background and shows the entries its filters let through.
  EsperarQue(
      [&] {
        // The model reports its rows through queued events, so they must be processed on each pass
        // or the count would not change.
        QApplication::processEvents();
        // Each pass starts afresh, so a row seen before the filter took effect does not stay in
        // the result.
        vistos.clear();
        for (int i = 0; i < modelo->rowCount(carpeta); ++i) {
          QModelIndex h = modelo->index(i, 0, carpeta);
          // QFileSystemModel can keep rows that fail the name filter and only disable them, so
          // enabled rows are the matching ones.
          if (modelo->flags(h) & Qt::ItemIsEnabled) vistos.insert(modelo->fileName(h).toStdString());
        }
        return vistos == esperados;
      },
      std::chrono::seconds(30));
  // Repeats the comparison after the wait, so a timeout fails and prints both sets.
  EXPECT_EQ(vistos, esperados);
}

}  // namespace
}  // namespace kes::test
