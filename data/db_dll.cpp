/*
 * Opens and reopens a database connection, asks the operator for credentials when needed, and
 * offers the schema, SQL-text and error-dialog services that work on that connection. Connection
 * data lives in the object's fields: the access dialog edits them, CadenaServidor or CadenaLocal
 * turns them into a string, and opening records whether the provider is Oracle for later SQL
 * translation. Connecting runs as steps whose error handler answers 4 to retry, 5 to go on, or
 * something else to leave. Schema and batch work is done by free functions that reach the
 * connection through two small adapters. Five shared instances are created on first use, and the
 * main one also supplies the error dialog for schema checks.
 */
#include "data/db_dll.h"

#include <memory>

#include "common/ado/cadena.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "data/esquema_db.h"
#include "data/oracle_dicc.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"
#include "common/texto.h"

namespace kes {
namespace {

constexpr const char* kOracle = "OraOLEDB.Oracle.1";
constexpr const char* CRLF = "\r\n";
constexpr int kSalir = 0;  // any answer other than 4 and 5 leaves the procedure

// The first provider error of a connection, if any.
const ado::ErrorADO* PrimerError(ado::Connection& cnn) {
  auto& e = cnn.GetErrors();
  // The pointer refers into the connection's own error collection, so read what it points to
  // before clearing that collection.
  return e.Count() > 0 ? &e.Item(0) : nullptr;
}

// What the schema checks need, over a data-access object.
class EsquemaDll : public FuenteEsquema {
 public:
  explicit EsquemaDll(DB_Dll& db) : db_(db) {}
  std::vector<std::string> Tablas() override {
    std::vector<std::string> r;
    ado::Recordset rs = db_.gCnn.OpenSchema(ado::adSchemaTables);
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs("TABLE_NAME").Value().Texto());
    rs.Close();
    return r;
  }
  std::vector<std::string> Columnas(const std::string& catalogo, const std::string& tabla) override {
    std::vector<std::string> r;
    // The restrictions go by position: catalog, schema, table, column. The Empty ones leave schema
    // and column unrestricted.
    ado::Recordset rs = db_.gCnn.OpenSchema(ado::adSchemaColumns, {Variant(catalogo), Variant(), Variant(tabla), Variant()});
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs("COLUMN_NAME").Value().Texto());
    rs.Close();
    return r;
  }
  void Ejecutar(const std::string& sentencia) override {
    // A copy is passed, so whatever EjecutaConsultaSQL does with its argument, the caller's text
    // stays as it was.
    std::string s = sentencia;
    db_.EjecutaConsultaSQL(s);
  }

 private:
  DB_Dll& db_;
};

// A batch runs on Oracle through the object's connection.
class LoteDll : public EjecutorLote {
 public:
  explicit LoteDll(ado::Connection& cnn) : cnn_(cnn) {}
  void BeginTrans() override { cnn_.BeginTrans(); }
  void CommitTrans() override { cnn_.CommitTrans(); }
  void RollbackTrans() override { cnn_.RollbackTrans(); }
  long Execute(const std::string& sentencia) override {
    // Stays -1 when the provider reports no count, which keeps "unknown" apart from "no rows
    // affected".
    long afectados = -1;
    cnn_.Execute(sentencia, &afectados, ado::adCmdUnspecified);
    return afectados;
  }
  bool DevuelveFilas(const std::string& consulta) override {
    ado::Recordset rs = cnn_.Execute(consulta);
    // A statement that returns no result set leaves the recordset closed, and ADO raises an error
    // when a closed one is asked for Eof or closed again; hence the state is tested before both.
    bool filas = rs.State() == ado::adStateOpen && !rs.Eof();
    if (rs.State() == ado::adStateOpen) rs.Close();
    return filas;
  }
  std::vector<long> Errores() override {
    std::vector<long> r;
    for (const auto& e : cnn_.GetErrors()) r.push_back(e.Number);
    return r;
  }
  void LimpiarErrores() override { cnn_.GetErrors().Clear(); }

 private:
  ado::Connection& cnn_;
};

// A value that converts to True; Null and what does not convert count as False.
bool Verdadero(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return false;
  try {
    return v.ToBool();
  } catch (...) {
    return false;
  }
}

// Whether a connection string names an Oracle provider (a malformed one does not).
bool ProveedorOracle(const std::string& cadena) {
  try {
    // Part of the provider name is enough, in any case, so "OraOLEDB.Oracle.1" matches without its
    // version suffix mattering.
    return ContieneSinCaso(ado::CadenaConexion::Parse(cadena).Proveedor(), "ORACLE");
  } catch (...) {
    return false;
  }
}

}  // namespace

// ---- Life ----

DB_Dll::DB_Dll() { RegistrarFuenteSecretos(this); }
// The constructor registered this object's address, so it has to be withdrawn before the object
// goes away.
DB_Dll::~DB_Dll() { QuitarFuenteSecretos(this); }

std::vector<std::string> DB_Dll::Secretos() const {
  std::vector<std::string> r{gConnString, gUserPassWord};
  // The connection's own string can differ from gConnString, which OpenLocalADODB sets only after
  // a successful open. Failing to read it must not stop the other secrets from being returned.
  IgnorandoFallo([&] { r.push_back(gCnn.ConnectionString()); });
  return r;
}

// ---- Connection strings ----

std::string DB_Dll::CadenaServidor() const {
  // A "#" anywhere in the server name selects Oracle. The server name itself is then left out:
  // with gServidor "#X" and gDBName "VENTAS" the string has Data Source=VENTAS, and gExtended is
  // not added.
  if (gServidor.find('#') != std::string::npos)
    return std::string("Provider=") + kOracle + ";Data Source=" + gDBName + ";User Id=" + gUsuario +
           ";Password=" + gUserPassWord + ";";
  std::string s;
  s += "PROVIDER=" + gDbDll().pSQLOLEDB() + ";";
  s += "Server=" + gServidor + ";";
  s += "Database =" + gDBName + ";";
  s += "UId=" + gUsuario + ";";
  s += "Pwd=" + gUserPassWord + ";";
  s += gExtended;
  return s;
}

// The caller names the user and password keys, as they vary by provider. gExtended comes last, and
// OpenLocalADODB appends its password clause right after it, so a filled gExtended has to end in
// ";".
std::string DB_Dll::CadenaLocal(const std::string& CadenaID, const std::string& CadenaPWD) const {
  return "PROVIDER=" + gProveedor + ";" + "Data Source =" + gDBName + ";" + CadenaID + "=" + gUsuario + ";" +
         CadenaPWD + "=" + gUserPassWord + ";" + gExtended;
}

// ORACLE_Dicc relies on this flag, so it must be refreshed whenever a different connection string
// is used.
void DB_Dll::DecidirOracle(const std::string& cadena) { esOracle_ = ProveedorOracle(cadena); }

// ---- Connecting ----

bool DB_Dll::IntercambioDialogo() {
  // The form is shared, so its fields are filled anew before it is shown. On cancel the connection
  // fields keep their values and only gOpenFlag changes; a true result means the operator
  // accepted, not that a connection exists.
  DialogoConexion& frm = frmAcceso();
  frm.Load();
  frm.TxtDbName = gDBName;
  frm.TxtServidor = gServidor;
  frm.TxtUserId = gUsuario;
  frm.TxtUserPassword = gUserPassWord;
  frm.CboPlataformaDB = 0;
  frm.Aceptar = false;
  frm.MostrarModal();
  if (frm.Aceptar) {
    gOpenFlag = true;
    gDBName = frm.TxtDbName;
    gServidor = frm.TxtServidor;
    gUsuario = frm.TxtUserId;
    gUserPassWord = frm.TxtUserPassword;
    if (frm.CboPlataformaDB > 0) {
      gProveedor = kOracle;
      // The mark makes CadenaServidor build the Oracle string. It is added only when absent, so
      // accepting the dialog repeatedly does not pile up marks.
      if (gServidor.find('#') == std::string::npos) gServidor = "#" + gServidor;
    } else {
      gProveedor = gDbDll().pSQLOLEDB();
    }
  } else {
    gOpenFlag = false;
  }
  // Unloading comes after the fields have been copied out of the form.
  frm.Unload();
  return gOpenFlag;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const std::string& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
  bool reintentado = false;  // the 3705 retry, once per call
  bool abierta = false;      // the open of this call succeeded

  auto cerrarYReintentar = [&]() {
    reintentado = true;
    // A failed close is ignored because the retried step reports its own error if the connection
    // is still unusable; reintentado then stops a second automatic retry.
    IgnorandoFallo([&] { gCnn.Close(); });
    return respuesta::Reintentar;
  };

  Pasos p([&](const Error& e) -> int {
    // An open connection is closed and opened again, once per call (errors left in the
    // collection by earlier statements do not count).
    if (e.Number == err::ObjectOpen && !reintentado) return cerrarYReintentar();
    // Quiet mode: the caller learns of the failure from gOpenFlag alone, with no message box.
    if (!MuestraError) {
      gOpenFlag = false;
      return kSalir;
    }
    if (const ado::ErrorADO* pe = PrimerError(gCnn)) {
      DB_Dll& principal = gDbDll();
      std::string texto;
      texto += " Estado de Sql: " + pe->SQLState + "\r";
      texto += "Numero de Error: " + std::to_string(pe->Number) + "\r";
      texto += "Descripcion: " + pe->Description + "\r";
      texto += "Codigo Nativo: " + std::to_string(pe->NativeError) + "\r" + CRLF;
      texto += "Nombre de Proceso: " + programa::Nombre() + "\r" + CRLF;
      texto += CRLF;
      texto += std::string("1. Verifique el Usuario, contraseña y base de datos") + CRLF;
      texto += "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : " +
               principal.gServidor + "\\QUORBIT" + CRLF;
      texto += "3. Verifique si el inicio de sesion para el usuario " + principal.gUsuario + " existe" + CRLF;
      texto += std::string(CRLF) + CRLF;
      texto += " - Desea Intentarlo Nuevamente??? ";
      int r = MsgBox(OcultarSecretos(texto), vb::YesNo | vb::Critical, " Error de Conexion a Base de Datos");
      if (r == vb::Yes) {
        // Old provider errors are cleared so that PrimerError does not pick one of them if the
        // next attempt fails too.
        gCnn.GetErrors().Clear();
        frmAcceso().Hide();
        if (!IntercambioDialogo()) return kSalir;
        // The string is rebuilt from the dialog's fields and replaces even one passed in
        // ConnString. The retry then repeats the failed step with it.
        gConnString = CadenaServidor();
        return respuesta::Reintentar;
      }
      gOpenFlag = false;
      return kSalir;
    }
    MsgBox(OcultarSecretos(e.Description), vb::OKOnly, programa::Nombre());
    // A connection that did not open is never reported as standing.
    if (!abierta) gOpenFlag = false;
    return kSalir;
  });

  // Set ahead of the attempt; the handler takes it back when the open fails.
  p([&] { gOpenFlag = true; });
  p([&] {
    if (gProveedor.empty()) gProveedor = "SQLOLEDB";
  });
  p([&] { gConnString = Trim(ConnString).empty() ? CadenaServidor() : ConnString; });
  bool cancelado = false;
  p([&] {
    if (!PideParametrosSQL) return;
    if (!IntercambioDialogo()) {
      cancelado = true;
      return;
    }
    // Values accepted in the dialog take precedence over ConnString, which is dropped here.
    gConnString = CadenaServidor();
  });
  if (cancelado || p.Salio()) return;
  p([&] { gCnn.SetCursorLocation(lCursor); });
  p([&] {
    // Shares a step with the open, so a retry with other credentials, possibly for another
    // provider, decides the Oracle flag again.
    DecidirOracle(gConnString);
    gCnn.Open(gConnString, "", "", ado::adCmdUnspecified);
    abierta = true;
  });
  if (p.Salio()) return;
  if (!ValidaAdmin) {
    gEsAdmin = true;
    return;
  }
  if (Trim(gDBName).empty()) return;
  bool hayUsuarios = false;
  p([&] { gCnn.SetDefaultDatabase(gDBName); });
  // The users table is looked for in this object's own database, the one the test reads.
  p([&] { hayUsuarios = ExisteTablaDB("TA_USUARIOS"); });
  if (!hayUsuarios || p.Salio()) return;
  if (!MuestraError) {
    gEsAdmin = true;
    return;
  }
  p([&] {
    Variant v = DatosTabla("ta_usuarios", gUsuario, "Administrador", "nombre", 8, "", true, false);
    // Exactly 1 marks an administrator. Null and blank text read as 0 through Texto and Val, so
    // they give false without an error.
    gEsAdmin = Val(v.Texto()) == 1;
  });
}

void DB_Dll::ReintentaConectar() {
  gOpenFlag = false;
  Pasos p([&](const Error& e) -> int {
    // Closing a connection that is already closed is no obstacle here: the next step opens it
    // anyway.
    if (e.Number == err::ObjectClosed) return respuesta::Continuar;
    // Leaves without a dialog; gOpenFlag is still false from the start of the method, which tells
    // the caller.
    if (e.Number == err::EFail) return kSalir;
    return TratamientoErrores(e, std::nullopt, "AbrirRecordset");
  });
  p([&] { gCnn.SetCommandTimeout(90); });
  p([&] { gCnn.Close(); });
  // Each object re-opens with its own credentials.
  p([&] { gCnn.Open(gCnn.ConnectionString(), gUsuario, gUserPassWord, ado::adCmdUnspecified); });
  // An ignored failure of the open does not count as connected.
  p([&] { gOpenFlag = gCnn.State() == ado::adStateOpen; });
}

bool DB_Dll::ElegirBaseAccess() {
  CmdDlg.TituloDialogo = "Buscar Base de Datos";
  CmdDlg.FiltroArchivos = "Base de Datos de Microsoft Access |*.MDB";
  CmdDlg.MostrarAbrir();
  // Cancelling leaves gDBName untouched.
  if (CmdDlg.FueCancelado) return false;
  gDBName = CmdDlg.NombreArchivo;
  return true;
}

void DB_Dll::OpenLocalADODB(const std::string& ConnString, const std::string& CadenaID, const std::string& CadenaPWD) {
  // A refused password is asked (or retried) this many times before giving up.
  constexpr int kMaxClaves = 3;
  std::string clausula;
  int rechazos = 0;
  if (Trim(gDBName).empty() && !ElegirBaseAccess()) return;
  Pasos p([&](const Error& e) -> int {
    const ado::ErrorADO* pe = PrimerError(gCnn);
    std::string estado = pe ? pe->SQLState : std::string();
    // These states lead to choosing another file. With an empty ConnString, the retried step
    // builds its string from the new gDBName.
    if (estado == "3024" || estado == "3051" || estado == "3044") return ElegirBaseAccess() ? respuesta::Reintentar : kSalir;
    // Three refusals are retried; a fourth falls through to the message below and ends the
    // attempt.
    if (estado == "3031" && rechazos < kMaxClaves) {
      ++rechazos;
      // With gIgnoraPassWord true the stored password is used without asking. The clause is
      // assigned, not appended, so each retry carries one password clause.
      if (Verdadero(gIgnoraPassWord)) {
        clausula = "Jet OLEDB:Database Password=" + gUserPassWord + ";";
      } else {
        // The password is typed into a masked box.
        std::string clave = InputBoxOculto("ingrese el password:", "Password Access").value_or("");
        clausula = " Jet OLEDB:Database Password=" + clave + ";";
      }
      return respuesta::Reintentar;
    }
    MsgBox(OcultarSecretos(std::to_string(e.Number) + "  " + e.Description), vb::Critical, programa::Nombre());
    return kSalir;
  });
  p([&] {
    std::string cadena = (ConnString.empty() ? CadenaLocal(CadenaID, CadenaPWD) : ConnString) + clausula;
    gCnn.Open(cadena, "", "", ado::adCmdUnspecified);
    // Both are recorded only once the open has succeeded, so a failed attempt leaves the Oracle
    // flag and gConnString as they were.
    DecidirOracle(cadena);
    gConnString = cadena;
  });
}

// ---- Value operations ----

bool DB_Dll::adodate(long Qtype) const { return kes::adodate(Qtype); }
std::string DB_Dll::ADOComilla(long Qtype) const { return kes::ADOComilla(Qtype); }
bool DB_Dll::ADOText(long Qtype) const { return kes::ADOText(Qtype); }
bool DB_Dll::ADONumeric(long Qtype) const { return kes::ADONumeric(Qtype); }
bool DB_Dll::ADOCurrency(long Qtype) const { return kes::ADOCurrency(Qtype); }
bool DB_Dll::ADOBoolean(long Qtype) const { return kes::ADOBoolean(Qtype); }

std::string DB_Dll::stSTF(std::string& rsName, bool rnPart) const { return kes::stSTF(rsName, rnPart); }
std::string DB_Dll::AddBrackets(const std::string& rObjName) const { return kes::AddBrackets(rObjName); }
std::string DB_Dll::StripConnect(const std::string& rsTblName) const { return kes::StripConnect(rsTblName); }
std::string DB_Dll::StripBrackets(const std::string& rsObjName) const { return kes::StripBrackets(rsObjName); }
std::string DB_Dll::StripOwner(std::string& rsTblName) const { return kes::StripOwner(rsTblName); }
std::string DB_Dll::StripFileName(const std::string& rsFileName) const { return kes::StripFileName(rsFileName); }

Variant DB_Dll::SQLValue(const Variant& Valor, std::string_view Tipo) const { return kes::SQLValue(Valor, Tipo); }

std::string DB_Dll::SS_TSinonimos(const std::string& SQL) const {
  return kes::SS_TSinonimos(SQL, gEsAdmin, gSSConfidencialidad, programa::Nombre());
}

std::string DB_Dll::ORACLE_Dicc(const std::string& Valor) const {
  // The dialect follows the connection string last examined by DecidirOracle, not gProveedor; for
  // other providers an empty text is passed.
  return kes::ORACLE_Dicc(Valor, esOracle_ ? std::string("Provider=") + kOracle : std::string());
}

std::string DB_Dll::DescartaSentenciaNoOracle(std::string& sentencia) const {
  return kes::DescartaSentenciaNoOracle(sentencia);
}

void DB_Dll::EjecutaLoteOracle(std::string& SentenciaSQL, long& RecordsAffected) {
  LoteDll lote(gCnn);
  // The Oracle provider is passed without looking at esOracle_, so choosing this routine for an
  // Oracle connection is up to the caller. Both reference arguments go through to the batch
  // routine.
  kes::EjecutaLoteOracle(SentenciaSQL, RecordsAffected, lote, std::string("Provider=") + kOracle);
}

// ---- Schema checks ----

namespace {
ManejadorErrores ManejadorPrincipal(const char* rutina) {
  // Errors go to the main instance's dialog whichever object runs the check. Only the pointer to
  // the routine name is captured, so the text must outlive the handler, as the string literals
  // used below do.
  return [rutina](const Error& e, const std::string&) { return gDbDll().TratamientoErrores(e, std::nullopt, rutina); };
}
}  // namespace

void DB_Dll::AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo, bool PermiteNulos,
                      const std::optional<Variant>& ValorDefault) {
  EsquemaDll esquema(*this);
  kes::AddField(esquema, Tabla, Campo, Tipo, PermiteNulos, ValorDefault, ManejadorPrincipal("errAddField"));
}

bool DB_Dll::ExisteTablaDB(const std::string& Tabla) {
  EsquemaDll esquema(*this);
  return kes::ExisteTablaDB(esquema, Tabla, ManejadorPrincipal("VerificaCampos"));
}

bool DB_Dll::ExisteCampoDB(const std::string& Tabla, const std::string& Campo) {
  EsquemaDll esquema(*this);
  // The database searched is this object's own, while the provider name comes from the main
  // instance.
  return kes::ExisteCampoDB(esquema, Tabla, Campo, gDBName, gDbDll().gProveedor, ManejadorPrincipal("VerificaCampos"));
}

bool DB_Dll::VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar, const std::string& Tipo,
                        bool PermiteNulos, const std::optional<Variant>& ValorDefault) {
  EsquemaDll esquema(*this);
  return kes::VerCampoDB(esquema, Tabla, Campo, gDBName, gDbDll().gProveedor, ManejadorPrincipal("VerificaCampos"),
                         Agregar, Tipo, PermiteNulos, ValorDefault);
}

// ---- Error dialog ----

int DB_Dll::TratamientoErrores(const Error& CodErr, std::optional<int> Botones, const std::string& Rutina) {
  // Passed as a callable, so the path is worked out when the dialog code asks for it; a filled
  // gLogErr wins over KSERR.LOG in the program folder.
  auto ruta = [this] {
    if (!gLogErr.empty()) return gLogErr;
    return gUtilesComunes().AgregaBarra(programa::Carpeta()) + "KSERR.LOG";
  };
  return detalle::DialogoErrorConLog(CodErr, Botones, Rutina, ruta, " Aviso al operador!!! - 5 ", false);
}

// ---- Global instances ----

namespace {
std::unique_ptr<DB_Dll> g_principal, g_estad, g_remota, g_sat, g_grupo;
DB_Dll& Instancia(std::unique_ptr<DB_Dll>& p) {
  if (!p) p = std::make_unique<DB_Dll>();
  return *p;
}
}  // namespace

DB_Dll& gDbDll() {
  if (!g_principal) {
    // The rule that no box is shown inside a transaction looks at this connection.
    caja_en_transaccion::SetNivel([] { return g_principal ? g_principal->gCnn.NivelTransaccion() : 0L; });
  }
  return Instancia(g_principal);
}
DB_Dll& gDbDllEstad() { return Instancia(g_estad); }
DB_Dll& gDbDllRemota() { return Instancia(g_remota); }
DB_Dll& gDbDllSat() { return Instancia(g_sat); }
DB_Dll& gDbDllGrupo() { return Instancia(g_grupo); }

// References obtained earlier from gDbDll() are invalid after this. The next call creates a new
// object without the old one's connection data.
void LiberarDbDll() { g_principal.reset(); }

void LiberarInstanciasDbDll() {
  // The main instance goes last because methods of the others call gDbDll(), which would create it
  // again if it were already gone.
  g_grupo.reset();
  g_sat.reset();
  g_remota.reset();
  g_estad.reset();
  g_principal.reset();
}

}  // namespace kes
