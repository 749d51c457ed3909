// The file-open dialog: the VB filter in Qt's form, the scripted and the Qt services, and
// the desktop's opener of documents.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFileDialog>
#include <QObject>
#include <QUrl>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/sistema_info.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/utiles_formulario.h"
#include "tests/support/testsupport.h"

namespace kes::test {
namespace {

using ui::DialogoArchivo;

TEST(DialogoArchivo, TheVbFilterInQtsForm) {
  struct Caso {
    const char* vb;
    const char* qt;
  };
  for (const Caso& c : {
           Caso{"Todos los archivos|*.*", "Todos los archivos (*.*)"},
           Caso{"Base de Datos de Microsoft Access |*.MDB", "Base de Datos de Microsoft Access (*.MDB)"},
           Caso{"Desc|*.ext|Desc2|*.a;*.b", "Desc (*.ext);;Desc2 (*.a *.b)"},
           Caso{"Imagenes|*.jpg; *.png ;*.bmp", "Imagenes (*.jpg *.png *.bmp)"},
           Caso{"Desc|*.ext|Sin patron", "Desc (*.ext)"},
           Caso{"", ""},
       })
    EXPECT_EQ(ui::FiltroQt(c.vb), c.qt) << c.vb;
}

TEST(DialogoArchivo, AScriptedDialogReturnsItsPathOrIsCancelled) {
  ui::GuionDialogoArchivo guion;
  guion.respuestas = {"/datos/manual.pdf", std::nullopt};
  DialogoArchivo d;
  d.FiltroArchivos = "Todos los archivos|*.*";
  d.TituloDialogo = "Buscar Archivos";
  d.IndiceFiltro = 1;
  d.OpcionAbrir = true;
  d.MostrarAbrir();
  EXPECT_FALSE(d.FueCancelado);
  EXPECT_EQ(d.NombreArchivo, "/datos/manual.pdf");
  ASSERT_EQ(guion.vistos.size(), 1u);
  EXPECT_EQ(guion.vistos[0].TituloDialogo, "Buscar Archivos");
  EXPECT_TRUE(guion.vistos[0].OpcionAbrir);

  d.MostrarAbrir();
  EXPECT_TRUE(d.FueCancelado);
  EXPECT_EQ(d.NombreArchivo, "");
  EXPECT_THROW(d.MostrarAbrir(), ui::DialogoInesperado) << "no answer left";
}

TEST(DialogoArchivo, WithoutAServiceItFailsLoudly) {
  DialogoArchivo d;
  d.TituloDialogo = "Buscar Base de Datos";
  EXPECT_THROW(d.MostrarAbrir(), ui::DialogoInesperado);
  EXPECT_TRUE(d.FueCancelado);
}

TEST(DialogoArchivo, TheQtDialogTakesTitleFiltersEntryAndMode) {
  DialogoArchivo d;
  d.TituloDialogo = "Buscar Archivos";
  d.FiltroArchivos = "Documentos|*.pdf;*.doc|Todos los archivos|*.*";
  d.IndiceFiltro = 2;
  d.OpcionAbrir = true;
  QFileDialog q;
  ui::ConfigurarDialogo(q, d);
  EXPECT_EQ(q.windowTitle().toStdString(), "Buscar Archivos");
  EXPECT_EQ(q.nameFilters(), QStringList({"Documentos (*.pdf *.doc)", "Todos los archivos (*.*)"}));
  EXPECT_EQ(q.selectedNameFilter().toStdString(), "Todos los archivos (*.*)");
  EXPECT_EQ(q.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(q.acceptMode(), QFileDialog::AcceptOpen);

  d.IndiceFiltro = 9;  // out of range: the first entry
  d.OpcionAbrir = false;
  QFileDialog q2;
  ui::ConfigurarDialogo(q2, d);
  EXPECT_EQ(q2.selectedNameFilter().toStdString(), "Documentos (*.pdf *.doc)");
  EXPECT_EQ(q2.fileMode(), QFileDialog::AnyFile);
}

// Stands in for the desktop: records the URLs it is asked to open.
class Escritorio : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> abiertas;
  Escritorio() { QDesktopServices::setUrlHandler("file", this, "Abrir"); }
  ~Escritorio() override { QDesktopServices::unsetUrlHandler("file"); }
 public slots:
  void Abrir(const QUrl& url) { abiertas.push_back(url); }
};

TEST(AbrirDocumento, TheDesktopReceivesALocalFileUrlAndNoShell) {
  CarpetaTemporal carpeta;
  // A name a shell would take as two commands.
  std::string ruta = carpeta.Archivo("informe; rm -rf x.txt");
  std::ofstream(ruta) << "x";
  Escritorio escritorio;
  AbridorArchivos previo = SetAbridorArchivos(&ui::AbrirEnEscritorio);
  gSistemaInfo().EjecutaArchivo(0, "open", ruta, "", "", 1);
  SetAbridorArchivos(previo);
  ASSERT_EQ(escritorio.abiertas.size(), 1u);
  EXPECT_TRUE(escritorio.abiertas[0].isLocalFile());
  EXPECT_EQ(escritorio.abiertas[0].toLocalFile().toStdString(), ruta);
  EXPECT_EQ(escritorio.abiertas[0].scheme().toStdString(), "file");
}

}  // namespace
}  // namespace kes::test

#include "test_dialogo_archivo.moc"
