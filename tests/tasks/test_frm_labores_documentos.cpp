// The task form's related documents: the list, its toolbar and the compaction command.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "common/sistema_info.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/simular.h"
#include "startup/estado.h"
#include "tasks/documentos_tarea.h"
#include "tasks/frm_v_ta_labores.h"
#include "tests/support/testsupport.h"
#include "tests/support/texto_dibujado.h"

using namespace kes;
using namespace kes::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kAviso = "Aviso al operador";

// The form on its documents tab, without the program's start-up and exit.
struct Formulario : frmV_TA_Labores {
  using frmV_TA_Labores::CargarDocumentosTarea;
  using frmV_TA_Labores::GrabarDocumentosTarea;

  // Form_Load is emptied below, so the list's column is added here. Tab 2 is enabled before it is
  // selected.
  Formulario() {
    ListView1.ColumnHeaders.Add(-1, "", "Archivo Relacionado", ListView1.Width() - 60);
    Show();
    SSTab1.TabEnabled(2, true);
    SSTab1.Tab(2);
  }
  // Emptying both events keeps the real load and unload code of the base form out of these tests.
  void Form_Load() override {}
  void Form_Unload(int&) override {}

  // The list counts from 1, so the loop runs from 1 up to and including Count(). The texts come
  // back in list order, which the order checks below rely on.
  std::vector<std::string> Items() {
    std::vector<std::string> v;
    for (int i = 1; i <= ListView1.ListItems.Count(); ++i) v.push_back(ListView1.ListItems(i).Text());
    return v;
  }
  // Buttons count from 1: in these tests 1 adds a document, 2 removes the selected one and 3 opens
  // it.
  void Boton(int i) { ui::ClicBoton(TbarDoc.Buttons(i)); }
  // The answer must be queued before the click, because the scripted file dialog is answered while
  // the click is still being handled.
  void Agregar(const std::string& ruta, ui::GuionDialogoArchivo& dialogo) {
    dialogo.respuestas.push_back(ruta);
    Boton(1);
  }
};

class DocumentosForm : public ::testing::Test {
 protected:
  CarpetaTemporal carpeta;
  GuionMensajes cajas;
  ui::GuionDialogoArchivo dialogo;
  std::vector<std::string> abiertos;
  AbridorArchivos abridorPrevio;
  // Built from carpeta, which therefore has to stay declared above it: members are initialised in
  // declaration order.
  std::string archivo = carpeta.Archivo("RARAVUderir.kst");

  // The store's path and the file opener are both global, so they are redirected before a test
  // creates its form. The replacement opener records the path it gets and launches nothing.
  DocumentosForm() {
    gRutaDocTareas = archivo;
    abridorPrevio = SetAbridorArchivos([this](const std::string& r) {
      abiertos.push_back(r);
      return true;
    });
  }
  // The installed opener captures this, so the previous one must be back before the fixture goes
  // away.
  ~DocumentosForm() override {
    SetAbridorArchivos(abridorPrevio);
    gRutaDocTareas.clear();
  }
  std::string Documento(const std::string& nombre) {
    std::string r = carpeta.Archivo(nombre);
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before its path is returned.
    std::ofstream(r) << "contenido";
    return r;
  }
};

TEST_F(DocumentosForm, AddedDocumentsAreSavedInListOrderAndLoadAgain) {
  const std::string manual = carpeta.Archivo("Manuales/Diseño caldera.pdf");
  // Pads the name until the whole path has 300 bytes; the 1 stands for the separator. With a
  // folder path of 20 bytes the name gets 279 letters: 20 + 1 + 279 = 300.
  const std::string largo = carpeta.Archivo(std::string(300 - carpeta.Ruta().string().size() - 1, 'x'));
  ASSERT_EQ(largo.size(), 300u);
  {
    // This form lives in its own block, so it is gone before the second one loads and what g shows
    // must come from the file.
    Formulario f;
    f.Agregar(manual, dialogo);
    f.Agregar(largo, dialogo);
    ASSERT_EQ(dialogo.vistos.size(), 2u);
    const ui::DialogoArchivo& d = dialogo.vistos[0];
    EXPECT_EQ(d.FiltroArchivos, "Todos los archivos|*.*");
    EXPECT_EQ(d.TituloDialogo, "Buscar Archivos");
    EXPECT_EQ(d.IndiceFiltro, 1);
    EXPECT_TRUE(d.OpcionAbrir);
    // In the list the long path is still complete; it is cut when saved.
    EXPECT_EQ(f.Items(), (std::vector<std::string>{manual, largo}));
    EXPECT_EQ(f.ListView1.ListItems(1).SmallIcon(), 5);
    // The list alone changed.
    EXPECT_FALSE(fs::exists(archivo));
    f.GrabarDocumentosTarea(Variant("   7"));
  }
  // "ñ" is the single byte F1; blanks fill each record up to its CR LF.
  std::string uno = "   7" + carpeta.Ruta().string() + "/Manuales/Dise\xF1o caldera.pdf";
  // A record is 4 bytes of code and 254 of path, then CR LF: 258 + 2 = 260 bytes. A code and path
  // of 60 bytes together would get 198 blanks.
  uno += std::string(258 - uno.size(), ' ') + "\r\n";
  // Of the 300 bytes the first 254 are stored and 46 are lost. With the code that makes exactly
  // 258, so no blanks are needed.
  const std::string dos = "   7" + largo.substr(0, 254) + "\r\n";
  EXPECT_EQ(LeerBytes(archivo), uno + dos);

  Formulario g;
  // A leftover item shows that loading replaces the list instead of adding to it.
  g.ListView1.ListItems.Add(-1, "", "anterior");
  // Saved under the padded code "   7" and loaded with "7": both must find the same records.
  g.CargarDocumentosTarea(Variant("7"));
  EXPECT_EQ(g.Items(), (std::vector<std::string>{manual, largo.substr(0, 254)}));
  EXPECT_EQ(g.ListView1.ListItems(2).Icon(), 5);
  EXPECT_EQ(g.ListView1.ListItems(2).SmallIcon(), 5);
  // The long path is shortened without a message.
  EXPECT_TRUE(cajas.Cajas().empty());
}

TEST_F(DocumentosForm, TwoWorkstationsOnOneTaskKeepEachOthersDocuments) {
  // Both forms start from the same two documents, so a later difference comes from what each
  // operator did.
  DocumentosTarea::Grabar(archivo, Variant("   7"), {"/manual.pdf", "/viejo.pdf"});
  Formulario f, g;
  f.CargarDocumentosTarea(Variant("   7"));
  g.CargarDocumentosTarea(Variant("   7"));
  // One workstation removes a document and adds one, the other only adds.
  g.ListView1.ListItems(2).Selected(true);
  // The selected second item is /viejo.pdf, so that is the document g takes out.
  g.Boton(2);
  g.Agregar("/de_g.pdf", dialogo);
  f.Agregar("/de_f.pdf", dialogo);
  g.GrabarDocumentosTarea(Variant("   7"));
  EXPECT_EQ(g.Items(), (std::vector<std::string>{"/manual.pdf", "/de_g.pdf"}));
  // At this point f still lists /manual.pdf, /viejo.pdf and /de_f.pdf. The save must drop
  // /viejo.pdf, which f had loaded but the store no longer has, take in /de_g.pdf, and put its own
  // addition last.
  f.GrabarDocumentosTarea(Variant("   7"));
  // The save shows what the other stored meanwhile; what it removed stays removed.
  const std::vector<std::string> todos{"/manual.pdf", "/de_g.pdf", "/de_f.pdf"};
  EXPECT_EQ(f.Items(), todos);
  EXPECT_EQ(DocumentosTarea::Leer(archivo, Variant("7")), todos);
  g.CargarDocumentosTarea(Variant("7"));
  EXPECT_EQ(g.Items(), todos);
  // Saved again unchanged, nothing moves.
  const std::string antes = LeerBytes(archivo);
  f.GrabarDocumentosTarea(Variant("   7"));
  g.GrabarDocumentosTarea(Variant("   7"));
  // Comparing bytes also catches reordered, repeated or differently padded records, which a
  // comparison of the lists could miss.
  EXPECT_EQ(LeerBytes(archivo), antes);
  EXPECT_TRUE(cajas.Cajas().empty());
}

TEST_F(DocumentosForm, TheToolbarsCaptionsAreDrawnWhole) {
  Formulario f;
  for (int i = 1; i <= f.TbarDoc.Buttons.Count(); ++i) {
    QWidget* boton = f.TbarDoc.Buttons(i).Widget();
    SCOPED_TRACE(f.TbarDoc.Buttons(i).Caption());
    EXPECT_GE(boton->width(), boton->sizeHint().width());
    // The text is read from what the button paints inside its own rectangle, so a shortened or
    // clipped caption differs from Caption().
    EXPECT_EQ(TextoEn(TextosDibujados(*boton), boton->rect()).toStdString(), f.TbarDoc.Buttons(i).Caption());
  }
}

TEST_F(DocumentosForm, ACancelledDialogOrAnUnstorableNameAddsNothing) {
  Formulario f;
  // An empty optional plays the operator cancelling. Agregar() takes a string and cannot queue
  // that, hence the direct click.
  dialogo.respuestas.push_back(std::nullopt);
  f.Boton(1);
  EXPECT_TRUE(f.Items().empty());
  EXPECT_TRUE(cajas.Cajas().empty());

  // The store keeps one byte per character. The "ñ" of the first test fits, these characters do
  // not, so the name is refused when it is added and not later when the list is saved.
  const std::string nombre = carpeta.Archivo("設計.pdf");
  cajas.Responder(vb::OK);
  f.Agregar(nombre, dialogo);
  EXPECT_TRUE(f.Items().empty());
  ASSERT_EQ(cajas.Cajas().size(), 1u);
  EXPECT_EQ(cajas.Ultima().prompt, "El nombre del archivo contiene caracteres que no se pueden guardar: " + nombre);
  EXPECT_EQ(cajas.Ultima().titulo, kAviso);
  EXPECT_EQ(cajas.Ultima().estilo, vb::Information);
}

TEST_F(DocumentosForm, RemoveTakesTheSelectedItemOnly) {
  Formulario f;
  for (const char* r : {"/a.pdf", "/b.pdf", "/c.pdf"}) f.ListView1.ListItems.Add(-1, "", r);
  // Adding items selects none of them, so this click has nothing to remove and all three stay.
  f.Boton(2);
  EXPECT_EQ(f.Items().size(), 3u);
  f.ListView1.ListItems(2).Selected(true);
  f.Boton(2);
  EXPECT_EQ(f.Items(), (std::vector<std::string>{"/a.pdf", "/c.pdf"}));
  // Texts are not edited in place.
  int Cancel = 0;
  // The event is raised directly; a non-zero Cancel on return is what refuses the edit.
  f.ListView1.BeforeLabelEdit(Cancel);
  EXPECT_NE(Cancel, 0);
  EXPECT_TRUE(cajas.Cajas().empty());
}

TEST_F(DocumentosForm, OpenHandsTheSelectedDocumentToTheOpener) {
  Formulario f;
  const std::string manual = Documento("manual.pdf");
  // The two trailing blanks must be gone from the path the opener receives.
  f.ListView1.ListItems.Add(-1, "", manual + "  ");
  f.ListView1.ListItems.Add(-1, "", carpeta.Archivo("borrado.pdf"));
  // With nothing selected the button neither opens a document nor shows a message.
  f.Boton(3);
  EXPECT_TRUE(abiertos.empty());
  EXPECT_TRUE(cajas.Cajas().empty());

  f.ListView1.ListItems(1).Selected(true);
  f.Boton(3);
  EXPECT_EQ(abiertos, std::vector<std::string>{manual});

  // A document that is gone is reported, never handed on.
  f.ListView1.ListItems(2).Selected(true);
  cajas.Responder(vb::Abort);
  f.Boton(3);
  // Still the one path from the first opening; the missing file added none.
  EXPECT_EQ(abiertos.size(), 1u);
  ASSERT_EQ(cajas.Cajas().size(), 1u);
  EXPECT_EQ(cajas.Ultima().titulo, "Aviso al Operador - TbarDoc_ButtonClick");
  EXPECT_NE(cajas.Ultima().prompt.find("(53)"), std::string::npos) << cajas.Ultima().prompt;
}

TEST_F(DocumentosForm, CompactionAsksFirstAndNamesTheBackup) {
  // The same list is stored twice for one task; after compaction a single record must be left.
  DocumentosTarea::Grabar(archivo, Variant("   1"), {"/a"});
  DocumentosTarea::Grabar(archivo, Variant("   1"), {"/a"});
  const std::string antes = LeerBytes(archivo);
  Formulario f;

  // Answering No must leave the store byte for byte as it was and create no backup.
  cajas.Responder(vb::No);
  ui::Clic(f.CmdOrganizador);
  ASSERT_EQ(cajas.Cajas().size(), 1u);
  EXPECT_EQ(cajas.Ultima().prompt,
            "Este proceso reorganizará las páginas de datos de los Archivos Relacionados, antes de acptar este "
            "proceso, asegurese de que ninguna terminal este dentro del sistema, lo cual ocasionaria la perdida de "
            "dichos datos");
  EXPECT_EQ(cajas.Ultima().estilo, vb::YesNo | vb::Question | vb::DefaultButton1);
  EXPECT_EQ(cajas.Ultima().titulo, kAviso);
  EXPECT_EQ(LeerBytes(archivo), antes);
  EXPECT_FALSE(fs::exists(carpeta.Archivo("RARAVUderir.pld")));

  // Two answers are queued, for the question and for the closing message. With the box from the
  // refused attempt that makes three.
  cajas.Responder(vb::Yes).Responder(vb::OK);
  ui::Clic(f.CmdOrganizador);
  ASSERT_EQ(cajas.Cajas().size(), 3u);
  EXPECT_EQ(cajas.Ultima().prompt,
            "Comandos completados con éxito, se ha realizado una copia de resguardo de sus archivos en " +
                carpeta.Archivo("RARAVUderir.pld"));
  EXPECT_EQ(cajas.Ultima().estilo, vb::OKOnly | vb::Question);
  EXPECT_EQ(cajas.Ultima().titulo, kAviso);
  EXPECT_EQ(fs::file_size(archivo), RegDocumentoTarea::kLargo);
  // The backup holds the store as it was before compaction, not the compacted result.
  EXPECT_EQ(LeerBytes(carpeta.Archivo("RARAVUderir.pld")), antes);
}

TEST_F(DocumentosForm, AFailedCompactionIsReportedAndNeverCalledASuccess) {
  struct Caso {
    const char* nombre;
    bool almacen;       // the store exists
    bool incompleto;    // the work file comes out short
    int respuesta;      // to the error dialog
  };
  const Caso casos[] = {{"missing store, ignore", false, false, vb::Ignore},
                        {"short work file, ignore", true, true, vb::Ignore},
                        {"short work file, abort", true, true, vb::Abort}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::error_code ec;
    // The error_code overload keeps this from throwing when the store is already absent, as it is
    // in the first round.
    fs::remove(archivo, ec);
    if (c.almacen) DocumentosTarea::Grabar(archivo, Variant("   1"), {"/a", "/b"});
    const std::string antes = c.almacen ? LeerBytes(archivo) : "";
    DocumentosTarea::EscritorTrabajo previo;
    // The replacement writer ignores the contents it is given and writes five bytes, so the work
    // file is too short.
    if (c.incompleto)
      previo = DocumentosTarea::SetEscritorTrabajo(
          [](const std::string& ruta, std::string_view) { std::ofstream(ruta) << "corto"; });
    // A script of its own per case, so the box count starts from zero each time.
    GuionMensajes guion;
    guion.Responder(vb::Yes).Responder(c.respuesta);
    Formulario f;
    ui::Clic(f.CmdOrganizador);
    // Restored straight after the click: a failed ASSERT below leaves the test and would otherwise
    // leave the short writer installed for later tests.
    if (c.incompleto) DocumentosTarea::SetEscritorTrabajo(previo);

    // The question and the error, nothing more. Ignore is the critical answer, since carrying on
    // after the error must not lead to the success message.
    ASSERT_EQ(guion.Cajas().size(), 2u);
    EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - CmdOrganizador_Click");
    EXPECT_EQ(guion.Ultima().prompt.find("Comandos completados"), std::string::npos);
    // A failed compaction neither creates a missing store nor removes an existing one.
    EXPECT_EQ(c.almacen, fs::exists(archivo));
    if (c.almacen) {
      EXPECT_EQ(LeerBytes(archivo), antes);
    }
    // The work file must not be left behind, whichever answer was given.
    EXPECT_FALSE(fs::exists(carpeta.Archivo("$kestr$.000")));
  }
}

}  // namespace
