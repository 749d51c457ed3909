#pragma once
// Starting another program of the suite with the current connection and login state.
#include <string>

#include "common/pasos.h"

namespace kes {

// The connection handed on to the started program.
struct ConexionLanzamiento {
  std::string Servidor;
  std::string DBName;
  std::string Usuario;
  std::string UserPassWord;
};

// Starts Programa ("SHELL:NAME" from the program folder, "SHELL:/full/path", or a bare name
// from the program folder; text of the caller's own after a blank goes before the line) with
// one argument: that text followed by the parameter line built from the connection,
// ParametroAdicional, gUsuarioLogeado and gCaja. ParametroAdicional with a blank is cut to the
// text after its first blank. Pid gets the process id; when it is 0 afterwards the user is told
// "Opcion no Implementada!". A failure goes to manejador (answers as for Pasos); without one
// the failed step is skipped.
void MenuExes(const std::string& Programa, std::string& ParametroAdicional, long& Pid,
              const ConexionLanzamiento& conexion, const Pasos::Manejador& manejador = {});

// MenuExes with the connection of the main data-access object (gDbDll); a failure goes to the
// general error dialog under the routine name "MenuExes".
void MenuExes(const std::string& Programa, std::string& ParametroAdicional, long& Pid);

}  // namespace kes
