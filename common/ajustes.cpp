#include "common/ajustes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/lector_ini.h"
#include "common/programa.h"
#include "common/registro.h"

namespace kes {

std::string ArchivoAjustes() { return (std::filesystem::path(programa::CarpetaConfiguracion()) / "kes.ini").string(); }

std::string Ajuste(std::string_view seccion, std::string_view clave, std::string_view defecto) {
  const std::string archivo = ArchivoAjustes();
  struct stat st{};
  if (::stat(archivo.c_str(), &st) != 0) return std::string(defecto);
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid()) {
    RegistrarError("Ajustes no leídos: " + archivo + " debe pertenecer al usuario y ser accesible solo por él (chmod 600)");
    return std::string(defecto);
  }
  return gLectorIni().LeeValorIni(archivo, seccion, clave, defecto);
}

}  // namespace kes
