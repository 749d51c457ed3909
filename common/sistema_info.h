#pragma once
// Answers about the workstation: computer name, logged-on user, temporary folder.
#include <string>

namespace kes {

class SistemaInfo {
 public:
  // The computer's host name.
  std::string NombreEquipo() const;
  // The operating-system user running the program (not the database user).
  std::string UsuarioSesion() const;
  // TMPDIR, TEMP or TMP (first one set, blanks trimmed), else /tmp; no trailing separator.
  std::string CarpetaTemporal() const;
};

// Shared instance, created on first use; the exit procedure releases it.
SistemaInfo& gSistemaInfo();
void LiberarSistemaInfo();

}  // namespace kes
