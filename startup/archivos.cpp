#include "startup/archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "data/tratamiento_errores.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  bool Cerrar() {
    int r = ::close(fd);
    fd = -1;
    return r == 0;
  }
};

bool EscribirTodo(int fd, const char* datos, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, datos, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    datos += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Copies every byte of `origen` into `destino`, whatever the size.
bool CopiarContenido(int origen, int destino) {
  std::vector<char> bloque(1 << 16);
  for (;;) {
    ssize_t r = ::read(origen, bloque.data(), bloque.size());
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) return true;
    if (!EscribirTodo(destino, bloque.data(), static_cast<size_t>(r))) return false;
  }
}

}  // namespace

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

  Descriptor entrada;
  entrada.fd = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
  if (entrada.fd < 0) return false;

  // The copy keeps the permissions of the file it replaces.
  struct stat previo {};
  bool habia = ::stat(Destino.c_str(), &previo) == 0;
  std::random_device rd;
  std::string temporal;
  Descriptor salida;
  for (int intento = 0; salida.fd < 0; ++intento) {
    char sufijo[24];
    std::snprintf(sufijo, sizeof sufijo, ".%08x.tmp", rd());
    temporal = Destino + sufijo;
    salida.fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (salida.fd < 0 && (errno != EEXIST || intento > 100)) return false;
  }
  bool ok = (!habia || ::fchmod(salida.fd, previo.st_mode & 07777) == 0) && CopiarContenido(entrada.fd, salida.fd) &&
            ::fsync(salida.fd) == 0;
  ok = salida.Cerrar() && ok;
  ok = ok && ::rename(temporal.c_str(), Destino.c_str()) == 0;
  if (!ok) ::unlink(temporal.c_str());
  return ok;
}

}  // namespace kes
