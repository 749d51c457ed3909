#pragma once
// The two dialogs the data-access object opens: the file-open dialog of the printing library
// (to pick an Access database) and the connection dialog frmAcceso. Each reaches the screen
// through a replaceable service; the program installs the real forms, tests install scripts.
// Without one installed, every dialog ends cancelled.
#include <string>

namespace kes {

// ---- File-open dialog ----

class DialogoArchivo;

class ServicioDialogoArchivo {
 public:
  virtual ~ServicioDialogoArchivo() = default;
  // Shows the open dialog for `dlg` (title, filter); sets NombreArchivo and FueCancelado.
  virtual void MostrarAbrir(DialogoArchivo& dlg) = 0;
};

// Installs the service (not owned); nullptr restores the default (cancelled). Returns the previous.
ServicioDialogoArchivo* SetServicioDialogoArchivo(ServicioDialogoArchivo* s);

class DialogoArchivo {
 public:
  std::string TituloDialogo;
  std::string FiltroArchivos;  // "Description |*.EXT"
  std::string NombreArchivo;   // the chosen path
  bool FueCancelado = false;

  void MostrarAbrir();
};

// ---- Connection dialog ----

// The connection dialog as the data-access object uses it: four text boxes, the platform
// list (0 "SQL Server", 1 "ORACLE") and the public result Aceptar.
class DialogoConexion {
 public:
  virtual ~DialogoConexion() = default;

  std::string TxtDbName;
  std::string TxtServidor;
  std::string TxtUserId;
  std::string TxtUserPassword;
  int CboPlataformaDB = 0;  // ListIndex of the platform list
  bool Aceptar = false;

  virtual void Load() {}
  // Modal display; on return the fields and Aceptar hold the user's answer.
  virtual void MostrarModal() = 0;
  virtual void Hide() {}
  virtual void Unload() {}
};

// The installed connection dialog; without one, a dialog that is always cancelled.
DialogoConexion& frmAcceso();
// Installs the dialog (not owned); nullptr restores the default. Returns the previous one.
DialogoConexion* SetDialogoConexion(DialogoConexion* d);

}  // namespace kes
