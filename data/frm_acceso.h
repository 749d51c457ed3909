#pragma once
// The connection dialog "Control de Acceso": user, password, database, server, platform and
// port of the main connection, the list of registered connections (BASES.TXT), registering
// a new connection and placing a shortcut to the program on the desktop.
//
// The data-access object reaches it through DialogoConexion (DialogoAcceso adapts the form).
#include <memory>
#include <string>
#include <vector>

#include "common/escritorio.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "data/dialogos_dll.h"

namespace kes {

namespace formularios {

class frmAcceso : public ui::Formulario {
 public:
  ui::ControlArray<ui::Label> Label1{this, "Label1", 2};
  ui::Frame framAcceso{this, "framAcceso"};
  ui::TextBox TxtUserId{&framAcceso, "TxtUserId"};
  ui::TextBox TxtUserPassword{&framAcceso, "TxtUserPassword"};
  ui::TextBox TxtDbName{&framAcceso, "TxtDbName"};
  ui::TextBox TxtServidor{&framAcceso, "TxtServidor"};
  ui::ComboBox CboPlataformaDB{&framAcceso, "CboPlataformaDB"};
  ui::TextBox TxtPuerto{&framAcceso, "TxtPuerto"};
  ui::ListBox lstBases{this, "lstBases"};
  ui::CommandButton bcAceptar{this, "bcAceptar"};
  ui::CommandButton bcCancelar{this, "bcCancelar"};
  ui::CommandButton CmdRegistrar{this, "CmdRegistrar"};
  ui::CommandButton CmdLineaComando{this, "CmdLineaComando"};

  // True when the dialog was closed with Aceptar or a double click on the list.
  bool Aceptar = false;

  frmAcceso();

  // Fills lstBases from the connections file and selects the first entry.
  void llenarlist();
  // Keeps the fields of the first registration named Nombre (exact, trimmed).
  void DatosBase(const std::string& Nombre);
  // True when a connection with these data can be opened; never raises. Uses a connection
  // of its own: the main one is never touched.
  bool ExisteBaseDeDatos(const std::string& Servidor, const std::string& Dbname, const std::string& Usuario,
                         const std::string& Password, const std::string& Proveedor = "");
  // Copies the selected registration into the boxes.
  void AsignarDatosBase();
  // Puts the box's prompt as its placeholder; a blank box (or one holding its prompt) is
  // emptied so the prompt shows. The prompt is never the box's value.
  void MensajeInicial(ui::TextBox& ObjTxt);
  // Runs a command line (split into words, no shell) and waits for it while events run.
  // False and "Error al ejecutar el comando" in ErrDevuelto when it could not be started.
  bool EjecutarCmdRegDB(const std::string& Archivo);
  bool EjecutarCmdRegDB(const std::string& Archivo, std::string& ErrDevuelto);

  // The registered connection last found by DatosBase (password deciphered).
  const std::string& ServidorEncontrado() const { return servidor_; }
  const std::string& BaseEncontrada() const { return base_; }
  const std::string& UsuarioEncontrado() const { return usuario_; }
  const std::string& PasswordEncontrado() const { return password_; }
  // The remembered port.
  const std::string& Puerto() const { return puerto_; }

 protected:
  void Form_Load() override;

 private:
  void bcAceptar_Click();
  void bcCancelar_Click();
  void CmdRegistrar_Click();
  void CmdLineaComando_Click();
  void lstBases_DblClick();
  // The ODBC registration program, started once per registration when present.
  void RegistrarODBC();

  std::string ruta_;  // connections file
  std::string servidor_, base_, usuario_, password_;
  std::string puerto_;
};

}  // namespace formularios

// The form as the data-access object's connection dialog: each Load creates a fresh form,
// MostrarModal copies the four boxes and the platform in, shows it and copies them back.
class DialogoAcceso : public DialogoConexion {
 public:
  DialogoAcceso();
  ~DialogoAcceso() override;
  void Load() override;
  void MostrarModal() override;
  void Hide() override;
  void Unload() override;
  // The loaded form (nullptr between attempts).
  formularios::frmAcceso* Forma() const { return frm_.get(); }

 private:
  std::unique_ptr<formularios::frmAcceso> frm_;
};

// Makes the form the connection dialog of the data-access objects. Returns the previous one.
DialogoConexion* InstalarDialogoAcceso();

// The words of a command line: blanks separate, double quotes group.
std::vector<std::string> PalabrasComando(const std::string& linea);

}  // namespace kes
