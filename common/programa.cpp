/*
 * Works out who the running program is and where its files live, and ends it through a replaceable
 * hook. A value set by a setter wins, then the environment, then a default derived from the
 * executable's path or the user's home. Folders are worked out again at each call, so a change in
 * the environment or in write permission shows at once.
 */
#include "common/programa.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace kes::programa {
namespace {
// For these strings, empty means not set, which is why passing an empty text to a setter brings
// the default back.
std::string g_nombre;
std::string g_carpeta;
std::string g_carpeta_config;
std::string g_ejecutable;
HookTerminar g_hook;

std::string Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "/tmp";
}

std::string Ejecutable() {
  if (!g_ejecutable.empty()) return g_ejecutable;
  // Read once: the image of a running process does not change.
  static const std::string propio = [] {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
  }();
  return propio;
}
// An unknown executable path gives an empty folder, which counts as not writable.
bool EjecutableEscribible() {
  const std::string dir = fs::path(Ejecutable()).parent_path().string();
  return !dir.empty() && access(dir.c_str(), W_OK) == 0;
}

// The user's data folder of the suite: $XDG_DATA_HOME/kes, else ~/.local/share/kes.
std::string CarpetaDatos() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path datos = (xdg && *xdg) ? fs::path(xdg) : fs::path(Home()) / ".local" / "share";
  return (datos / "kes").string();
}
}  // namespace

void Inicializar(const char* argv0) {
  g_ejecutable = Ejecutable();
  // A relative argv0 is resolved against the current directory, so this must run before the
  // program changes it.
  if (g_ejecutable.empty() && argv0) g_ejecutable = fs::absolute(argv0).string();
}

std::string Nombre() {
  if (!g_nombre.empty()) return g_nombre;
  // Only the last extension is dropped: "caja.v2.bin" gives "caja.v2".
  return fs::path(Ejecutable()).stem().string();
}
void SetNombre(const std::string& nombre) { g_nombre = nombre; }

std::string CarpetaEjecutable() { return fs::path(Ejecutable()).parent_path().string(); }

std::string Carpeta() {
  if (!g_carpeta.empty()) return g_carpeta;
  if (const char* e = std::getenv("KES_CARPETA"); e && *e) {
    std::string c = fs::path(e).lexically_normal().string();
    while (c.size() > 1 && c.back() == '/') c.pop_back();  // "/x/y/" -> "/x/y"
    return c;
  }
  std::string dir = CarpetaEjecutable();
  if (EjecutableEscribible()) return dir;
  const std::string datos = CarpetaDatos();
  std::error_code ec;
  // A failure to create the folder is not reported here; the path is returned either way.
  fs::create_directories(datos, ec);
  return datos;
}
void SetCarpeta(const std::string& carpeta) { g_carpeta = carpeta; }
void SetEjecutable(const std::string& ruta) { g_ejecutable = ruta; }

std::string AvisoCarpeta() {
  // Follows the same choices as Carpeta(), so the two must change together or the notice would not
  // match the folder in use.
  if (!g_carpeta.empty() || EjecutableEscribible()) return {};
  if (const char* e = std::getenv("KES_CARPETA"); e && *e) return {};
  return "No se puede escribir en la carpeta del programa, " + CarpetaEjecutable() +
         ": el programa usa la carpeta " + Carpeta() +
         ". Allí busca la base de datos embebida y guarda sus archivos; los que están junto al programa no se "
         "usan. Para usar otra carpeta, defina la variable KES_CARPETA.";
}

std::string CarpetaConfiguracion() {
  if (!g_carpeta_config.empty()) return g_carpeta_config;
  if (const char* e = std::getenv("KES_CONFIG"); e && *e) return e;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path p = (xdg && *xdg) ? fs::path(xdg) : fs::path(Home()) / ".config";
  return (p / "kes").string();
}
void SetCarpetaConfiguracion(const std::string& carpeta) { g_carpeta_config = carpeta; }

void Terminar(int codigo) {
  if (g_hook) g_hook(codigo);
  else std::exit(codigo);
  // Reached only when a hook returns. The exception keeps the promise not to return, and as an
  // Interrupcion it passes through the step handlers.
  throw ProgramaTerminado(codigo);
}

HookTerminar SetHookTerminar(HookTerminar hook) {
  auto prev = std::move(g_hook);
  g_hook = std::move(hook);
  return prev;
}

}  // namespace kes::programa
