#pragma once
// Connection, Recordset, Fields and Errors: the database access objects the program works with,
// over an engine behind the Backend interface. Operations throw kes::Error with the ADO number
// (3704, 3705, 3709, 3219, 3021, 3251, E_FAIL ...) after filling the connection's Errors collection.
// Connection and Recordset are handles: copies refer to the same object, as object variables do.
#include <memory>
#include <string>
#include <vector>

#include "common/ado/backend.h"
#include "common/error.h"
#include "common/variant.h"

namespace kes::ado {

// ADO constants.
constexpr long adStateClosed = 0, adStateOpen = 1;
constexpr long adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2,
               adOpenStatic = 3;
constexpr long adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3,
               adLockBatchOptimistic = 4;
constexpr long adUseServer = 2, adUseClient = 3;
constexpr long adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2, adCmdTableDirect = 512,
               adExecuteNoRecords = 128;
constexpr long adEditNone = 0, adEditInProgress = 1, adEditAdd = 2, adEditDelete = 4;
constexpr long adSchemaColumns = 4, adSchemaTables = 20;
constexpr long adXactReadUncommitted = 256, adXactReadCommitted = 4096, adXactRepeatableRead = 65536,
               adXactSerializable = 1048576;
constexpr long adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3;
namespace errado {
constexpr long NoActualizable = 3251;  // the record set does not support updating
constexpr long ArgumentoInvalido = 3001;
constexpr long ErroresMultiples = -2147217887;  // DB_E_ERRORSOCCURRED: a value does not fit its field
}  // namespace errado

// The provider errors of the last failing operation on a connection.
class Errors {
 public:
  long Count() const { return static_cast<long>(lista_.size()); }
  const ErrorADO& Item(long indice) const;  // 0-based; error 3265 out of range
  const ErrorADO& operator[](long indice) const { return Item(indice); }
  void Clear() { lista_.clear(); }
  void Agregar(const ErrorADO& e) { lista_.push_back(e); }
  auto begin() const { return lista_.begin(); }
  auto end() const { return lista_.end(); }

 private:
  std::vector<ErrorADO> lista_;
};

class Recordset;

class Connection {
 public:
  Connection();

  // Opens with `cadena` (or the ConnectionString set before). Errors: 3705 when already open;
  // the provider's error (E_FAIL ...) when the database cannot be opened.
  void Open(const std::string& cadena = {}, const std::string& usuario = {}, const std::string& clave = {},
            long opciones = -1);
  void Close();  // 3704 when closed
  long State() const;

  std::string ConnectionString() const;
  void SetConnectionString(const std::string& cadena);  // 3705 while open
  long CursorLocation() const;
  void SetCursorLocation(long valor);
  long CommandTimeout() const;
  void SetCommandTimeout(long segundos);
  long IsolationLevel() const;
  void SetIsolationLevel(long nivel);
  std::string DefaultDatabase() const;
  void SetDefaultDatabase(const std::string& base);
  std::string Provider() const;

  // Runs statement text; a query gives an open record set (forward-only, read-only), anything else
  // a closed one. `afectados` receives the rows affected as the engine reports them.
  Recordset Execute(const std::string& sql, long* afectados = nullptr, long opciones = -1);
  long BeginTrans();  // the new nesting level
  void CommitTrans();
  void RollbackTrans();
  long NivelTransaccion() const;  // 0 outside a transaction
  // Savepoints inside the open transaction (see Transaccion).
  void CrearPunto(const std::string& nombre);
  void VolverAPunto(const std::string& nombre);
  void LiberarPunto(const std::string& nombre);
  // Identity value the engine gave the last insert on this connection; Null when none.
  Variant UltimaIdentidad();

  Errors& GetErrors();
  // Schema record sets: adSchemaTables (TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE) and
  // adSchemaColumns (... TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, IS_NULLABLE, DATA_TYPE,
  // CHARACTER_MAXIMUM_LENGTH). `criterios`: catalog, schema, table [, column / type]; Empty means any.
  Recordset OpenSchema(long esquema, const std::vector<Variant>& criterios = {});

  bool operator==(const Connection& o) const { return impl_ == o.impl_; }
  struct Impl;
  std::shared_ptr<Impl> impl() const { return impl_; }

 private:
  friend class Recordset;
  explicit Connection(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
};

class Field {
 public:
  std::string Name() const;
  long Type() const;
  long DefinedSize() const;
  long ActualSize() const;
  // The value of the current row (or of the row being edited); 3021 at BOF/EOF. A copy: it stays
  // valid whatever the record set does next.
  Variant Value() const;
  // When the current row's value is a text: true, with `t` viewing it without a copy (valid
  // until the record set moves or changes); false for any other value.
  bool ValorTexto(std::string_view& t) const;
  // Sets the value in the edit buffer (starting an edit); converts it to the field's type.
  void SetValue(const Variant& v);
  Variant OriginalValue() const;
  Field& operator=(const Variant& v) {
    SetValue(v);
    return *this;
  }
  operator Variant() const { return Value(); }

 private:
  friend class Fields;
  friend class Recordset;
  struct RecordsetImpl* rs_ = nullptr;
  long indice_ = 0;
};

class Fields {
 public:
  long Count() const;
  // By index (0-based) or by name without regard to case (the first of duplicate names);
  // error 3265 when there is no such field.
  Field& Item(long indice);
  Field& Item(std::string_view nombre);
  Field& operator[](long indice) { return Item(indice); }
  Field& operator[](std::string_view nombre) { return Item(nombre); }
  Field& operator()(std::string_view nombre) { return Item(nombre); }
  // -1 when there is no such field.
  long Indice(std::string_view nombre) const;

 private:
  friend class Recordset;
  struct RecordsetImpl* rs_ = nullptr;
};

struct RecordsetImpl;

class Recordset {
 public:
  Recordset();

  void Open(const std::string& fuente, const Connection& conexion, long cursor = adOpenForwardOnly,
            long bloqueo = adLockReadOnly, long opciones = -1);
  // Opens its own connection with a connection string.
  void Open(const std::string& fuente, const std::string& cadenaConexion, long cursor = adOpenForwardOnly,
            long bloqueo = adLockReadOnly, long opciones = -1);
  void Close();  // 3704 when closed; 3219 while an edit is pending
  long State() const;

  bool Bof() const;  // BOF (EOF is a C macro)
  bool Eof() const;
  void MoveFirst();
  void MoveNext();      // 3021 at EOF
  void MovePrevious();  // 3021 at BOF
  void MoveLast();
  void Move(long filas);
  long AbsolutePosition() const;  // 1-based; adPosBOF / adPosEOF
  void SetAbsolutePosition(long posicion);
  long RecordCount() const;
  // Rows from the current one: result[field][row], as ADO's two-dimensional array.
  std::vector<std::vector<Variant>> GetRows(long filas = -1);

  Fields& GetFields();
  Field& operator()(std::string_view nombre) { return GetFields().Item(nombre); }
  Field& operator()(long indice) { return GetFields().Item(indice); }

  void AddNew();
  void Update();
  void CancelUpdate();
  void Delete();
  long EditMode() const;

  long CursorType() const;
  void SetCursorType(long tipo);  // before Open
  long LockType() const;
  void SetLockType(long tipo);    // before Open
  std::string Source() const;
  Connection ActiveConnection() const;

  bool operator==(const Recordset& o) const { return impl_ == o.impl_; }

 private:
  friend class Connection;
  void AbrirCon(const std::string& fuente, std::shared_ptr<Connection::Impl> con, long cursor, long bloqueo,
                long opciones);
  void AbrirFilas(std::shared_ptr<Connection::Impl> con, Filas filas, const std::string& fuente, long cursor,
                  long bloqueo);
  std::shared_ptr<RecordsetImpl> impl_;
};

// A transaction that lands whole or not at all: begins one on the connection (a savepoint when one
// is already open, so guards nest) and rolls it back when it ends uncommitted, also when an
// exception passes through it.
//
//   ado::Transaccion t(cn);
//   cn.Execute(...); cn.Execute(...);
//   t.Confirmar();
class Transaccion {
 public:
  explicit Transaccion(Connection conexion);
  ~Transaccion();
  Transaccion(Transaccion&& otra) noexcept;
  Transaccion(const Transaccion&) = delete;
  Transaccion& operator=(const Transaccion&) = delete;
  Transaccion& operator=(Transaccion&&) = delete;

  void Confirmar();  // once; 3219 when already ended
  void Deshacer();   // 3219 when already ended
  bool Activa() const { return activa_; }

 private:
  Connection cnn_;
  std::string punto_;  // empty for the outermost one
  bool activa_ = false;
};

// Test fault injector: makes the next call, or the Nth call from now, on any connection fail with a
// chosen provider error, and the next N opens fail.
namespace inyector {
struct Fallo {
  long numero = err::EFail;     // the ADO number raised
  long nativo = 11;             // NativeError (11: general network error)
  std::string sqlstate = "08S01";
  std::string descripcion = "[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.";
};
void FallarProxima(Fallo f = {});
void FallarLlamada(int n, Fallo f = {});  // n = 1: the next call
// As FallarLlamada, counting only the statements run with Execute that contain `texto`
// (without regard to case).
void FallarSentencia(int n, std::string texto, Fallo f = {});
void FallarAperturas(int n, Fallo f = {});
void Limpiar();
int LlamadasPendientes();  // calls until the planned failure; -1 when none
}  // namespace inyector

// Creates a database file and runs the scripts on it in order, with the collation and functions
// registered and each script's statements rewritten. The file is built beside the target and
// renamed over it only when every script ran, so a failure leaves an existing database as it was.
// Throws kes::Error naming the script.
void CrearBaseDesdeScripts(const std::string& archivoDb, const std::vector<std::string>& scripts);

}  // namespace kes::ado
