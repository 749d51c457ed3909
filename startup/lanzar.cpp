#include "startup/lanzar.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/utiles_comunes.h"
#include "common/linea_parametros.h"
#include "common/mensajes.h"
#include "common/programa.h"
#include "data/db_dll.h"
#include "data/tratamiento_errores.h"
#include "startup/estado.h"
#include "common/texto.h"

extern char** environ;

namespace fs = std::filesystem;

namespace kes {
namespace {

std::string Desde7(const std::string& s) { return s.size() > 6 ? s.substr(6) : std::string(); }

// Programs started and not yet reaped. The started program runs beside this one; its exit
// status is collected on the next launch so it does not linger as a zombie.
std::vector<pid_t>& Lanzados() {
  static std::vector<pid_t> v;
  return v;
}

void RecogerTerminados() {
  std::erase_if(Lanzados(), [](pid_t p) {
    int st = 0;
    pid_t r = waitpid(p, &st, WNOHANG);
    return r == p || r == -1;
  });
}

// The program file in the program folder, else beside the executable; names are matched
// without regard to case when no file has the exact name.
fs::path BuscarEnCarpetas(const std::string& nombre) {
  std::vector<fs::path> carpetas{fs::path(programa::Carpeta())};
  fs::path exe = programa::CarpetaEjecutable();
  if (!exe.empty() && exe != carpetas[0]) carpetas.push_back(exe);
  std::error_code ec;
  for (const auto& c : carpetas)
    if (fs::is_regular_file(c / nombre, ec)) return c / nombre;
  const std::string buscado = TextoMayusculas(nombre);
  for (const auto& c : carpetas)
    for (const auto& e : fs::directory_iterator(c, ec))
      if (e.is_regular_file(ec) && TextoMayusculas(e.path().filename().string()) == buscado) return e.path();
  return carpetas[0] / nombre;
}

pid_t Lanzar(const std::string& ruta, const std::string& argumento) {
  std::vector<char*> argv{const_cast<char*>(ruta.c_str()), const_cast<char*>(argumento.c_str()), nullptr};
  pid_t pid = 0;
  int r = posix_spawn(&pid, ruta.c_str(), nullptr, nullptr, argv.data(), environ);
  if (r == 0) return pid;
  // The description names the program only: the argument carries the password.
  if (r == ENOENT || r == ENOTDIR) throw ErrorDe(err::FileNotFound, ruta, "MenuExes");
  if (r == EACCES || r == EPERM) throw ErrorDe(err::PathFileAccess, ruta, "MenuExes");
  throw Error(err::InvalidProcedureCall, std::string(std::strerror(r)) + ": " + ruta, "MenuExes");
}

}  // namespace

void MenuExes(const std::string& Programa, std::string& ParametroAdicional, long& Pid,
              const ConexionLanzamiento& conexion, const Pasos::Manejador& manejador) {
  Pasos paso(manejador ? manejador : Pasos::Manejador(Pasos::Saltar));
  std::string linea, ruta, propio;
  paso([&] {
    if (size_t b = ParametroAdicional.find(' '); b != std::string::npos) ParametroAdicional.erase(0, b + 1);
  });
  paso([&] {
    linea = LineaParametrosLanzamiento(conexion.Servidor, conexion.DBName, conexion.Usuario, conexion.UserPassWord,
                                       ParametroAdicional, gUsuarioLogeado, gCaja);
  });
  paso([&] {
    const bool completa = Programa.find_first_of("\\/") != std::string::npos;
    std::string texto = completa || ContieneSinCaso(Programa, "SHELL") ? Desde7(Programa) : Programa;
    // The program name ends at the first blank; what follows is the caller's own text.
    size_t b = texto.find(' ');
    std::string nombre = texto.substr(0, b);
    propio = b == std::string::npos ? std::string() : texto.substr(b + 1);
    if (completa) {
      std::replace(nombre.begin(), nombre.end(), '\\', '/');
      ruta = nombre;
    } else {
      ruta = BuscarEnCarpetas(nombre).string();
    }
  });
  paso([&] {
    RecogerTerminados();
    pid_t pid = Lanzar(ruta, propio + linea);
    Lanzados().push_back(pid);
    Pid = pid;
  });
  paso([&] {
    if (Pid == 0)
      MsgBox("Opcion no Implementada!\rComuniquese con su proveedor de sistemas", vb::OKOnly + vb::Critical, "Atención");
  });
}

void MenuExes(const std::string& Programa, std::string& ParametroAdicional, long& Pid) {
  DB_Dll& db = gDbDll();
  ConexionLanzamiento conexion{db.gServidor, db.gDBName, db.gUsuario, db.gUserPassWord};
  MenuExes(Programa, ParametroAdicional, Pid, conexion,
           [](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "MenuExes"); });
}

}  // namespace kes
