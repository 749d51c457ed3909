/*
 * Resolves a configured folder to a full path and probes it for a picture, one extension after
 * another. The search builds on the resolved folder, so a relative one is looked up under the
 * program folder.
 */
#include "tables/rt_img_thumbs.h"

#include <algorithm>

#include "common/programa.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "startup/archivos.h"

namespace kes::Rt_ImgThumbs {
namespace {

constexpr size_t kLargoMinimo = 3;
constexpr const char* kExtensiones[] = {"jpg", "jpeg", "bmp", "gif", "png"};

}  // namespace

std::string RutaCompleta(const std::string& Ruta) {
  std::string ruta = Ruta;
  std::replace(ruta.begin(), ruta.end(), '\\', '/');
  // This check also guarantees that ruta[1] below can be read.
  if (ruta.size() < kLargoMinimo) return "";
  const UtilesComunes& u = gUtilesComunes();
  const bool absoluta = ruta.front() == '/' || ruta[1] == ':';
  const size_t punto = ruta.find('.');
  // A point in first place does not make a file: "./img" is still a folder and gets its trailing
  // "/".
  const bool archivo = punto != std::string::npos && punto >= 1;
  if (archivo) return absoluta ? ruta : u.AgregaBarra(programa::Carpeta()) + ruta;
  return u.AgregaBarra(absoluta ? ruta : u.AgregaBarra(programa::Carpeta()) + ruta);
}

std::string BuscarArchivoImagen(const std::string& Nombre, const std::string& Carpeta) {
  const std::string base = RutaCompleta(Carpeta) + Trim(Nombre) + ".";
  for (const char* extension : kExtensiones)
    if (ExisteArchivo(base + extension)) return base + extension;
  return "";
}

}  // namespace kes::Rt_ImgThumbs
