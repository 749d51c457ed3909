#pragma once
// Answers about the workstation: computer name, logged-on user, temporary folder, and the
// opening of a document in the program associated with its type.
#include <functional>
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

  // Opens the document at Ruta as the desktop opens a double-clicked file. Only the
  // operation "open" (or "") without parameters exists; the path is handed to the opener
  // as an absolute local path, never through a shell. Errors: 53 when Ruta names no file,
  // 5 for another operation or parameters, 75 when the desktop cannot open it. Ventana,
  // Carpeta and the show mode are accepted as the callers pass them.
  void EjecutaArchivo(long Ventana, const std::string& Operacion, const std::string& Ruta,
                      const std::string& Parametros = "", const std::string& Carpeta = "", int ModoVentana = 1) const;
};

// Hands an absolute path to the desktop; false when it could not be opened (or an Error that
// says why). The GUI layer installs one over the desktop services, tests a recorder. With none
// installed, EjecutaArchivo throws CajaInesperada.
using AbridorArchivos = std::function<bool(const std::string& rutaAbsoluta)>;
// Returns the previous opener.
AbridorArchivos SetAbridorArchivos(AbridorArchivos abridor);

// Shared instance, created on first use; the exit procedure releases it.
SistemaInfo& gSistemaInfo();
void LiberarSistemaInfo();

}  // namespace kes
