/*
 * Keeps the list of documents of each task in a shared file of fixed-length records. Reading,
 * saving and compacting each take a Bloqueo first and work on the whole records that Registros
 * returns under it. Both ways of saving go through Escribir and differ only in the test that picks
 * the records to release. Released records stay in the file as blanks until Reorganizar rebuilds
 * it without them.
 */
#include "tasks/documentos_tarea.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/archivos_texto.h"
#include "common/error.h"
#include "common/utiles_comunes.h"
#include "startup/archivos.h"
#include "startup/formato.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

// The error number comes as an argument because cleanup calls made before this one may change
// errno.
[[noreturn]] void Falla(const std::string& ruta, int e) {
  if (e == ENOENT) throw Error(err::FileNotFound, "No se encontró el archivo " + ruta);
  throw Error(err::PathFileAccess, "Error de acceso a la ruta o el archivo " + ruta + ": " + std::strerror(e));
}

// Used only before the rename in Reorganizar, which is what makes the message's claim of an
// unmodified store true.
[[noreturn]] void Incompleto(const std::string& que, const std::string& ruta) {
  throw Error(err::PathFileAccess,
              "No se pudo completar " + que + " " + ruta + "; los Archivos Relacionados no se modificaron");
}

// Exclusive lock on the store for the life of the object, on the file that the path names
// once the lock is granted.
class Bloqueo {
 public:
  // With `crear` false a missing file ends in FileNotFound instead of being created.
  Bloqueo(const std::string& ruta, bool crear) {
    for (;;) {
      fd_ = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC | (crear ? O_CREAT : 0), 0666);
      if (fd_ < 0) Falla(ruta, errno);
      // Zero start and length cover the whole file, however far it grows, and
      // open-file-description locks require the zeroed l_pid.
      struct flock fl {};
      fl.l_type = F_WRLCK;
      fl.l_whence = SEEK_SET;
      // A signal can interrupt the wait; only then is the lock requested again.
      while (::fcntl(fd_, F_OFD_SETLKW, &fl) != 0)
        if (errno != EINTR) Soltar(ruta, errno);
      // A compaction may have renamed another file over the path while we waited.
      struct stat propio {}, actual {};
      if (::fstat(fd_, &propio) != 0) Soltar(ruta, errno);
      // Device and inode together identify the file. If they differ, or the path no longer exists,
      // the lock is on a file nobody will open again, so the descriptor is closed and the path
      // opened anew.
      if (::stat(ruta.c_str(), &actual) == 0 && propio.st_dev == actual.st_dev && propio.st_ino == actual.st_ino) {
        // Measured after the lock is granted, so an append by the previous holder is already
        // counted.
        tamanio_ = static_cast<size_t>(propio.st_size);
        modo_ = propio.st_mode & 07777;
        return;
      }
      ::close(fd_);
    }
  }
  // Closing the descriptor is what releases the lock.
  ~Bloqueo() { ::close(fd_); }
  // A copy would close the same descriptor twice and drop the lock early.
  Bloqueo(const Bloqueo&) = delete;
  Bloqueo& operator=(const Bloqueo&) = delete;

  size_t Tamanio() const { return tamanio_; }
  mode_t Modo() const { return modo_; }

 private:
  // Needed because the destructor does not run when the constructor throws. `e` is taken by value
  // before close can alter errno.
  [[noreturn]] void Soltar(const std::string& ruta, int e) {
    ::close(fd_);
    Falla(ruta, e);
  }
  int fd_ = -1;
  size_t tamanio_ = 0;
  mode_t modo_ = 0;
};

// The whole records of the locked store.
std::vector<std::string> Registros(const ArchivoRegistros& archivo, const Bloqueo& bloqueo) {
  std::vector<std::string> v = archivo.LeerTodos();
  // A 600-byte file gives 600 / 260 = 2 records; the remaining 80 bytes are not a record.
  v.resize(std::min(v.size(), bloqueo.Tamanio() / RegDocumentoTarea::kLargo));
  return v;
}

// Anything at the path, a dangling link included.
bool Ocupado(const std::string& ruta) {
  struct stat st {};
  if (::lstat(ruta.c_str(), &st) == 0) return true;
  // Only a path that does not exist counts as free; any other failure raises, so a name that
  // cannot be examined is never handed out.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  Falla(ruta, errno);
}

// True when the file holds exactly `largo` bytes, synced to disk.
bool Completo(const std::string& ruta, size_t largo) {
  int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) == largo;
  ::close(fd);
  return ok;
}

std::string ConCeros(size_t n, int digitos) {
  char b[32];
  // The width is a minimum: 7 with two digits gives "07", while 100 gives "100".
  std::snprintf(b, sizeof b, "%0*zu", digitos, n);
  return b;
}

void EscribirTrabajoNormal(const std::string& ruta, std::string_view bytes) { ReemplazarArchivo(ruta, bytes); }

DocumentosTarea::EscritorTrabajo& Escritor() {
  // The writer in force lives here for the whole process; SetEscritorTrabajo swaps it and
  // Reorganizar calls it.
  static DocumentosTarea::EscritorTrabajo e = EscribirTrabajoNormal;
  return e;
}

// Under the store's lock: releases the task's records that `liberar` picks, then appends
// one record per path of Rutas.
void Escribir(const std::string& Archivo, const Variant& IdTarea, const std::vector<std::string>& Rutas,
              const std::function<bool(const RegDocumentoTarea&)>& liberar) {
  Bloqueo bloqueo(Archivo, true);
  ArchivoRegistros archivo(Archivo, RegDocumentoTarea::kLargo);
  const std::vector<std::string> registros = Registros(archivo, bloqueo);
  const std::string libre = RegDocumentoTarea{}.Bytes();
  for (size_t k = 0; k < registros.size(); ++k) {
    const RegDocumentoTarea r = RegDocumentoTarea::Desde(registros[k]);
    // The task is tested first, so `liberar`, which may keep count of what it releases, sees only
    // this task's records. Record numbers start at 1, hence k + 1.
    if (r.EsDeTarea(IdTarea) && liberar(r)) archivo.Escribir(k + 1, libre);
  }
  // Appending continues after the last whole record. With 600 bytes the first new record is number
  // 3, at offset 520, and covers the 80-byte tail.
  size_t n = registros.size();
  for (const std::string& ruta : Rutas) {
    RegDocumentoTarea r;
    r.CodigoTarea = IdTarea.Texto();
    r.RutaArchivo = Trim(ruta);
    archivo.Escribir(++n, r.Bytes());
  }
}

}  // namespace

RegDocumentoTarea RegDocumentoTarea::Desde(std::string_view bytes) {
  RegDocumentoTarea r;
  r.CodigoTarea = CampoRegistro(bytes, 0, kLargoCodigo);
  r.RutaArchivo = CampoRegistro(bytes, kLargoCodigo, kLargoRuta);
  r.FinRegistro = CampoRegistro(bytes, kLargoCodigo + kLargoRuta, 2);
  return r;
}

std::string RegDocumentoTarea::Bytes() const {
  std::string r(kLargo, ' ');
  PonerCampo(r, 0, kLargoCodigo, CodigoTarea);
  PonerCampo(r, kLargoCodigo, kLargoRuta, RutaArchivo);
  PonerCampo(r, kLargoCodigo + kLargoRuta, 2, FinRegistro);
  return r;
}

bool RegDocumentoTarea::EnUso() const { return !LimpiaTexto(CodigoTarea).empty(); }

bool RegDocumentoTarea::EsDeTarea(const Variant& IdTarea) const {
  return IgualSinCaso(LimpiaTexto(CodigoTarea), Trim(IdTarea.Texto()));
}

namespace DocumentosTarea {

std::vector<std::string> Leer(const std::string& Archivo, const Variant& IdTarea) {
  Bloqueo bloqueo(Archivo, true);
  std::vector<std::string> rutas;
  for (const std::string& bytes : Registros(ArchivoRegistros(Archivo, RegDocumentoTarea::kLargo), bloqueo)) {
    RegDocumentoTarea r = RegDocumentoTarea::Desde(bytes);
    if (!r.EsDeTarea(IdTarea)) continue;
    // GrabarCambios cleans paths the same way, so a path returned here matches its record again
    // when the list is saved.
    std::string ruta = LimpiaTexto(r.RutaArchivo);
    if (!ruta.empty()) rutas.push_back(ruta);
  }
  return rutas;
}

void Grabar(const std::string& Archivo, const Variant& IdTarea, const std::vector<std::string>& Rutas) {
  // Every record of the task is released, so Rutas becomes its entire list.
  Escribir(Archivo, IdTarea, Rutas, [](const RegDocumentoTarea&) { return true; });
}

void GrabarCambios(const std::string& Archivo, const Variant& IdTarea, const std::vector<std::string>& Cargadas,
                   const std::vector<std::string>& Rutas) {
  // What was read and is still listed stays in its record; the rest of the read is released.
  std::vector<std::string> quitadas = Cargadas, agregadas;
  // Matches are taken one for one, so repeated paths count. With Cargadas A, B, B and Rutas B, C,
  // `quitadas` ends as A, B and `agregadas` as C.
  for (const std::string& ruta : Rutas) {
    auto it = std::find(quitadas.begin(), quitadas.end(), ruta);
    if (it != quitadas.end())
      quitadas.erase(it);
    else
      agregadas.push_back(ruta);
  }
  Escribir(Archivo, IdTarea, agregadas, [&quitadas](const RegDocumentoTarea& r) {
    auto it = std::find(quitadas.begin(), quitadas.end(), LimpiaTexto(r.RutaArchivo));
    if (it == quitadas.end()) return false;
    // Each removed path releases a single record; once used up, further records with the same path
    // stay.
    quitadas.erase(it);
    return true;
  });
}

std::string NombreRespaldo(const std::string& Archivo) {
  // "tareas.dat" gives "tareas.pld", then "tareas.p01". A name under three characters leaves just
  // "p" as the base.
  const std::string base = Archivo.substr(0, Archivo.size() < 3 ? 0 : Archivo.size() - 3) + "p";
  std::string nombre = base + "ld";
  for (size_t n = 1; Ocupado(nombre); ++n) nombre = base + ConCeros(n, 2);
  return nombre;
}

std::string NombreTrabajo(const std::string& Carpeta) {
  const std::string base = gUtilesComunes().AgregaBarra(Carpeta) + "$kestr$.";
  std::string nombre = base + ConCeros(0, 3);
  for (size_t n = 1; Ocupado(nombre); ++n) nombre = base + ConCeros(n, 3);
  return nombre;
}

std::string Reorganizar(const std::string& Archivo) {
  Bloqueo bloqueo(Archivo, false);
  ArchivoRegistros archivo(Archivo, RegDocumentoTarea::kLargo);

  const std::string respaldo = NombreRespaldo(Archivo);
  // The size taken under the lock is the reference; a backup of any other length is deleted and
  // the compaction stops before touching the store. After this check the backup remains even if a
  // later step fails.
  if (!CopiaArchivo(Archivo, respaldo) || !Completo(respaldo, bloqueo.Tamanio())) {
    ::unlink(respaldo.c_str());
    Incompleto("la copia de resguardo", respaldo);
  }

  std::string conservados;
  size_t cantidad = 0;
  for (const std::string& bytes : Registros(archivo, bloqueo)) {
    if (!RegDocumentoTarea::Desde(bytes).EnUso()) continue;
    // The original bytes are kept, not a record decoded and encoded again, so the records in use
    // pass over unchanged.
    conservados += bytes;
    ++cantidad;
  }

  // Beside the store, so that the rename below stays within one file system.
  std::string carpeta = fs::path(Archivo).parent_path().string();
  // A bare file name has no parent path; "." makes the work file and the directory sync below use
  // the current directory.
  if (carpeta.empty()) carpeta = ".";
  const std::string trabajo = NombreTrabajo(carpeta);
  try {
    Escritor()(trabajo, conservados);
  } catch (...) {
    ::unlink(trabajo.c_str());
    throw;
  }
  // The expected length comes from the record count: three records in use must give 780 bytes.
  if (!Completo(trabajo, cantidad * RegDocumentoTarea::kLargo)) {
    ::unlink(trabajo.c_str());
    Incompleto("el archivo de trabajo", trabajo);
  }
  // The other workstations keep the access they had.
  if (::chmod(trabajo.c_str(), bloqueo.Modo()) != 0) {
    // Saved before unlink, which may overwrite errno.
    int e = errno;
    ::unlink(trabajo.c_str());
    Falla(trabajo, e);
  }

  // One atomic step: readers see the old store or the new one, never none.
  if (::rename(trabajo.c_str(), Archivo.c_str()) != 0) {
    int e = errno;
    ::unlink(trabajo.c_str());
    Falla(Archivo, e);
  }
  // Syncing the directory makes the rename itself last through a power cut. The store is already
  // replaced by now, so a failure here is not reported.
  int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return respaldo;
}

EscritorTrabajo SetEscritorTrabajo(EscritorTrabajo escritor) {
  // The previous writer is returned so that the caller can put it back afterwards.
  EscritorTrabajo previo = std::move(Escritor());
  Escritor() = escritor ? std::move(escritor) : EscritorTrabajo(EscribirTrabajoNormal);
  return previo;
}

}  // namespace DocumentosTarea
}  // namespace kes
