/*
 * The lookups try their sources in order and fall back to the next one rather than report a
 * failure. Opening a document is stricter: EjecutaArchivo checks the operation, the parameters and
 * the file, in that order, before it calls the opener kept in g_abridor. That opener and the
 * shared SistemaInfo are separate globals, so releasing the instance leaves the opener installed.
 */
#include "common/sistema_info.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/error.h"
#include "common/mensajes.h"
#include "common/utiles_comunes.h"
#include "common/texto.h"

namespace kes {
namespace {

std::unique_ptr<SistemaInfo> g_info;
AbridorArchivos g_abridor;

}  // namespace

std::string SistemaInfo::NombreEquipo() const {
  char buf[256] = {};
  // The zeroed buffer and the size one byte short leave a terminator even when a long name is cut.
  if (::gethostname(buf, sizeof buf - 1) == 0 && buf[0]) return buf;
  struct utsname u {};
  if (::uname(&u) == 0) return u.nodename;
  return {};
}

std::string SistemaInfo::UsuarioSesion() const {
  long tam = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit. The buffer must outlive res, whose strings
  // point into it.
  std::vector<char> buf(tam > 0 ? static_cast<size_t>(tam) : 16384);
  struct passwd pw {};
  struct passwd* res = nullptr;
  if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &res) == 0 && res && res->pw_name && *res->pw_name)
    return res->pw_name;
  for (const char* var : {"USER", "LOGNAME"}) {
    const char* e = std::getenv(var);
    std::string v = RecortarBlancos(e ? e : "");
    if (!v.empty()) return v;
  }
  // With no name found the caller still gets a non-empty text, such as "1000" for user id 1000.
  return std::to_string(::geteuid());
}

std::string SistemaInfo::CarpetaTemporal() const {
  for (const char* var : {"TMPDIR", "TEMP", "TMP"}) {
    const char* e = std::getenv(var);
    std::string v = RecortarBlancos(e ? e : "");
    while (v.size() > 1 && v.back() == '/') v.pop_back();
    if (!v.empty()) return v;
  }
  return "/tmp";
}

void SistemaInfo::EjecutaArchivo(long Ventana, const std::string& Operacion, const std::string& Ruta,
                                 const std::string& Parametros, const std::string& Carpeta, int ModoVentana) const {
  (void)Ventana;
  (void)Carpeta;
  (void)ModoVentana;
  std::string operacion = TextoMinusculas(Trim(Operacion));
  // " OPEN " passes, because spaces and letter case are removed first.
  if (!operacion.empty() && operacion != "open") throw ErrorDe(err::InvalidProcedureCall, Operacion);
  if (!Trim(Parametros).empty()) throw ErrorDe(err::InvalidProcedureCall, Parametros);
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path ruta = Ruta.empty() ? fs::path() : fs::absolute(fs::path(Ruta), ec);
  // The error_code overloads turn a file system failure into error 53 instead of a filesystem
  // exception.
  if (Ruta.empty() || ec || !fs::exists(ruta, ec)) throw ErrorDe(err::FileNotFound, Ruta);
  if (!g_abridor) throw CajaInesperada("apertura de documento sin servicio instalado: " + Ruta);
  if (!g_abridor(ruta.lexically_normal().string())) throw ErrorDe(err::PathFileAccess, Ruta);
}

AbridorArchivos SetAbridorArchivos(AbridorArchivos abridor) {
  AbridorArchivos previo = std::move(g_abridor);
  g_abridor = std::move(abridor);
  return previo;
}

SistemaInfo& gSistemaInfo() {
  if (!g_info) g_info = std::make_unique<SistemaInfo>();
  return *g_info;
}

void LiberarSistemaInfo() { g_info.reset(); }

}  // namespace kes
