/*
 * Converts text between UTF-8 and Windows-1252 and does the file work built on it: whole reads,
 * appended lines, atomic replacement and fixed-length records. Text goes through code points one
 * character at a time, while record contents stay raw bytes until CampoRegistro or PonerCampo
 * converts a field. System call failures end in FallaAcceso, which turns errno into an Error.
 * Whole-file rewrites go through ReemplazarArchivo; single records are written in place.
 */
#include "common/archivos_texto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

#include "common/error.h"

namespace fs = std::filesystem;

namespace kes {
namespace {

constexpr long kLongitudRegistro = 59;  // bad record length
constexpr long kNumeroRegistro = 63;    // bad record number

// Code points of 0x80..0x9F; 0 marks the unassigned codes (kept as C1 controls).
constexpr char16_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80..0x9F a Windows-1252 byte equals its code point. Inside, 0x80 gives 0x20AC, while
// the unassigned 0x81 stays 0x81.
char32_t CodigoAUnicode(unsigned char b) {
  if (b < 0x80 || b >= 0xA0) return b;
  char16_t u = kAltos[b - 0x80];
  return u ? u : b;
}

// Three bytes are enough because the input comes from CodigoAUnicode, whose highest value is
// 0x2122. For example 0x20AC becomes E2 82 AC.
void PonerUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Next code point of a UTF-8 text; nullopt for a broken sequence (one byte is consumed).
std::optional<char32_t> SiguienteUtf8(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int resto;
  char32_t c, minimo;
  if ((b & 0xE0) == 0xC0) { resto = 1; c = b & 0x1F; minimo = 0x80; }
  else if ((b & 0xF0) == 0xE0) { resto = 2; c = b & 0x0F; minimo = 0x800; }
  else if ((b & 0xF8) == 0xF0) { resto = 3; c = b & 0x07; minimo = 0x10000; }
  else return std::nullopt;
  // j runs ahead and i follows only on success, so after a broken sequence reading resumes at the
  // byte behind the lead byte.
  size_t j = i;
  for (int k = 0; k < resto; ++k, ++j) {
    if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
  }
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i = j;
  return c;
}

// Inverse of CodigoAUnicode. A C1 control is accepted only in an unassigned slot: 0x81 returns to
// byte 0x81, but 0x80 gives "?" because that byte belongs to 0x20AC.
char UnicodeACodigo(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int k = 0; k < 32; ++k) {
    char16_t u = kAltos[k];
    if ((u && u == c) || (!u && c == static_cast<char32_t>(0x80 + k))) return static_cast<char>(0x80 + k);
  }
  return '?';
}

// The error number comes as an argument, so building the message cannot change it.
[[noreturn]] void FallaAcceso(const std::string& ruta, int e) {
  if (e == ENOENT) throw Error(err::FileNotFound, "No se encontró el archivo " + ruta);
  throw Error(err::PathFileAccess, "Error de acceso a la ruta o el archivo " + ruta + ": " + std::strerror(e));
}

// Owns one open descriptor and closes it on every exit, exceptions included. The destructor
// ignores a failed close, so code that writes calls Cerrar at the end. Copying is barred because
// two owners would close the same number twice.
class Descriptor {
 public:
  Descriptor(const std::string& ruta, int flags, mode_t modo = 0666)
      : fd_(::open(ruta.c_str(), flags | O_CLOEXEC, modo)) {
    if (fd_ < 0) FallaAcceso(ruta, errno);
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }
  // Closes and reports a failed close (the last write error may show up only here).
  void Cerrar(const std::string& ruta) {
    int r = ::close(fd_);
    // Cleared before the throw so the destructor does not close the number again; it could already
    // belong to another file.
    fd_ = -1;
    if (r != 0) FallaAcceso(ruta, errno);
  }

 private:
  int fd_;
};

// Repeats until all the bytes are out, since one call may write fewer than asked or be interrupted
// by a signal. Without posicional, desde is ignored and the file's own position, or its end under
// O_APPEND, decides.
void EscribirEn(int fd, std::string_view datos, off_t desde, bool posicional, const std::string& ruta) {
  size_t hecho = 0;
  while (hecho < datos.size()) {
    ssize_t n = posicional ? ::pwrite(fd, datos.data() + hecho, datos.size() - hecho, desde + static_cast<off_t>(hecho))
                           : ::write(fd, datos.data() + hecho, datos.size() - hecho);
    if (n < 0) {
      if (errno == EINTR) continue;
      FallaAcceso(ruta, errno);
    }
    hecho += static_cast<size_t>(n);
  }
}

// Returns fewer bytes than asked only at the end of the file; 0 means desde lies at or past it.
size_t LeerEn(int fd, char* buf, size_t largo, off_t desde, const std::string& ruta) {
  size_t hecho = 0;
  while (hecho < largo) {
    ssize_t n = ::pread(fd, buf + hecho, largo - hecho, desde + static_cast<off_t>(hecho));
    if (n < 0) {
      if (errno == EINTR) continue;
      FallaAcceso(ruta, errno);
    }
    if (n == 0) break;
    hecho += static_cast<size_t>(n);
  }
  return hecho;
}

std::string ConFinales(const std::vector<std::string>& lineas) {
  std::string s;
  for (const auto& l : lineas) {
    s += Utf8AWin1252(l);
    s += "\r\n";
  }
  return s;
}

off_t Tamanio(int fd, const std::string& ruta) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) FallaAcceso(ruta, errno);
  return st.st_size;
}

}  // namespace

std::string Win1252AUtf8(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size());
  for (char b : bytes) PonerUtf8(s, CodigoAUnicode(static_cast<unsigned char>(b)));
  return s;
}

std::string Utf8AWin1252(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  size_t i = 0;
  while (i < texto.size()) {
    auto c = SiguienteUtf8(texto, i);
    s += c ? UnicodeACodigo(*c) : '?';
  }
  return s;
}

// Compares a round trip with the original, so a genuine "?" passes while a character that was
// replaced by "?" does not.
bool CabeEnWin1252(std::string_view texto) { return Win1252AUtf8(Utf8AWin1252(texto)) == texto; }

std::string CaracterWin1252(int codigo) {
  if (codigo < 0 || codigo > 255) throw Error(err::InvalidProcedureCall, "Llamada a procedimiento o argumento no válidos");
  std::string s;
  PonerUtf8(s, CodigoAUnicode(static_cast<unsigned char>(codigo)));
  return s;
}

std::string LeerBytes(const std::string& ruta) {
  Descriptor f(ruta, O_RDONLY);
  std::string s;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(f.fd(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      FallaAcceso(ruta, errno);
    }
    if (n == 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  return s;
}

std::vector<std::string> LeerLineas(const std::string& ruta) {
  std::string datos = LeerBytes(ruta);
  std::vector<std::string> lineas;
  size_t i = 0;
  while (i < datos.size()) {
    size_t fin = datos.find('\n', i);
    size_t prox = fin == std::string::npos ? datos.size() : fin + 1;
    if (fin == std::string::npos) fin = datos.size();
    size_t corte = fin;
    // The test against i keeps an empty line from looking at the end of the previous one.
    // "a\r\n\nb" gives "a", "" and "b"; a final line end adds no extra empty line.
    if (corte > i && datos[corte - 1] == '\r') --corte;
    lineas.push_back(Win1252AUtf8(std::string_view(datos).substr(i, corte - i)));
    i = prox;
  }
  return lineas;
}

void AgregarLineas(const std::string& ruta, const std::vector<std::string>& lineas) {
  // O_APPEND places each write at the current end of the file, even if another process has
  // extended it meanwhile.
  Descriptor f(ruta, O_WRONLY | O_CREAT | O_APPEND);
  EscribirEn(f.fd(), ConFinales(lineas), 0, false, ruta);
  f.Cerrar(ruta);
}

void AgregarLinea(const std::string& ruta, std::string_view linea) { AgregarLineas(ruta, {std::string(linea)}); }

void EscribirLineas(const std::string& ruta, const std::vector<std::string>& lineas) {
  ReemplazarArchivo(ruta, ConFinales(lineas));
}

void ReemplazarArchivo(const std::string& ruta, std::string_view bytes) {
  fs::path destino(ruta);
  fs::path carpeta = destino.parent_path();
  // A bare file name has no parent path; the folder synced at the end is then the current one.
  if (carpeta.empty()) carpeta = ".";

  // The new file keeps the permissions of the one it replaces.
  struct stat previo {};
  bool habia = ::stat(ruta.c_str(), &previo) == 0;

  std::random_device rd;
  std::string temporal;
  int fd = -1;
  // O_EXCL refuses a name already in use, so no existing file is overwritten. A clash draws
  // another suffix until the attempts run past 100; other errors fail at once.
  for (int intento = 0; fd < 0; ++intento) {
    char sufijo[24];
    std::snprintf(sufijo, sizeof sufijo, ".%08x.tmp", rd());
    temporal = ruta + sufijo;
    fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || intento > 100)) FallaAcceso(temporal, errno);
  }
  try {
    // The mode given to open is reduced by the umask, so the old permissions must be set
    // explicitly.
    if (habia && ::fchmod(fd, previo.st_mode & 07777) != 0) FallaAcceso(temporal, errno);
    EscribirEn(fd, bytes, 0, false, temporal);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0) FallaAcceso(temporal, errno);
    int r = ::close(fd);
    fd = -1;
    if (r != 0) FallaAcceso(temporal, errno);
    if (::rename(temporal.c_str(), ruta.c_str()) != 0) FallaAcceso(ruta, errno);
  } catch (...) {
    // On failure the temporary file is removed and the original keeps its content, since the
    // rename is the last step that can throw.
    if (fd >= 0) ::close(fd);
    ::unlink(temporal.c_str());
    throw;
  }
  // Make the rename itself durable.
  int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not reported: the new content is already in place under its final name.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// A length of zero would make Cantidad divide by zero and LeerTodos loop without advancing.
ArchivoRegistros::ArchivoRegistros(std::string ruta, size_t largo) : ruta_(std::move(ruta)), largo_(largo) {
  if (largo_ == 0) throw Error(kLongitudRegistro, "Longitud de registro incorrecta");
}

bool ArchivoRegistros::Existe() const {
  std::error_code ec;
  return fs::is_regular_file(ruta_, ec);
}

size_t ArchivoRegistros::Cantidad() const {
  if (!Existe()) return 0;
  Descriptor f(ruta_, O_RDONLY);
  auto t = static_cast<size_t>(Tamanio(f.fd(), ruta_));
  // Rounds up so a short last record counts: 25 bytes with records of 10 give (25 + 9) / 10 = 3.
  return (t + largo_ - 1) / largo_;
}

std::optional<std::string> ArchivoRegistros::Leer(size_t n) const {
  // Records count from 1; with 0, the unsigned n - 1 below would wrap to a huge offset.
  if (n == 0) throw Error(kNumeroRegistro, "Número de registro incorrecto");
  if (!Existe()) return std::nullopt;
  Descriptor f(ruta_, O_RDONLY);
  std::string r(largo_, ' ');
  size_t leidos = LeerEn(f.fd(), r.data(), largo_, static_cast<off_t>((n - 1) * largo_), ruta_);
  if (leidos == 0) return std::nullopt;
  if (leidos < largo_) std::fill(r.begin() + static_cast<std::ptrdiff_t>(leidos), r.end(), ' ');
  return r;
}

std::vector<std::string> ArchivoRegistros::LeerTodos() const {
  std::vector<std::string> v;
  if (!Existe()) return v;
  std::string datos = LeerBytes(ruta_);
  for (size_t i = 0; i < datos.size(); i += largo_) v.push_back(Ajustar(std::string_view(datos).substr(i, largo_)));
  return v;
}

// Pads with blanks but never cuts: a record that is too long is an error, so no data is lost
// silently.
std::string ArchivoRegistros::Ajustar(std::string_view r) const {
  if (r.size() > largo_) throw Error(kLongitudRegistro, "Longitud de registro incorrecta");
  std::string s(r);
  s.resize(largo_, ' ');
  return s;
}

void ArchivoRegistros::Escribir(size_t n, std::string_view registro) {
  if (n == 0) throw Error(kNumeroRegistro, "Número de registro incorrecto");
  std::string r = Ajustar(registro);
  // Opened without O_TRUNC, so the other records stay as they are.
  Descriptor f(ruta_, O_RDWR | O_CREAT);
  auto desde = static_cast<off_t>((n - 1) * largo_);
  off_t t = Tamanio(f.fd(), ruta_);
  // Fills the gap with blanks, since a hole would read back as zero bytes. With records of 10, a
  // file of 25 bytes and n = 5, it writes 15 blanks at 25..39, completing record 3 and making
  // record 4.
  if (t < desde) EscribirEn(f.fd(), std::string(static_cast<size_t>(desde - t), ' '), t, true, ruta_);
  EscribirEn(f.fd(), r, desde, true, ruta_);
  if (::fsync(f.fd()) != 0) FallaAcceso(ruta_, errno);
  f.Cerrar(ruta_);
}

void ArchivoRegistros::Agregar(std::string_view registro) {
  // A short last record is completed first so the new one starts on a record boundary.
  Escribir(Cantidad() + 1, registro);
}

void ArchivoRegistros::EscribirTodos(const std::vector<std::string>& registros) {
  std::string datos;
  datos.reserve(registros.size() * largo_);
  // A record that is too long throws here, before the existing file is touched.
  for (const auto& r : registros) datos += Ajustar(r);
  ReemplazarArchivo(ruta_, datos);
}

std::string CampoRegistro(std::string_view registro, size_t desde, size_t largo) {
  // A field that starts past the end is empty; one that runs over the end returns what there is.
  // Padding blanks are not removed.
  if (desde >= registro.size()) return {};
  return Win1252AUtf8(registro.substr(desde, largo));
}

void PonerCampo(std::string& registro, size_t desde, size_t largo, std::string_view texto) {
  // Converting first makes largo count disk bytes: "año" takes four bytes in UTF-8 but three here,
  // so a field of 4 gets one blank.
  std::string b = Utf8AWin1252(texto);
  b.resize(largo, ' ');
  if (registro.size() < desde + largo) registro.resize(desde + largo, ' ');
  registro.replace(desde, largo, b);
}

}  // namespace kes
