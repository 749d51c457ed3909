// The service-task form's related documents: the list of tab 2, its toolbar and the
// compaction of the store.
#include "common/archivos_texto.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/sistema_info.h"
#include "common/utiles_comunes.h"
#include "startup/estado.h"
#include "tasks/documentos_tarea.h"
#include "tasks/frm_v_ta_labores.h"

namespace kes {
namespace {

// Keeps the list of a task's document paths and carries its changes to the store at
// gRutaDocTareas. Loading fills ListView1 and remembers the task in TareaDocumentos and the paths
// read in DocumentosCargados. Adding and removing from the toolbar change the list alone; the
// store is written when GrabarDocumentosTarea passes on both the remembered and the current paths.
// ConectarDocumentos has to run before the first click, since it sets the handlers.
constexpr int kImagenDocumento = 5;
constexpr const char* kAviso = "Aviso al operador";

// Buttons of TbarDoc by index.
constexpr int kAgregar = 1, kEliminar = 2, kEjecutar = 3;

constexpr const char* kPreguntaReorganizar =
    "Este proceso reorganizará las páginas de datos de los Archivos Relacionados, antes de acptar este proceso, "
    "asegurese de que ninguna terminal este dentro del sistema, lo cual ocasionaria la perdida de dichos datos";
constexpr const char* kReorganizado =
    "Comandos completados con éxito, se ha realizado una copia de resguardo de sus archivos en ";
constexpr const char* kNoSePuedeGuardar = "El nombre del archivo contiene caracteres que no se pueden guardar: ";

}  // namespace

void frmV_TA_Labores::ConectarDocumentos() {
  ListView1.Icons(&ImageList1);
  ListView1.SmallIcons(&ImageList1);
  TbarDoc.ButtonClick = [this](ui::Button& Button) { TbarDoc_ButtonClick(Button); };
  CmdOrganizador.Click = [this] { CmdOrganizador_Click(); };
}

void frmV_TA_Labores::CargarDocumentosTarea(const Variant& IdTarea) {
  ListView1.ListItems.Clear();
  // Forgotten before the read: if Leer throws, the emptied list is not left beside the paths of
  // the earlier task, which a later save would take for removed documents.
  OlvidarDocumentos();
  std::vector<std::string> rutas = DocumentosTarea::Leer(gRutaDocTareas, IdTarea);
  for (const std::string& ruta : rutas) {
    ui::ListItem& item = ListView1.ListItems.Add(-1, "", ruta);
    item.Icon(kImagenDocumento);
    item.SmallIcon(kImagenDocumento);
  }
  TareaDocumentos = Trim(IdTarea.Texto());
  DocumentosCargados = std::move(rutas);
}

void frmV_TA_Labores::OlvidarDocumentos() {
  TareaDocumentos.clear();
  DocumentosCargados.clear();
}

void frmV_TA_Labores::GrabarDocumentosTarea(const Variant& IdTarea) {
  std::vector<std::string> rutas;
  for (int i = 1; i <= ListView1.ListItems.Count(); ++i) rutas.push_back(ListView1.ListItems(i).Text());
  // What the list was filled with counts only for the task it was filled for.
  if (!IgualSinCaso(TareaDocumentos, Trim(IdTarea.Texto()))) OlvidarDocumentos();
  // Both lists are passed so that a change can be told from what was there: with a and b loaded
  // and b and c now in the list, a was removed and c added.
  DocumentosTarea::GrabarCambios(gRutaDocTareas, IdTarea, DocumentosCargados, rutas);
  // Reading back makes the stored paths the new starting point, so a second save does not count
  // the same changes again.
  CargarDocumentosTarea(IdTarea);
}

void frmV_TA_Labores::CmdOrganizador_Click() {
  Pasos p(ManejaErrorEn("CmdOrganizador_Click"));
  bool seguir = false;
  p([&] {
    seguir = MsgBox(kPreguntaReorganizar, vb::YesNo | vb::Question | vb::DefaultButton1, kAviso) == vb::Yes;
  });
  // seguir starts false and stays so if the question itself fails, so the store is compacted just
  // after an explicit Yes.
  if (!seguir) return;
  // A compaction that failed is never followed by the success message, whatever the answer.
  std::string respaldo;
  p([&] { respaldo = DocumentosTarea::Reorganizar(gRutaDocTareas); });
  if (respaldo.empty()) return;
  p([&] { MsgBox(kReorganizado + respaldo, vb::OKOnly | vb::Question, kAviso); });
}

void frmV_TA_Labores::TbarDoc_ButtonClick(ui::Button& Button) {
  Pasos p(ManejaErrorEn("TbarDoc_ButtonClick"));
  p([&] {
    switch (Button.Index()) {
      case kAgregar: {
        if (!DialogoArchivo1) DialogoArchivo1 = std::make_unique<ui::DialogoArchivo>();
        ui::DialogoArchivo& d = *DialogoArchivo1;
        d.FiltroArchivos = "Todos los archivos|*.*";
        d.TituloDialogo = "Buscar Archivos";
        d.IndiceFiltro = 1;
        d.OpcionAbrir = true;
        d.MostrarAbrir();
        // This return ends the step's lambda, and the list stays as it was.
        if (d.FueCancelado || d.NombreArchivo.empty()) return;
        // The store keeps Windows-1252 only: such a name would come back with "?" in it.
        if (!CabeEnWin1252(d.NombreArchivo)) {
          MsgBox(kNoSePuedeGuardar + d.NombreArchivo, vb::Information, kAviso);
          return;
        }
        ListView1.ListItems.Add(-1, "", d.NombreArchivo).SmallIcon(kImagenDocumento);
        ListView1.Refresh();
        return;
      }
      case kEliminar: {
        ui::ListItem* item = ListView1.SelectedItem();
        // Takes the path off the list alone; the store keeps it until the task is saved, and the
        // file on disk is not touched here.
        if (item && !Trim(item->Text()).empty()) ListView1.ListItems.Remove(item->Index());
        return;
      }
      case kEjecutar: {
        ui::ListItem* item = ListView1.SelectedItem();
        if (!item) return;
        gSistemaInfo().EjecutaArchivo(0, "open", Trim(item->Text()), "", "", 1);
        return;
      }
      default: return;
    }
  });
}

}  // namespace kes
