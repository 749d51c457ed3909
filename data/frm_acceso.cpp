/*
 * Runs the connection form, where the operator picks a registered connection or types one, and
 * lets the data-access object use it through the DialogoConexion interface. The list is filled
 * from the registrations file; choosing a row makes DatosBase load that entry into the form's
 * fields, and AsignarDatosBase copies part of it to the boxes. Registering tests the connection
 * first, then stores it, starts the ODBC program and refills the list. DialogoAcceso owns the form
 * and copies values into it before the modal display and out of it afterwards, so the form must
 * stay loaded until they are read.
 */
#include "data/frm_acceso.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLineEdit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "common/ajustes.h"
#include "common/cifrado.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/ui/tabla_controles.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/bases_txt.h"
#include "data/db_dll.h"
#include "data/secretos.h"
#include "data/tratamiento_errores.h"

extern char** environ;

namespace kes {

using namespace ui;

namespace {

constexpr int kSalir = 0;  // any answer other than retry or next step leaves

// The login registrations are tested with and stored under: installation settings.
std::string UsuarioRegistro() { return Ajuste("Conexiones", "UsuarioRegistro", ""); }
std::string ClaveRegistro() { return Ajuste("Conexiones", "ClaveRegistro", ""); }

// MensajeInicial also compares a box's text with these prompts. Any other name, such as the
// password box, gets an empty prompt.
std::string Placeholder(const std::string& nombre) {
  if (nombre == "TxtUserId") return "Ingrese el usuario";
  if (nombre == "TxtDbName") return "ingrese el nombre de la base de datos";
  if (nombre == "TxtServidor") return "ingrese el nombre del servidor e instancia";
  return {};
}

// VB's Str: a non-negative number gets a leading blank.
std::string Str(long n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }

// Starts a program with an argument vector (no shell); its end is collected in the
// background. Returns 0 or the errno of the failure.
int IniciarDesatendido(const std::vector<std::string>& argv) {
  std::vector<char*> a;
  // The pointers borrow the strings of argv, which must stay unchanged until the spawn returns.
  // The cast only fits the POSIX signature; the call does not write to the texts.
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first word must be a usable path.
  int r = ::posix_spawn(&pid, a[0], nullptr, nullptr, a.data(), environ);
  if (r != 0) return r;
  // Without this wait the ended child would stay a zombie. The pid is captured by value because
  // the thread outlives this call, and a wait broken by a signal (EINTR) is repeated.
  std::thread([pid] {
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

}  // namespace

// Splits at blanks and tabs outside double quotes; the quotes are dropped and do not end a word by
// themselves. For example, prog "a b"c "" gives three words: prog, a bc and an empty one. An
// unclosed quote runs to the end of the line.
std::vector<std::string> PalabrasComando(const std::string& linea) {
  std::vector<std::string> r;
  std::string actual;
  // hay records that a word has begun even if it has no characters; without it a quoted empty
  // argument would be lost, or repeated blanks would yield empty words.
  bool comillas = false, hay = false;
  for (char c : linea) {
    if (c == '"') {
      comillas = !comillas;
      hay = true;
    } else if ((c == ' ' || c == '\t') && !comillas) {
      if (hay) r.push_back(actual);
      actual.clear();
      hay = false;
    } else {
      actual += c;
      hay = true;
    }
  }
  if (hay) r.push_back(actual);
  return r;
}

namespace formularios {

// ---- Design ----

namespace {

constexpr DisenoFormulario kForma{.Caption = "Control de Acceso",
                                  .BorderStyle = vbFixedDialog,
                                  .ScaleWidth = 8400,
                                  .ScaleHeight = 4140,
                                  .MinButton = false,
                                  .MaxButton = false,
                                  .ShowInTaskbar = false,
                                  .BackColor = vbWhite};

constexpr int kAltoCaja = 315;
constexpr int kAltoBoton = 420;
// Top of the button row: the frame and the list end at 480 + 2940 = 3420, and the buttons at 3600
// + 420 = 4020, inside the form's height of 4140.
constexpr int kFilaBotones = 3600;

// Listed in tab order from the user box to the last button.
constexpr FilaControl kControles[] = {
    {.tipo = Tipo::Label, .nombre = "Label1", .indice = 0, .Caption = "Complete los datos de conexion",
     .rect = {120, 120, 3960, 285}, .Alignment = vbCenter, .FontBold = true, .BackColor = vbWhite},
    {.tipo = Tipo::Label, .nombre = "Label1", .indice = 1, .Caption = "Conexiones registradas",
     .rect = {4320, 120, 3960, 285}, .Alignment = vbCenter, .FontBold = true, .BackColor = vbWhite},
    {.tipo = Tipo::Frame, .nombre = "framAcceso", .Caption = "", .rect = {120, 480, 3960, 2940}, .BackColor = vbWhite},
    {.tipo = Tipo::TextBox, .nombre = "TxtUserId", .contenedor = "framAcceso", .Text = " ",
     .rect = {120, 240, 3720, kAltoCaja}, .ToolTipText = "Ingrese el nombre de usuario", .TabIndex = 0},
    {.tipo = Tipo::TextBox, .nombre = "TxtUserPassword", .contenedor = "framAcceso", .rect = {120, 690, 3720, kAltoCaja},
     .ToolTipText = "Ingrese la contraseña", .TabIndex = 1, .PasswordChar = "*"},
    {.tipo = Tipo::TextBox, .nombre = "TxtDbName", .contenedor = "framAcceso", .rect = {120, 1140, 3720, kAltoCaja},
     .ToolTipText = "ingrese el nombre de la base de datos", .TabIndex = 2},
    {.tipo = Tipo::TextBox, .nombre = "TxtServidor", .contenedor = "framAcceso", .rect = {120, 1590, 3720, kAltoCaja},
     .ToolTipText = "ingrese el nombre del servidor e instancia", .TabIndex = 3},
    {.tipo = Tipo::ComboBox, .nombre = "CboPlataformaDB", .contenedor = "framAcceso",
     .rect = {120, 2040, 3720, kAltoCaja}, .TabIndex = 4, .Style = vbComboDropdownList},
    {.tipo = Tipo::TextBox, .nombre = "TxtPuerto", .contenedor = "framAcceso", .Text = "1433",
     .rect = {120, 2490, 1200, kAltoCaja}, .ToolTipText = "Ingrese el Puerto ", .TabIndex = 5},
    {.tipo = Tipo::ListBox, .nombre = "lstBases", .rect = {4320, 480, 3960, 2940}, .TabIndex = 6},
    {.tipo = Tipo::CommandButton, .nombre = "bcAceptar", .Caption = "Aceptar", .rect = {120, kFilaBotones, 1860, kAltoBoton},
     .TabIndex = 7, .FontBold = true},
    {.tipo = Tipo::CommandButton, .nombre = "bcCancelar", .Caption = "Cancelar",
     .rect = {2040, kFilaBotones, 1860, kAltoBoton}, .TabIndex = 8, .Cancel = true, .FontBold = true},
    {.tipo = Tipo::CommandButton, .nombre = "CmdRegistrar", .Caption = "Registrar",
     .rect = {3960, kFilaBotones, 1860, kAltoBoton}, .TabIndex = 9},
    {.tipo = Tipo::CommandButton, .nombre = "CmdLineaComando", .Caption = "Crear Acceso Directo",
     .rect = {5880, kFilaBotones, 2400, kAltoBoton}, .TabIndex = 10},
};

}  // namespace

frmAcceso::frmAcceso() : Formulario("frmAcceso") {
  ArmarFormulario(*this, kForma, kControles, {Label1});
  // The order is a contract with DialogoConexion, whose CboPlataformaDB carries the index: 0 for
  // SQL Server, 1 for ORACLE.
  CboPlataformaDB.AddItem("SQL Server");
  CboPlataformaDB.AddItem("ORACLE");

  bcAceptar.Click = [this] { bcAceptar_Click(); };
  bcCancelar.Click = [this] { bcCancelar_Click(); };
  CmdRegistrar.Click = [this] { CmdRegistrar_Click(); };
  CmdLineaComando.Click = [this] { CmdLineaComando_Click(); };
  lstBases.Click = [this] { AsignarDatosBase(); };
  lstBases.KeyPress = [this](int&) { AsignarDatosBase(); };
  lstBases.DblClick = [this] { lstBases_DblClick(); };
  TxtDbName.Change = [this] { MensajeInicial(TxtDbName); };
  TxtServidor.Change = [this] { MensajeInicial(TxtServidor); };
  TxtUserPassword.Change = [this] { MensajeInicial(TxtUserPassword); };
  // The user box is designed with a single blank as its text; entering it clears that blank, so
  // typing starts in an empty box.
  TxtUserId.GotFocus = [this] { MensajeInicial(TxtUserId); };
}

// ---- Events ----

void frmAcceso::Form_Load() {
  Centrar();
  llenarlist();
  MensajeInicial(TxtUserId);
  MensajeInicial(TxtUserPassword);
  MensajeInicial(TxtDbName);
  MensajeInicial(TxtServidor);
}

void frmAcceso::bcAceptar_Click() {
  // The form is hidden, not unloaded, because MostrarModal reads the boxes after the modal display
  // ends.
  Aceptar = true;
  Hide();
}

void frmAcceso::bcCancelar_Click() {
  Aceptar = false;
  Hide();
}

void frmAcceso::lstBases_DblClick() {
  // The assignment empties the user and password boxes, so a double click accepts with both blank.
  AsignarDatosBase();
  bcAceptar_Click();
}

void frmAcceso::CmdLineaComando_Click() {
  try {
    CrearAccesoDirecto("Reloj Labores");
  } catch (const Interrupcion&) {
    // An Interrupcion must pass through to the callers; only ordinary errors end in a box here.
    throw;
  } catch (const Error& e) {
    MsgBox("No se pudo crear el acceso directo en el escritorio." + std::string("\r\n") + e.Description,
           vb::Exclamation, programa::Nombre());
  }
}

// ---- Operations ----

void frmAcceso::llenarlist() {
  Pasos p([](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "FormLoad"); });
  std::vector<BaseRegistrada> bases;
  // Stays false when the file cannot be opened; the list is then left empty and nothing is read or
  // selected.
  bool hay = false;
  p([&] { ruta_ = RutaBasesPredeterminada(); });
  p([&] {
    hay = PuedeAbrirArchivo(ruta_);
    if (!hay) lstBases.Clear();
  });
  if (!hay) return;
  p([&] { lstBases.Clear(); });
  p([&] { bases = LeerBases(ruta_); });
  p([&] {
    for (const auto& b : bases)
      if (!Trim(b.Nombre).empty()) lstBases.AddItem(b.Nombre);
  });
  // Row 0 exists only if some entry had a nonblank name, hence the count check before selecting
  // it.
  p([&] {
    if (lstBases.ListCount() > 0) lstBases.ListIndex(0);
  });
}

// Returns its result in servidor_, base_, usuario_ and password_. They are cleared first, so an
// unknown name or an unopenable file leaves them empty; CmdRegistrar_Click relies on a blank
// servidor_ to mean "not registered".
void frmAcceso::DatosBase(const std::string& Nombre) {
  servidor_.clear();
  base_.clear();
  usuario_.clear();
  password_.clear();
  // llenarlist normally sets the path; this covers a call made before it has done so.
  if (ruta_.empty()) ruta_ = RutaBasesPredeterminada();
  try {
    if (!PuedeAbrirArchivo(ruta_)) return;
    const std::string buscado = Trim(Nombre);
    for (const auto& b : LeerBases(ruta_)) {
      // Names are compared trimmed but with their case, and the first match wins over later
      // duplicates.
      if (Trim(b.Nombre) != buscado) continue;
      servidor_ = b.Servidor;
      base_ = b.Base;
      usuario_ = b.Usuario;
      // The key is stored encrypted in the file and is in plain form only from here on.
      password_ = Descifrar(b.Clave);
      break;
    }
  } catch (const Interrupcion&) {
    throw;
  } catch (const Error& e) {
    gUtilesComunes().ManejaError(e, std::nullopt, "DatosBase");
  }
}

bool frmAcceso::ExisteBaseDeDatos(const std::string& Servidor, const std::string& Dbname, const std::string& Usuario,
                                  const std::string& Password, const std::string& Proveedor) {
  std::string texto = "PROVIDER=" + Proveedor + ";" + "Server=" + Servidor + ";" + "Database =" + Dbname + ";" +
                      "UId=" + Usuario + ";" + "Pwd=" + Password + ";";
  ado::Connection prueba;
  // Opening is the whole test: any failure, whether from the server, the login or the database,
  // becomes false and shows no box.
  const bool r = IgnorandoFallo([&] { prueba.Open(texto, "", "", ado::adCmdUnspecified); });
  // Closing is guarded separately, so that a failure in it cannot change the answer already held
  // in r.
  IgnorandoFallo([&] {
    if (prueba.State() == ado::adStateOpen) prueba.Close();
  });
  return r;
}

void frmAcceso::AsignarDatosBase() {
  DatosBase(Trim(lstBases.Text()));
  std::string servidor = servidor_;
  // A registered server may carry its port after a colon: "srv01:1500" gives port "1500" and
  // server "SRV01".
  if (size_t dos = servidor.find(':'); dos != std::string::npos) {
    puerto_ = servidor.substr(dos + 1);
    servidor = TextoMayusculas(Trim(servidor.substr(0, dos)));
  }
  TxtServidor.Text(servidor);
  // The registered login is not copied to the boxes; the operator has to type one.
  TxtUserId.Text("");
  TxtUserPassword.Text("");
  TxtDbName.Text(base_);
  TxtPuerto.Text(puerto_);
}

// Sets the box's grey prompt and removes a text that is only blanks or equals the prompt, so
// neither is taken as an answer.
void frmAcceso::MensajeInicial(TextBox& ObjTxt) {
  const std::string prompt = Placeholder(ObjTxt.Name());
  // The cast gives null for a widget that is not a QLineEdit; the text is still cleaned below.
  if (auto* e = qobject_cast<QLineEdit*>(ObjTxt.Widget())) e->setPlaceholderText(QString::fromStdString(prompt));
  const std::string texto = ObjTxt.Text();
  // Also ends the recursion when clearing the text below raises Change again.
  if (texto.empty()) return;
  if ((!prompt.empty() && texto == prompt) || Trim(texto).empty()) ObjTxt.Text("");
}

bool frmAcceso::EjecutarCmdRegDB(const std::string& Archivo) {
  std::string err;
  return EjecutarCmdRegDB(Archivo, err);
}

// Runs the command and returns when it has ended. True means that it could be started; its exit
// code is not examined. ErrDevuelto is written only on failure, so a caller should pass it in
// empty.
bool frmAcceso::EjecutarCmdRegDB(const std::string& Archivo, std::string& ErrDevuelto) {
  std::vector<std::string> palabras = PalabrasComando(Archivo);
  if (palabras.empty()) {
    ErrDevuelto = "Error al ejecutar el comando";
    return false;
  }
  std::vector<char*> a;
  // The pointers refer to the strings in palabras, which must not change before the spawn.
  for (auto& s : palabras) a.push_back(s.data());
  a.push_back(nullptr);
  pid_t pid = 0;
  // Unlike posix_spawn, this variant looks up a bare program name in PATH.
  if (::posix_spawnp(&pid, a[0], nullptr, nullptr, a.data(), environ) != 0) {
    ErrDevuelto = "Error al ejecutar el comando";
    return false;
  }
  // Polls every 10 ms instead of blocking, so the windows keep responding. Events handled
  // meanwhile can run other handlers of this form.
  for (;;) {
    int estado = 0;
    pid_t r = ::waitpid(pid, &estado, WNOHANG);
    // A result of 0 means still running. An error other than EINTR also ends the loop, since no
    // later call could collect the child.
    if (r == pid || (r < 0 && errno != EINTR)) break;
    DoEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void frmAcceso::RegistrarODBC() {
  std::string dir = gUtilesComunes().AgregaBarra(programa::Carpeta());
  std::string programa;
  // The first regular file found in the program's folder wins, "ODBC.exe" before "ODBC". With
  // neither present the step does nothing and reports nothing.
  for (const char* nombre : {"ODBC.exe", "ODBC"}) {
    std::string r = dir + nombre;
    struct stat st{};
    if (::stat(r.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      programa = r;
      break;
    }
  }
  if (programa.empty()) return;
  // Goes as one single argument, such as Server=SRV01;DB=Ventas; so blanks in the names need no
  // quoting.
  std::string argumento = "Server=" + TxtServidor.Text() + ";DB=" + TxtDbName.Text() + ";";
  if (int e = IniciarDesatendido({programa, argumento}); e != 0)
    MsgBox("No se pudo ejecutar " + programa + ": " + std::strerror(e), vb::Exclamation, programa::Nombre());
}

void frmAcceso::CmdRegistrar_Click() {
  auto informar = [](const Error& e) {
    // The description can quote connection data, so it goes through OcultarSecretos before being
    // shown.
    MsgBox(OcultarSecretos("SQL Server start failed.  \rSQL-DMO error:  " + Str(e.Number) + " " + e.Description),
           vb::OKOnly, programa::Nombre());
  };
  // Error numbers that get no box: p and q both go on to the next step after them.
  auto pasado = [](const Error& e) {
    switch (e.Number) {
      case err::ObjectClosed:
      case 1056:
      case -2147023840:
      case 440:
      case 20480:
        return true;
      default:
        return false;
    }
  };

  // Steps up to the registration: an unexpected failure is reported and the ODBC step follows.
  Pasos p([&](const Error& e) -> int {
    if (pasado(e)) return respuesta::Continuar;
    informar(e);
    return kSalir;
  });
  std::string nombre;
  bool existe = false;
  p([&] {
    nombre = NombreConexion(TxtDbName.Text(), TxtServidor.Text());
    DatosBase(nombre);
    // DatosBase has just overwritten the four fields; a registration whose server is blank counts
    // as not existing.
    existe = !Trim(servidor_).empty();
  });
  if (existe) {
    MsgBox("La conexion que intenta registrar ya existe ", vb::Information, "Atencion");
    return;
  }
  p([&] {
    Money m = gUtilesComunes().TextoAMoneda(TxtPuerto.Text());
    // A port that converts to zero becomes "1433"; "1500" stays "1500".
    puerto_ = m.raw() == 0 ? std::string("1433") : Variant(m).ToText();
  });
  p([&] {
    TxtServidor.Text(Trim(TxtServidor.Text()));
    TxtUserId.Text(Trim(TxtUserId.Text()));
    TxtUserPassword.Text(Trim(TxtUserPassword.Text()));
    TxtDbName.Text(Trim(TxtDbName.Text()));
  });
  const std::string usuarioReg = Trim(UsuarioRegistro()), claveReg = Trim(ClaveRegistro());
  bool conecta = false;
  // The installation's login is tried first; the operator's login is needed only if this one
  // cannot connect.
  p([&] {
    conecta =
        ExisteBaseDeDatos(TxtServidor.Text(), TextoMayusculas(TxtDbName.Text()), usuarioReg, claveReg, "SQLOLEDB");
  });
  // Once p has left, its failure has already been reported, so the second attempt and its box are
  // skipped and control goes on to the ODBC step.
  if (!p.Salio() && !conecta) {
    // The operator's own login, on an object of its own: the main connection stays as it is.
    p([&] {
      DB_Dll prueba;
      prueba.gServidor = TxtServidor.Text();
      prueba.gUsuario = TxtUserId.Text();
      prueba.gUserPassWord = TxtUserPassword.Text();
      prueba.gDBName = TxtDbName.Text();
      prueba.OpenServerADODB(false, ado::adUseClient, "", true, false);
      // Read before the connection is closed, so that closing does not affect the result.
      conecta = prueba.gOpenFlag;
      IgnorandoFallo([&] {
        if (prueba.gCnn.State() == ado::adStateOpen) prueba.gCnn.Close();
      });
    });
    if (!p.Salio() && !conecta) {
      MsgBox("NO SE PUDO CONECTAR AL SERVIDOR " + TxtServidor.Text() + " VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO",
             vb::Information, "AVISO AL OPERADOR");
      return;
    }
  }
  // Stores the installation's login even when only the operator's own login could connect.
  p([&] { LBM_Common::RegistrarBase(nombre, TxtDbName.Text(), usuarioReg, claveReg, TxtServidor.Text()); });

  // The ODBC step and the refill run once; a failure in them is reported and passed over.
  Pasos q([&](const Error& e) -> int {
    if (!pasado(e)) informar(e);
    return respuesta::Continuar;
  });
  q([&] { RegistrarODBC(); });
  // Reads the file again so that a new registration appears in the list.
  q([&] { llenarlist(); });
}

}  // namespace formularios

// ---- Adapter ----

DialogoAcceso::DialogoAcceso() = default;
DialogoAcceso::~DialogoAcceso() = default;

void DialogoAcceso::Load() {
  // Built on first use and kept until Unload, so repeated displays share one form.
  if (!frm_) frm_ = std::make_unique<formularios::frmAcceso>();
  frm_->Load();
}

void DialogoAcceso::MostrarModal() {
  // The form must exist before its boxes are filled, and loading comes first so that Form_Load
  // does not undo the caller's values.
  Load();
  formularios::frmAcceso& f = *frm_;
  f.TxtDbName.Text(TxtDbName);
  f.TxtServidor.Text(TxtServidor);
  f.TxtUserId.Text(TxtUserId);
  f.TxtUserPassword.Text(TxtUserPassword);
  // An index outside the list falls back to 0: with two platforms, both -1 and 2 select "SQL
  // Server".
  f.CboPlataformaDB.ListIndex(CboPlataformaDB >= 0 && CboPlataformaDB < f.CboPlataformaDB.ListCount() ? CboPlataformaDB
                                                                                                       : 0);
  f.Aceptar = Aceptar;
  f.Show(vbModal);
  // The boxes are copied back after a cancel too, so the caller must check Aceptar before using
  // them.
  Aceptar = f.Aceptar;
  TxtDbName = f.TxtDbName.Text();
  TxtServidor = f.TxtServidor.Text();
  TxtUserId = f.TxtUserId.Text();
  TxtUserPassword = f.TxtUserPassword.Text();
  CboPlataformaDB = f.CboPlataformaDB.ListIndex();
}

void DialogoAcceso::Hide() {
  if (frm_) frm_->Hide();
}

void DialogoAcceso::Unload() {
  if (!frm_) return;
  frm_->Unload();
  // The next Load builds a new form. This object's own fields keep the last answer, so they can
  // still be read.
  frm_.reset();
}

DialogoConexion* InstalarDialogoAcceso() {
  // SetDialogoConexion keeps a bare pointer, so the dialog must be static. The previous one is
  // returned so that the caller can restore it.
  static DialogoAcceso dialogo;
  return SetDialogoConexion(&dialogo);
}

}  // namespace kes
