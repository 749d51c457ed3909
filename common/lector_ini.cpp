/*
 * Looks up one value in an INI file and hands out a shared reader. Each lookup reads the file
 * again, so edits show at once, and scans it line by line until the key turns up or its section
 * ends. The reader itself holds no data.
 */
#include "common/lector_ini.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "common/archivos_texto.h"
#include "common/error.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "common/texto.h"

namespace fs = std::filesystem;

namespace kes {
namespace {

std::unique_ptr<LectorIni> g_lector;

}  // namespace

std::string LectorIni::LeeValorIni(const std::string& archivo, std::string_view seccion, std::string_view clave,
                                   std::string_view defecto) const {
  fs::path ruta(archivo);
  if (!ruta.has_parent_path()) ruta = fs::path(programa::Carpeta()) / ruta;
  std::vector<std::string> lineas;
  try {
    lineas = LeerLineas(ruta.string());
  } catch (const Error&) {
    return std::string(defecto);
  }
  const std::string buscada = RecortarBlancos(seccion), llave = RecortarBlancos(clave);
  bool dentro = false, vista = false;
  for (const auto& l : lineas) {
    const std::string t = RecortarBlancos(l);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      if (vista) break;  // only the first section of that name counts
      size_t fin = t.find(']');
      // A header without "]" is taken to the end of the line; text after "]" is ignored.
      const std::string nombre = RecortarBlancos(t.substr(1, fin == std::string::npos ? std::string::npos : fin - 1));
      dentro = vista = IgualSinCaso(nombre, buscada);
      continue;
    }
    if (!dentro) continue;
    size_t igual = t.find('=');
    if (igual == std::string::npos || !IgualSinCaso(RecortarBlancos(t.substr(0, igual)), llave)) continue;
    // Splits at the first "=", so the value may contain others. A key with nothing after it gives
    // "", not the default.
    std::string v = RecortarBlancos(t.substr(igual + 1));
    // Blanks inside the quotes survive, since trimming came first.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
  }
  return std::string(defecto);
}

// The reference is valid until LiberarLectorIni; a later call creates a new reader.
LectorIni& gLectorIni() {
  if (!g_lector) g_lector = std::make_unique<LectorIni>();
  return *g_lector;
}

void LiberarLectorIni() { g_lector.reset(); }

}  // namespace kes
