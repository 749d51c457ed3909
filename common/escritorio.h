#pragma once
// The user's desktop: its folder (XDG) and a shortcut that starts the running program.
#include <string>

namespace kes {

// The user's desktop folder: the one set with SetCarpetaEscritorio, else $XDG_DESKTOP_DIR,
// else the XDG user-dirs entry, else ~/Desktop.
std::string CarpetaEscritorio();
void SetCarpetaEscritorio(const std::string& carpeta);  // empty restores the default

// Writes "<nombre>.desktop" in the desktop folder, starting the program with its icon.
// Returns its path; raises kes::Error 76 when there is no desktop folder, 75 when it
// cannot be written.
std::string CrearAccesoDirecto(const std::string& nombre = "Reloj Labores");

}  // namespace kes
