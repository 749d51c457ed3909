// The file-open dialog: the VB filter in Qt's form, the scripted and the Qt services, and
// the desktop's opener of documents.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QObject>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/sistema_info.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/traducciones.h"
#include "common/ui/utiles_formulario.h"
#include "tests/support/imagen.h"
#include "tests/support/testsupport.h"

namespace kes::test {
namespace {

using ui::DialogoArchivo;

// The VB filter alternates descriptions and patterns split by "|", and Qt wants "description
// (patterns)" joined by ";;". The cases also cover blanks around the parts, which go, a last
// description without a pattern, which is dropped, and an empty filter.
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
  // While it exists, this object answers the dialogs: each call takes the next answer, and vistos
  // keeps the dialog as it was when asked. nullopt stands for the user cancelling.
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
  // The path of the previous call must not survive a cancelled one.
  EXPECT_EQ(d.NombreArchivo, "");
  EXPECT_THROW(d.MostrarAbrir(), ui::DialogoInesperado) << "no answer left";
}

TEST(DialogoArchivo, WithoutAServiceItFailsLoudly) {
  DialogoArchivo d;
  d.TituloDialogo = "Buscar Base de Datos";
  // No script is in scope here, so nothing can answer. The dialog is also left marked as
  // cancelled, so code that catches the error does not take it for a choice.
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
  // Without the open option a name that does not exist yet is accepted, hence AnyFile.
  d.OpcionAbrir = false;
  QFileDialog q2;
  ui::ConfigurarDialogo(q2, d);
  EXPECT_EQ(q2.selectedNameFilter().toStdString(), "Documentos (*.pdf *.doc)");
  EXPECT_EQ(q2.fileMode(), QFileDialog::AnyFile);
}

// With Qt's Spanish translations loaded, the widget dialog's own labels and buttons are Spanish.
TEST(DialogoArchivo, QtsOwnTextsAreSpanish) {
  // Loaded before the dialog is built, since its widgets take their texts then. If the
  // translations are missing the test ends here with the reason.
  ASSERT_TRUE(ui::CargarTraduccionesQt()) << "Qt's translations are not installed (qt6-translations-l10n)";
  DialogoArchivo d;
  d.TituloDialogo = "Buscar Archivos";
  d.FiltroArchivos = "Todos los archivos|*.*";
  d.OpcionAbrir = true;
  QFileDialog q;
  // A native dialog has no Qt labels or buttons to look through; only Qt's own one does.
  q.setOption(QFileDialog::DontUseNativeDialog);
  ui::ConfigurarDialogo(q, d);
  q.resize(720, 420);
  q.show();
  QCoreApplication::processEvents();
  QStringList textos;
  for (const QLabel* l : q.findChildren<QLabel*>()) textos << l->text();
  for (const QAbstractButton* b : q.findChildren<QAbstractButton*>()) textos << b->text();
  for (const char* es : {"Ver en:", "&Nombre de fichero:", "Ficheros de tipo:", "&Abrir", "Cancelar"}) EXPECT_TRUE(textos.contains(es)) << es << " in " << textos.join(" | ").toStdString();
  // The English texts must be gone too, so a label left untranslated beside the Spanish ones is
  // noticed.
  for (const char* en : {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"})
    EXPECT_FALSE(textos.contains(en)) << en;
  const QImage imagen = q.grab().toImage();
  EXPECT_FALSE(UnSoloColor(imagen));
  EXPECT_TRUE(imagen.save(QString::fromStdString(RutaImagen("dialogo_archivo.png").string())));
  q.hide();
}

// Stands in for the desktop: records the URLs it is asked to open.
class Escritorio : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> abiertas;
  // Qt calls the handler by its slot's name, so Abrir must stay a slot and keep this spelling. The
  // destructor removes the handler, or Qt would go on sending file URLs here.
  Escritorio() { QDesktopServices::setUrlHandler("file", this, "Abrir"); }
  ~Escritorio() override { QDesktopServices::unsetUrlHandler("file"); }
 public slots:
  void Abrir(const QUrl& url) { abiertas.push_back(url); }
};

TEST(AbrirDocumento, TheDesktopReceivesALocalFileUrlAndNoShell) {
  CarpetaTemporal carpeta;
  // A name a shell would take as two commands.
  std::string ruta = carpeta.Archivo("informe; rm -rf x.txt");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // opened.
  std::ofstream(ruta) << "x";
  Escritorio escritorio;
  // The opener is global: the previous one is kept and put back before the checks, because a
  // failed ASSERT returns at once and would skip it.
  AbridorArchivos previo = SetAbridorArchivos(&ui::AbrirEnEscritorio);
  gSistemaInfo().EjecutaArchivo(0, "open", ruta, "", "", 1);
  SetAbridorArchivos(previo);
  ASSERT_EQ(escritorio.abiertas.size(), 1u);
  EXPECT_TRUE(escritorio.abiertas[0].isLocalFile());
  EXPECT_EQ(escritorio.abiertas[0].toLocalFile().toStdString(), ruta);
  EXPECT_EQ(escritorio.abiertas[0].scheme().toStdString(), "file");
}

// PATH set for the scope of the object.
class ConPath {
 public:
  // The old value is copied before the body calls setenv, which may invalidate the pointer from
  // getenv. A PATH that was not set is restored as an empty one.
  explicit ConPath(const std::string& path) : antes_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~ConPath() { setenv("PATH", antes_.c_str(), 1); }

 private:
  std::string antes_;
};

TEST(AbrirDocumento, WithoutTheDesktopsOpenerTheErrorSaysWhatIsMissing) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta.Archivo("manual.pdf");
  std::ofstream(ruta) << "x";
  const std::string vacia = carpeta.Archivo("bin");
  // An existing but empty folder: with PATH pointing at it alone, no opener program can be found.
  std::filesystem::create_directories(vacia);
  AbridorArchivos previo = SetAbridorArchivos(&ui::AbrirEnEscritorio);
  long numero = 0;
  std::string descripcion;
  {
    // The inner block limits the changed PATH to this one call, and the destructor restores it
    // even when the call throws.
    ConPath path(vacia);
    try {
      gSistemaInfo().EjecutaArchivo(0, "open", ruta, "", "", 1);
    } catch (const Error& e) {
      numero = e.Number;
      descripcion = e.Description;
    }
  }
  SetAbridorArchivos(previo);
  EXPECT_EQ(numero, err::PathFileAccess);
  // rfind with position 0 can match only at the start, so this checks that the description begins
  // with the error's text and the file's path.
  EXPECT_EQ(descripcion.rfind("Error de acceso a la ruta o el archivo: " + ruta, 0), 0u) << descripcion;
  EXPECT_NE(descripcion.find("xdg-open"), std::string::npos) << descripcion;
  EXPECT_NE(descripcion.find("xdg-utils"), std::string::npos) << descripcion;
}

}  // namespace
}  // namespace kes::test

#include "test_dialogo_archivo.moc"
