/*
 * Enciphers short texts with a key kept in a file of the configuration folder, and deciphers them
 * again. Cifrar creates the key when there is none; Descifrar never does, because a new key could
 * not open an older text. The result is a prefix followed by base64 of nonce, authentication tag
 * and ciphertext. Cifrar raises errors, while Descifrar reports a bad text or key through Rechazar
 * and returns an empty string.
 */
#include "common/cifrado.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/error.h"
#include "common/programa.h"
#include "common/registro.h"
#include "common/texto.h"

namespace fs = std::filesystem;

namespace kes {
namespace {

// Marks the format; Descifrar refuses a text without it before trying to decode.
constexpr std::string_view kPrefijo = "K1.";
constexpr int kVariante = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// Wipes the key bytes when it goes out of scope, also during an exception. It cannot be copied, so
// the key does not spread through memory by accident.
struct Clave {
  std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
  Clave() = default;
  Clave(const Clave&) = delete;
  Clave& operator=(const Clave&) = delete;
  ~Clave() { sodium_memzero(bytes.data(), bytes.size()); }
};

// sodium_init returns 1 when already initialized, so only a negative value is a failure. The
// static runs it once and remembers the result.
void IniciarSodium() {
  static const bool listo = sodium_init() >= 0;
  if (!listo) throw Error(err::EFail, "No se pudo iniciar la biblioteca de cifrado");
}

[[noreturn]] void FallaClave(const std::string& que, int e) {
  throw Error(err::PathFileAccess, que + " " + ArchivoClave() + ": " + std::strerror(e));
}

// Reads the key file: false when it does not exist; an error when it is unreadable or
// not a key (it is never overwritten: texts enciphered with it would be lost).
bool LeerClave(Clave& clave) {
  // With O_NOFOLLOW a symbolic link in place of the key file is an error, not a missing key.
  int fd = ::open(ArchivoClave().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    FallaClave("No se puede leer la clave", errno);
  }
  // The extra byte reveals a file that is too long: with a key of 32 bytes, a file of 40 stops at
  // 33 and is refused.
  unsigned char buf[crypto_secretbox_KEYBYTES + 1];
  size_t total = 0;
  for (;;) {
    ssize_t n = ::read(fd, buf + total, sizeof buf - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += static_cast<size_t>(n);
    if (total == sizeof buf) break;
  }
  ::close(fd);
  bool ok = total == crypto_secretbox_KEYBYTES;
  if (ok) std::memcpy(clave.bytes.data(), buf, clave.bytes.size());
  sodium_memzero(buf, sizeof buf);
  if (!ok) throw Error(err::PathFileAccess, "El archivo de clave no es válido: " + ArchivoClave());
  return true;
}

// Creates the key file (owner-only) unless another process got there first.
void CrearClave() {
  fs::path archivo(ArchivoClave());
  fs::path carpeta = archivo.parent_path();
  std::error_code ec;
  if (!fs::exists(carpeta, ec)) {
    if (carpeta.has_parent_path()) fs::create_directories(carpeta.parent_path(), ec);
    // The last folder is created for its owner alone. EEXIST is accepted because another process
    // may have made it just before.
    if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST) FallaClave("No se puede crear la carpeta de", errno);
  }
  Clave nueva;
  crypto_secretbox_keygen(nueva.bytes.data());
  std::string temporal = archivo.string() + ".nueva." + std::to_string(::getpid());
  int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) FallaClave("No se puede crear la clave", errno);
  // A leftover temporary file would keep its old mode, so the mode is set again. The sync comes
  // before link, so the key's final name never appears on unwritten content.
  bool ok = ::fchmod(fd, 0600) == 0 &&
            ::write(fd, nueva.bytes.data(), nueva.bytes.size()) == static_cast<ssize_t>(nueva.bytes.size()) &&
            ::fsync(fd) == 0;
  int e = errno;
  ok = ::close(fd) == 0 && ok;
  // link() fails when the key already exists, so a key made by another process is kept.
  if (ok && ::link(temporal.c_str(), archivo.c_str()) != 0 && errno != EEXIST) {
    e = errno;
    ok = false;
  }
  ::unlink(temporal.c_str());
  if (!ok) FallaClave("No se puede crear la clave", e);
}

void ObtenerClave(Clave& clave) {
  if (LeerClave(clave)) return;
  CrearClave();
  // Reads the file again instead of using the key just generated, since another process may have
  // placed its own first.
  if (!LeerClave(clave)) FallaClave("No se puede leer la clave", ENOENT);
}

std::string Rechazar(const char* motivo) {
  RegistrarError(std::string("Descifrar: ") + motivo);
  return {};
}

}  // namespace

std::string ArchivoClave() { return (fs::path(programa::CarpetaConfiguracion()) / "cifrado.clave").string(); }

std::string Cifrar(std::string_view texto) {
  if (texto.empty()) return {};
  IniciarSodium();
  Clave clave;
  ObtenerClave(clave);
  // Layout: nonce, tag, ciphertext. "hola" takes 24 + 16 + 4 = 44 bytes, which become 59 base64
  // characters plus the prefix of 3.
  std::vector<unsigned char> caja(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size());
  // A fresh random nonce makes the same text encipher differently each time; it must not repeat
  // under one key.
  randombytes_buf(caja.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(caja.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(texto.data()),
                        texto.size(), caja.data(), clave.bytes.data());
  std::string b64(sodium_base64_encoded_len(caja.size(), kVariante), '\0');
  sodium_bin2base64(b64.data(), b64.size(), caja.data(), caja.size(), kVariante);
  // The encoded length includes the closing null, which is cut off here.
  b64.resize(std::strlen(b64.c_str()));
  return std::string(kPrefijo) + b64;
}

std::string Descifrar(std::string_view cifrado) {
  const std::string limpio = RecortarBlancos(cifrado);
  std::string_view texto = limpio;
  if (texto.empty()) return {};
  if (!texto.starts_with(kPrefijo)) return Rechazar("el texto no está cifrado");
  texto.remove_prefix(kPrefijo.size());
  IniciarSodium();
  // Decoded bytes are fewer than their base64 characters, so the text's size is room enough.
  std::vector<unsigned char> caja(texto.size());
  size_t largo = 0;
  if (sodium_base642bin(caja.data(), caja.size(), texto.data(), texto.size(), nullptr, &largo, nullptr, kVariante) != 0)
    return Rechazar("el texto cifrado está dañado");
  // Also protects the unsigned subtraction below, which would wrap on a shorter input.
  if (largo < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return Rechazar("el texto cifrado está dañado");
  Clave clave;
  try {
    if (!LeerClave(clave)) return Rechazar("no existe la clave de cifrado");
  } catch (const Error& e) {
    return Rechazar(e.Description.c_str());
  }
  size_t n = largo - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
  std::string claro(n, '\0');
  // The tag is checked before the text is released, so a wrong key or a changed byte gives a
  // rejection, not garbled text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), caja.data() + crypto_secretbox_NONCEBYTES,
                                 largo - crypto_secretbox_NONCEBYTES, caja.data(), clave.bytes.data()) != 0)
    return Rechazar("el texto no fue cifrado con esta clave o fue alterado");
  return claro;
}

}  // namespace kes
