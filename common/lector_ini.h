#pragma once
// Reads one value of an INI file, as the Windows INI reader does: sections and keys are
// compared without regard to case, the first section and key of a name win, blanks around
// keys and values are dropped and one pair of surrounding quotes is removed from a value.
// The file is read as Windows-1252 with CR LF or LF line ends.
#include <string>
#include <string_view>

namespace kes {

class LectorIni {
 public:
  // The key's value, or Defecto when the file, the section or the key is missing.
  // A file name without a folder is looked for in the program's folder.
  std::string LeeValorIni(const std::string& archivo, std::string_view seccion, std::string_view clave,
                          std::string_view defecto) const;
};

// Shared instance, created on first use; the exit procedure releases it.
LectorIni& gLectorIni();
void LiberarLectorIni();

}  // namespace kes
