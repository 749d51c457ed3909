#include "startup/archivos.h"

#include <filesystem>

#include "common/archivos_texto.h"
#include "common/error.h"
#include "data/tratamiento_errores.h"

namespace kes {

namespace fs = std::filesystem;

bool ExisteArchivo(const std::string& Ruta) {
  // The path is taken as written: quotes are part of the name here.
  return Ruta.find('"') == std::string::npos && PuedeAbrirArchivo(Ruta);
}

bool CopiaArchivo(const std::string& Origen, const std::string& Destino) {
  if (!PuedeAbrirArchivo(Origen)) return false;
  std::string origen;
  for (char c : Origen)
    if (c != '"') origen += c;
  std::error_code ec;
  if (fs::exists(Destino, ec) && fs::equivalent(origen, Destino, ec)) return false;

  // One atomic replace: a temporary file beside the destination, synced, renamed over it.
  try {
    ReemplazarArchivo(Destino, LeerBytes(origen));
  } catch (const Error&) {
    return false;
  }
  return true;
}

}  // namespace kes
