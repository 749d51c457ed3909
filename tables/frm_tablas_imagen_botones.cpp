// The master-tables form's item-group picture: adding, rebuilding and removing it.
#include <filesystem>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "tables/frm_tablas.h"
#include "tables/rt_img_thumbs.h"

namespace kes {
namespace {

constexpr const char* kPrefijo = "rubro_";
constexpr const char* kFiltro = "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico";
constexpr const char* kTitulo = "Buscar Archivos";
constexpr int kFiltroImagenes = 1;
constexpr const char* kCodigoNoValido = "El código no puede nombrar la imagen del rubro: ";
// A step handler's answer that leaves the procedure without a message.
constexpr int kSalirCallado = 0;

}  // namespace

// The base goes into names of files that are written and deleted, so a code holding a separator, a
// colon or ".." is refused before a file is touched. Code "0012" gives "rubro_0012"; on false,
// base is left as it was.
bool frmTablas::BaseImagen(std::string& base) {
  const std::string codigo = Trim(TxtFields(0).Text());
  if (!Rt_ImgThumbs::NombreDentroDeCarpeta(codigo)) {
    MsgBox(kCodigoNoValido + codigo, vb::Exclamation);
    return false;
  }
  base = kPrefijo + codigo;
  return true;
}

void frmTablas::CmdBuscar_Click() {
  std::string base;
  if (!BaseImagen(base)) return;
  // A failed step ends the procedure without a message, and the steps after it are not run.
  Pasos p([](const kes::Error&) { return kSalirCallado; });
  std::string archivo;
  p([&] {
    if (!DialogoArchivo1) DialogoArchivo1 = std::make_unique<ui::DialogoArchivo>();
    ui::DialogoArchivo& d = *DialogoArchivo1;
    d.FiltroArchivos = kFiltro;
    d.TituloDialogo = kTitulo;
    d.IndiceFiltro = kFiltroImagenes;
    d.OpcionAbrir = true;
    d.MostrarAbrir();
    archivo = d.NombreArchivo;
  });
  if (p.Salio() || archivo.empty()) return;
  // Stays false when GenerarMiniaturas refuses or raises, so a picture that was not stored is
  // neither shown nor rebuilt.
  bool guardada = false;
  p([&] {
    std::string destino;
    guardada = Rt_ImgThumbs::GenerarMiniaturas(CarpetaImagenes, archivo, base, 0, destino);
  });
  if (!guardada) return;
  // Index 5 - 1 = 4 is the largest thumbnail, fitted into 300 x 360.
  p([&] { AsignarFoto(Rt_ImgThumbs::RutaMiniatura(CarpetaImagenes, base, Rt_ImgThumbs::kMiniaturas - 1)); });
  p([&] { GrabaImagen(); });
}

// The picture found is already the stored one, so GenerarMiniaturas copies nothing and only writes
// the thumbnails anew from it.
void frmTablas::GrabaImagen() {
  std::string base;
  if (!BaseImagen(base)) return;
  Pasos p(ManejaErrorEn("GrabaImagen"));
  std::string imagen;
  p([&] { imagen = Trim(Rt_ImgThumbs::BuscarArchivoImagen(base, CarpetaImagenes)); });
  if (imagen.empty()) return;
  p([&] {
    std::string destino;
    Rt_ImgThumbs::GenerarMiniaturas(CarpetaImagenes, imagen, base, 0, destino);
  });
}

void frmTablas::cmdQuitar_Click() {
  std::string base;
  if (!BaseImagen(base)) return;
  // Each deletion is a step of its own, so one failure does not stop the others; remove does not
  // treat a missing file as an error.
  Pasos p(Pasos::Saltar);
  p([&] { Picture1.Picture(ui::Picture()); });
  std::string imagen;
  p([&] { imagen = Rt_ImgThumbs::BuscarArchivoImagen(base, CarpetaImagenes); });
  if (!imagen.empty()) p([&] { std::filesystem::remove(imagen); });
  // No program keeps showing a removed picture.
  for (int t = 0; t < Rt_ImgThumbs::kMiniaturas; ++t)
    p([&] { std::filesystem::remove(Rt_ImgThumbs::RutaMiniatura(CarpetaImagenes, base, t)); });
}

// Trimming comes first, so outer spaces are dropped instead of becoming "_". If LimpiaCadena
// changes nothing, "A/B 10%" becomes "A_B_10_".
std::string frmTablas::NombreValido(const std::string& Cual) const {
  std::string nombre = gUtilesComunes().LimpiaCadena(Trim(Cual));
  for (const char* c : {"/", " ", ",", ".", "%", "&", "@"}) nombre = gUtilesComunes().ReemplazaTexto(nombre, c, "_");
  return nombre;
}

}  // namespace kes
