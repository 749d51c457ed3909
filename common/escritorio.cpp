/*
 * Finds the user's desktop folder and writes a launcher for the running program into it.
 * CarpetaEscritorio tries its sources in order and takes the first that is not empty, without
 * checking that the folder exists; CrearAccesoDirecto makes that check before it writes. The
 * folder given to SetCarpetaEscritorio is kept in one process-wide string that outranks the
 * environment.
 */
#include "common/escritorio.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/archivos_texto.h"
#include "common/error.h"
#include "common/programa.h"
#include "common/texto.h"

namespace fs = std::filesystem;

namespace kes {

namespace {

// The desktop entry of the XDG user-dirs file ("$HOME/..." or an absolute path).
std::string EscritorioUserDirs() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string h = home && *home ? home : "";
  fs::path cfg = xdg && *xdg ? fs::path(xdg) : fs::path(h) / ".config";
  std::vector<std::string> lineas;
  try {
    // A file that cannot be read is no error here: the empty result lets CarpetaEscritorio go on
    // to its last choice.
    lineas = LeerLineas((cfg / "user-dirs.dirs").string());
  } catch (const Error&) {
    return {};
  }
  for (const auto& l : lineas) {
    std::string t = Trim(l);
    const std::string clave = "XDG_DESKTOP_DIR=";
    if (t.rfind(clave, 0) != 0) continue;
    std::string v = t.substr(clave.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) {
      if (h.empty()) return {};
      // Drops the five characters of "$HOME" and keeps the slash: "$HOME/Escritorio" with home
      // "/home/u" becomes "/home/u/Escritorio".
      v = h + v.substr(5);
    }
    // A relative value is passed over and the search goes on with the lines below it.
    if (!v.empty() && v.front() == '/') return v;
  }
  return {};
}

std::string g_escritorio;

// A desktop-entry string value: backslash, line breaks escaped.
std::string ValorEntrada(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\\') r += "\\\\";
    else if (c == '\n') r += "\\n";
    else if (c == '\r') r += "\\r";
    else r += c;
  }
  return r;
}

// The program path as an Exec argument: quoted, with the reserved characters escaped.
std::string ArgumentoExec(const std::string& ruta) {
  std::string q = "\"";
  for (char c : ruta) {
    // First of two layers of escaping; ValorEntrada then doubles each backslash added here. The
    // path /a$b becomes "/a\$b" with its quotes and is written as "/a\\$b". A percent sign is
    // doubled because a single one starts a field code in Exec.
    if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
    if (c == '%') q += '%';
    q += c;
  }
  q += "\"";
  return ValorEntrada(q);
}

}  // namespace

void SetCarpetaEscritorio(const std::string& carpeta) { g_escritorio = carpeta; }

std::string CarpetaEscritorio() {
  if (!g_escritorio.empty()) return g_escritorio;
  if (const char* e = std::getenv("XDG_DESKTOP_DIR"); e && *e) return e;
  if (std::string u = EscritorioUserDirs(); !u.empty()) return u;
  const char* home = std::getenv("HOME");
  return home && *home ? (fs::path(home) / "Desktop").string() : std::string();
}

std::string CrearAccesoDirecto(const std::string& nombre) {
  std::string carpeta = CarpetaEscritorio();
  std::error_code ec;
  // With an error_code, is_directory gives false instead of throwing, so a folder that cannot be
  // examined also ends in this error.
  if (carpeta.empty() || !fs::is_directory(carpeta, ec))
    throw Error(err::PathNotFound, "No se encontró la carpeta del escritorio" + (carpeta.empty() ? std::string() : ": " + carpeta));
  fs::path programa = fs::path(programa::CarpetaEjecutable()) / programa::Nombre();
  fs::path icono = fs::path(programa::CarpetaEjecutable()) / (programa::Nombre() + ".png");
  std::string texto;
  texto += "[Desktop Entry]\n";
  texto += "Type=Application\n";
  texto += "Version=1.0\n";
  texto += "Name=" + ValorEntrada(nombre) + "\n";
  texto += "Exec=" + ArgumentoExec(programa.string()) + "\n";
  texto += "Path=" + ValorEntrada(programa.parent_path().string()) + "\n";
  texto += "Icon=" + ValorEntrada(icono.string()) + "\n";
  texto += "Terminal=false\n";
  std::string ruta = (fs::path(carpeta) / (nombre + ".desktop")).string();
  // The file must be in place before chmod can mark it.
  ReemplazarArchivo(ruta, texto);
  // Desktops start only entries marked executable.
  if (::chmod(ruta.c_str(), 0755) != 0)
    throw Error(err::PathFileAccess, "No se puede marcar como ejecutable " + ruta + ": " + std::strerror(errno));
  return ruta;
}

}  // namespace kes
