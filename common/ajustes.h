#pragma once
// Installation settings: the INI file "kes.ini" in the configuration folder. It may hold
// secrets (logins), so it is read only while no one but its owner can read or change it.
#include <string>
#include <string_view>

namespace kes {

// Full path of the settings file.
std::string ArchivoAjustes();

// The value of a key of the settings file, or Defecto when the file, the section or the
// key is missing, or when the file is open to other users (AvisoAjustes says so).
std::string Ajuste(std::string_view seccion, std::string_view clave, std::string_view defecto = "");

// When the settings file is there but not read because others may read or change it: the
// operator's notice of why and how to mend it. Empty otherwise.
std::string AvisoAjustes();

}  // namespace kes
