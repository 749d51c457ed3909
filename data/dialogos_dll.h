#pragma once
// The two dialogs the data-access object opens: the file-open dialog of the printing library
// (to pick an Access database), which lives in the GUI layer, and the connection dialog
// frmAcceso, which reaches the screen through a replaceable service: the program installs
// the real form, tests install a script. Without one installed, it ends cancelled.
#include <string>

#include "common/ui/dialogo_archivo.h"

namespace kes {

using ui::DialogoArchivo;
using ui::ServicioDialogoArchivo;
using ui::SetServicioDialogoArchivo;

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
