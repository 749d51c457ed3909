/*
 * Looks up installation settings in an INI file, but first checks the file's owner and
 * permissions. Both public readers go through the same check: Ajuste falls back to the default
 * unless the file is private, and AvisoAjustes gives a notice just when it is exposed.
 */
#include "common/ajustes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/lector_ini.h"
#include "common/programa.h"

namespace kes {

std::string ArchivoAjustes() { return (std::filesystem::path(programa::CarpetaConfiguracion()) / "kes.ini").string(); }

namespace {

enum class Estado { Falta, Privado, Abierto };

// Whether the file is there and only its owner, the user, can read or change it.
Estado EstadoArchivo(const std::string& archivo) {
  // A failed stat counts as missing, whatever the cause. Mode 0600 owned by the effective user is
  // Privado; 0640 is Abierto because of the group's read bit.
  struct stat st{};
  if (::stat(archivo.c_str(), &st) != 0) return Estado::Falta;
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid()) return Estado::Abierto;
  return Estado::Privado;
}

}  // namespace

std::string Ajuste(std::string_view seccion, std::string_view clave, std::string_view defecto) {
  const std::string archivo = ArchivoAjustes();
  if (EstadoArchivo(archivo) != Estado::Privado) return std::string(defecto);
  return gLectorIni().LeeValorIni(archivo, seccion, clave, defecto);
}

std::string AvisoAjustes() {
  const std::string archivo = ArchivoAjustes();
  // A missing file is a normal state and gives no notice.
  if (EstadoArchivo(archivo) != Estado::Abierto) return {};
  return "No se leen los ajustes de " + archivo +
         ": otros usuarios pueden leerlo o cambiarlo. Debe pertenecer al usuario y ser accesible solo por él "
         "(chmod 600 " + archivo + "); mientras tanto se usan los valores por defecto.";
}

}  // namespace kes
