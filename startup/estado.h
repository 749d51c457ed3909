#pragma once
// Login state of the running program: set once by start-up, read by every subsystem.
#include <string>

namespace kes {

extern std::string gUsuarioLogeado;      // logged user (the database user once connected)
extern std::string gParametroAdicional;  // extra value handed over by the calling program
extern std::string gCaja;                // cash box; "1" when the parameter line has none
extern std::string gTablaConfig;         // configuration table name; blank until first used
extern long gIdControlAcceso;            // ID of this run's access-log row; 0 until known
extern std::string gSeccionIni;          // INI section of the workstation: "COMPUTER|USER", at most 50
extern double gFlatToolbars;             // toolbar style from the INI file
extern std::string gDsnImpresion;        // printing data-source line
extern std::string gMenu;                // @Menu of the parameter line; nothing reads it
extern int gTimeOut;                     // command time-out of the main connection, seconds

// Configured number of decimals for amounts (configuration key CantidadDecimales);
// one blank while the key has not been read.
extern std::string gCantidadDecimales;

// Configuration key UTILIZARFECHADIA: the server date falls back on FECHAOPERHASTA.
extern bool gUtilizarFechaDia;

}  // namespace kes
