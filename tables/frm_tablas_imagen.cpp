// The master-tables form's picture of an item group.
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "startup/archivos.h"
#include "tables/frm_tablas.h"
#include "tables/rt_img_thumbs.h"

namespace kes {
namespace {

constexpr const char* kPrefijoImagen = "rubro_";
constexpr const char* kSinArchivo = "No existe el archivo...";
constexpr const char* kTituloAviso = "Aviso al operador!!!";

}  // namespace

// The code is searched afresh on each call; when no picture is found the search gives "" and
// AsignarFoto returns at once, leaving whatever was already shown.
void frmTablas::MostrarImagen() {
  AsignarFoto(Rt_ImgThumbs::BuscarArchivoImagen(kPrefijoImagen + Trim(TxtFields(0).Text()), CarpetaImagenes));
}

void frmTablas::AsignarFoto(const std::string& Imagen) {
  if (Imagen.empty()) return;
  // A load that fails is told to the operator and the picture cleared; the 0 returned then leaves
  // the procedure, so Refresh is not reached.
  Pasos p([&](const kes::Error& e) {
    MsgBox(e.Description, vb::Critical, kTituloAviso);
    IgnorandoFallo([&] { Picture1.Picture(ui::Picture()); });
    return 0;
  });
  p([&] {
    if (ExisteArchivo(Imagen)) {
      Picture1.Picture(ui::LoadPicture(Imagen));
      Picture1.ToolTipText(Imagen);
    } else {
      Picture1.Picture(ui::Picture());
      Picture1.ToolTipText(kSinArchivo);
    }
  });
  p([&] { Picture1.Refresh(); });
}

}  // namespace kes
