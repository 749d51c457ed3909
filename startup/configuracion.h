#pragma once
// Loading of the configuration table and of the logged user's row into the login state.
#include <string>

namespace kes {

// True for the suite's sales programs (compared with the program's name, any case).
bool EsProgramaDeVentas(const std::string& programa);

// Loads the configuration values of the login state (startup/estado.h and gSSConfidencialidad)
// through Cfg; rutaApp is the program folder with a trailing separator. A failing statement
// is skipped and its value keeps what it held.
void CargarConfiguracion(const std::string& rutaApp);

}  // namespace kes
