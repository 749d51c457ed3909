#include "common/lector_ini.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "common/archivos_texto.h"
#include "common/error.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"

namespace fs = std::filesystem;

namespace kes {
namespace {

std::unique_ptr<LectorIni> g_lector;

std::string_view Recortar(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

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
  std::string_view buscada = Recortar(seccion), llave = Recortar(clave);
  bool dentro = false, vista = false;
  for (const auto& l : lineas) {
    std::string_view t = Recortar(l);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      if (vista) break;  // only the first section of that name counts
      size_t fin = t.find(']');
      std::string_view nombre = Recortar(t.substr(1, fin == std::string_view::npos ? std::string_view::npos : fin - 1));
      dentro = vista = IgualSinCaso(nombre, buscada);
      continue;
    }
    if (!dentro) continue;
    size_t igual = t.find('=');
    if (igual == std::string_view::npos || !IgualSinCaso(Recortar(t.substr(0, igual)), llave)) continue;
    std::string_view v = Recortar(t.substr(igual + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return std::string(defecto);
}

LectorIni& gLectorIni() {
  if (!g_lector) g_lector = std::make_unique<LectorIni>();
  return *g_lector;
}

void LiberarLectorIni() { g_lector.reset(); }

}  // namespace kes
