#pragma once
// The data-access object: one database connection with the credentials it was opened with.
// It opens the connection (SQL Server, Oracle or an Access file), re-opens it after a loss,
// runs queries and statements with the restricted-view and Oracle rewriting, looks values up,
// writes SQL literals and reports database errors through its error dialog and log.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ado/ado.h"
#include "common/error.h"
#include "common/variant.h"
#include "data/dialogos_dll.h"
#include "data/secretos.h"

namespace kes {

// The connection a record set is opened on: a connection object, a connection string, or
// nothing (the object's own gCnn).
class ConexionActiva {
 public:
  ConexionActiva() = default;
  ConexionActiva(const ado::Connection& conexion) : conexion_(conexion) {}
  ConexionActiva(std::string cadena) : cadena_(std::move(cadena)) {}
  ConexionActiva(const char* cadena) : cadena_(std::string(cadena)) {}
  const std::optional<ado::Connection>& Conexion() const { return conexion_; }
  const std::optional<std::string>& Cadena() const { return cadena_; }
  bool Falta() const { return !conexion_ && !cadena_; }

 private:
  std::optional<ado::Connection> conexion_;
  std::optional<std::string> cadena_;
};

class DB_Dll : private FuenteSecretos {
 public:
  DB_Dll();
  ~DB_Dll() override;
  DB_Dll(const DB_Dll&) = delete;
  DB_Dll& operator=(const DB_Dll&) = delete;

  // ---- Public variables, in interface order ----
  DialogoArchivo CmdDlg;            // picks an Access database file
  bool gOpenFlag = false;           // the object counts as connected
  Variant gIgnoraPassWord;          // True: a refused Access password is retried with gUserPassWord
  ado::Connection gCnn;             // the connection
  ado::Recordset glrcs;             // spare record set for callers
  Variant gCursorLocation;
  std::string gProveedor;           // OLE DB provider name
  std::string gDsn;
  std::string gServidor;            // server (with instance); "#" anywhere marks Oracle
  std::string gDBName;              // database; Oracle data source; Access file path
  std::string gUsuario;
  bool gEsAdmin = false;            // administrator: no restricted-table synonyms
  std::string gUserPassWord;
  std::string gConnString;          // the connection string last used to open
  std::string gExtended;            // appended to SQL Server and Access connection strings
  std::string gLogErr;              // error log path; empty: KSERR.LOG in the program folder
  bool ParametrosSQL = false;
  int16_t gKSTimeOut = 0;
  // True when the last ExisteEnTabla, ExisteEnTablaST or DatosTabla failed (an error the
  // operator aborted, or a closed connection) instead of answering: its False or empty
  // result then says nothing about the key.
  bool gFalloUltimaBusqueda = false;

  // ---- Operations, in interface order ----
  // The greatest value of QueCampo as a number (as it comes when Tipo is 7). On the articles
  // view, a maximum of IdArticulo that begins with "0" is looked up again without such codes,
  // once; the extended condition is written back into Condicion. Errors reach the caller.
  Variant BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                      std::string& Condicion);
  Variant BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo = Variant(),
                      const std::string& Condicion = "");
  // The least value of QueCampo as a number. Errors reach the caller.
  Variant BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo = Variant(),
                      const std::string& Condicion = "");

  // Opens gCnn on SQL Server or Oracle; the outcome is gOpenFlag.
  void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = ado::adUseClient,
                       const std::string& ConnString = "", bool ValidaAdmin = true, bool MuestraError = true);
  // Closes and re-opens gCnn with its current connection string; the outcome is gOpenFlag.
  void ReintentaConectar();
  // Opens gCnn on an Access database file (the embedded engine serves it).
  void OpenLocalADODB(const std::string& ConnString = "", const std::string& CadenaID = "User Id",
                      const std::string& CadenaPWD = "Password");

  // As ExisteEnTabla, with the statement unrewritten on the main instance's connection and the
  // text key compared untrimmed.
  bool ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo = "Codigo",
                       ado::Recordset* Lrcs = nullptr, const Variant& Tipodato = int{ado::adBSTR},
                       const std::string& Condicion = "", bool SoloLectura = false);
  // True when a row has the key (a text key compared trimmed on both sides) or, with a
  // Condicion, when a row meets it. Lrcs, when given, is left open on the first row found.
  bool ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo = "Codigo",
                     ado::Recordset* Lrcs = nullptr, const Variant& Tipodato = int{ado::adBSTR},
                     const std::string& Condicion = "", bool SoloLectura = true);

  // The value of CampoDevuelto in the first row whose key matches, as text; "" when no row
  // matches; an Empty value when the object is no longer connected.
  Variant DatosTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& CampoDevuelto,
                     const std::string& Campo = "Codigo", const Variant& Tipodato = int{ado::adBSTR},
                     const std::string& Condicion = "", bool UsaTrim = true, bool IgnoraError = false);

  bool adodate(long Qtype) const;
  std::string ADOComilla(long Qtype) const;
  bool ADOText(long Qtype) const;
  bool ADONumeric(long Qtype) const;
  bool ADOCurrency(long Qtype) const;
  bool ADOBoolean(long Qtype) const;

  // A transaction on gCnn that rolls back unless confirmed (a savepoint inside an open one):
  //   auto t = db.Transaccion(); ... t.Confirmar();
  ado::Transaccion Transaccion() { return ado::Transaccion(gCnn); }

  // Closes the record set when it is open; a pending edit is cancelled first.
  void CierraRecordset(ado::Recordset& LrcsTemp);
  // Entry points that do nothing and leave their arguments unchanged.
  void QConsulta(std::string& TB, Variant& Rsp, Variant& Cl1, Variant& Cl2, const std::string& CmpDisplay = "Codigo",
                 const std::string& SQLWHERE = "");
  void QGridConsulta(std::string& Sentencia, Variant& CampoDevuelto1, std::string& gCnnString,
                     Variant& CampoDevuelto2, Variant& CampoDevuelto3);

  std::string stSTF(std::string& rsName, bool rnPart) const;
  std::string AddBrackets(const std::string& rObjName) const;
  std::string StripConnect(const std::string& rsTblName) const;
  std::string StripBrackets(const std::string& rsObjName) const;
  std::string StripOwner(std::string& rsTblName) const;
  std::string StripFileName(const std::string& rsFileName) const;

  // Runs a statement or batch; never raises or shows an error (except the lost-connection
  // question): failures stay in gCnn's Errors, also those raised before the provider reported
  // (a closed connection: its number stands as the native one). SentenciaSQL receives the
  // rewritten text.
  void EjecutaConsultaSQL(std::string& SentenciaSQL, long* RecordsAffected = nullptr, ado::Recordset* Lrcs = nullptr);
  void EjecutaConsultaSQL(std::string&& SentenciaSQL, long* RecordsAffected = nullptr,
                          ado::Recordset* Lrcs = nullptr) {
    EjecutaConsultaSQL(SentenciaSQL, RecordsAffected, Lrcs);
  }
  // As EjecutaConsultaSQL, without reconnecting; unexpected errors are shown.
  void EjecutaConsultaRSQL(std::string& SentenciaSQL, long* RecordsAffected = nullptr,
                           ado::Recordset* Lrcs = nullptr);
  // Opens Lrcs on the query (closed first); errors go to the error dialog, never to the caller.
  // SentenciaSQL receives the text after the synonym rewriting.
  void AbrirRecordset(std::string& SentenciaSQL, ado::Recordset& Lrcs, const ConexionActiva& Conexionactiva = {},
                      long CursorType = ado::adOpenForwardOnly, long LockType = ado::adLockReadOnly,
                      long Options = ado::adCmdUnspecified, bool ConvOracle = true);
  void AbrirRecordset(std::string&& SentenciaSQL, ado::Recordset& Lrcs, const ConexionActiva& Conexionactiva = {},
                      long CursorType = ado::adOpenForwardOnly, long LockType = ado::adLockReadOnly,
                      long Options = ado::adCmdUnspecified, bool ConvOracle = true) {
    AbrirRecordset(SentenciaSQL, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
  }

  // The statement rewritten for Oracle when the connection is an Oracle one; else unchanged.
  std::string ORACLE_Dicc(const std::string& Valor) const;

  // The greatest value of QueCampo as a number (Tipo is not used). Errors reach the caller.
  Variant BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo,
                            const Variant& Tipo = int{ado::adBSTR}, const std::string& Condicion = "");

  std::string pJETOLEDB40() const { return "Microsoft.Jet.OLEDB.4.0"; }
  std::string pJETOLEDB35() const { return "Microsoft.Jet.OLEDB.3.51"; }
  std::string pSQLOLEDB() const { return "SQLOLEDB"; }

  Variant SQLValue(const Variant& Valor, std::string_view Tipo = "'") const;
  void AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo, bool PermiteNulos,
                const std::optional<Variant>& ValorDefault = std::nullopt);
  bool ExisteTablaDB(const std::string& Tabla);
  bool ExisteCampoDB(const std::string& Tabla, const std::string& Campo);
  bool VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar = true, const std::string& Tipo = "",
                  bool PermiteNulos = false, const std::optional<Variant>& ValorDefault = std::nullopt);
  std::string SS_TSinonimos(const std::string& SQL) const;

  Variant ArchivoErrores() const { return Variant(gLogErr); }
  void ArchivoErrores(const Variant& valor) { gLogErr = valor.ToText(); }

  // The error dialog of the object: the error with Botones (default 18: Abort, Retry, Ignore,
  // critical) titled "<source> - <routine> Aviso al operador!!! - 5 "; the answer is logged and
  // returned. Error number 0 gives 0 without a box or a log line. Never raises an error.
  int TratamientoErrores(const Error& CodErr, std::optional<int> Botones = std::nullopt,
                         const std::string& Rutina = "");

  // Whether the connection speaks Oracle: decided when it was opened, from its provider.
  bool EsOracle() const { return esOracle_; }

 private:
  // The SQL Server or Oracle connection string built from the variables.
  std::string CadenaServidor() const;
  // The Access connection string built from the variables.
  std::string CadenaLocal(const std::string& CadenaID, const std::string& CadenaPWD) const;

  std::string DescartaSentenciaNoOracle(std::string& sentencia) const;
  void EjecutaLoteOracle(std::string& SentenciaSQL, long& RecordsAffected);

  // Runs the lost-connection protocol with the operation's attempt count; true when the failed
  // step is to be repeated. The question's No ends the program.
  bool ConexionPerdida(int16_t& intentos);
  // The connection-dialog exchange; false when it was cancelled.
  bool IntercambioDialogo();
  bool ElegirBaseAccess();
  void DecidirOracle(const std::string& cadena);
  void Ejecutar(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* Lrcs);
  // AbrirRecordset's steps (close, synonyms, Oracle rewriting, open) with any failure raised
  // to the caller: no dialog, no reconnection.
  void AbrirRecordsetSinAviso(std::string& SentenciaSQL, ado::Recordset& Lrcs, const ConexionActiva& Conexionactiva,
                              long CursorType, long LockType, long Options, bool ConvOracle);
  void AbrirTexto(const std::string& SentenciaSQL, ado::Recordset& Lrcs, const ConexionActiva& Conexionactiva,
                  long CursorType, long LockType, long Options, bool ConvOracle);

  std::vector<std::string> Secretos() const override;

  bool esOracle_ = false;
};

// The global instances, each created on first use.
DB_Dll& gDbDll();        // main company database
DB_Dll& gDbDllEstad();   // statistics database
DB_Dll& gDbDllRemota();  // a remote point-of-sale or statistics database
DB_Dll& gDbDllSat();     // technical-service database
DB_Dll& gDbDllGrupo();   // company-group database

// Releases the main instance (the exit procedure); the next use creates a new one.
void LiberarDbDll();
// Releases every global instance.
void LiberarInstanciasDbDll();

}  // namespace kes
