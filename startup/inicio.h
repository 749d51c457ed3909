#pragma once
// The start-up sequence of the program's main forms: progress notice, workstation settings,
// parameter line (or the INI file), main connection, statistics connection, lookup set-up,
// configuration load and access-log entry.
//
// Installation settings (common/ajustes.h) for the INI branch, none of them built in:
//   [BaseDeDatos]  Usuario, UserPassWord (the defaults of the INI keys of the same names)
#include <string>

namespace kes {

// The process command line after the program path (main sets it from its arguments).
void SetLineaComando(const std::string& linea);
const std::string& LineaComando();

// LeerIni: build the parameter line from MQ100KX.INI when none is given; parametros: the line
// to use (empty: the process command line); cadenaConexion: connection string for the main
// connection (empty: built by the data-access object; an Oracle one may be put here);
// lCursor: cursor location. Ends the program when no main connection results. Any other
// failing step is logged to KSERR.LOG and the remaining steps run.
void IniciarAplicacion(bool& LeerIni, std::string& parametros, std::string& cadenaConexion, long& lCursor);

}  // namespace kes
