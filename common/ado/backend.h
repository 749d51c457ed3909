#pragma once
// The one narrow interface between the ADO layer (Connection, Recordset) and a database engine.
// An engine (embedded SQLite, ODBC) implements Backend; the layer above never calls an engine directly.
//
// Contract:
// - Every failure is thrown as FalloProveedor carrying the provider errors (at least one) with the
//   ADO number, SQLSTATE and the SQL Server native number that callers test (2627 duplicate key,
//   547 constraint, 8152 truncation, 11 network, 515 null). The layer copies them into Errors.
// - Text handed to Ejecutar is in SQL Server's dialect; the engine translates what it must.
// - Values are Variants: Null, bool, integers, double, Money, Fecha, text. Result values come back
//   typed by the column's declared type (MONEY -> Money, DATETIME -> Fecha, BIT -> bool).
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/ado/celdas.h"
#include "common/ado/tipos_ado.h"
#include "common/variant.h"

namespace kes::ado {

class CadenaConexion;

// One provider error as the connection's Errors collection holds it.
struct ErrorADO {
  long Number = 0;          // ADO / OLE DB number (E_FAIL, DB_E_INTEGRITYVIOLATION ...)
  std::string Description;
  std::string Source;       // provider that raised it
  std::string SQLState;
  long NativeError = 0;     // the server's own number
};

// OLE DB numbers that the engines report.
namespace hr {
constexpr long ErroresEnComando = -2147217900;   // DB_E_ERRORSINCOMMAND 0x80040E14
constexpr long NoExisteTabla = -2147217865;      // DB_E_NOTABLE 0x80040E37
constexpr long Integridad = -2147217873;         // DB_E_INTEGRITYVIOLATION 0x80040E2F
constexpr long Desborde = -2147217833;           // DB_E_DATAOVERFLOW 0x80040E57 (truncation)
constexpr long FilaNoEncontrada = -2147217864;   // DB_E_CONCURRENCYVIOLATION 0x80040E38
constexpr long TiempoAgotado = -2147217871;      // DB_E_ABORTLIMITREACHED 0x80040E31
}  // namespace hr

// The server's text of its error 8152: a text longer than its column.
constexpr const char* kTextoTruncado = "Los datos de cadena o binarios se truncarían";

// An embedded database file the engine cannot use (damaged, no database, read-only): the
// server's "cannot open" number with the connection-failure state. Neither user nor password
// has anything to do with it.
namespace archivo_inutilizable {
constexpr long Nativo = 4060;
constexpr const char* Estado = "08001";
}  // namespace archivo_inutilizable
inline bool EsArchivoInutilizable(const ErrorADO& e) {
  return e.NativeError == archivo_inutilizable::Nativo && e.SQLState == archivo_inutilizable::Estado;
}

// Thrown by a backend; `errores` is never empty and the first one gives the ADO number.
class FalloProveedor : public std::runtime_error {
 public:
  explicit FalloProveedor(std::vector<ErrorADO> errores);
  FalloProveedor(long numero, long nativo, std::string sqlstate, std::string descripcion,
                 std::string fuente = {});
  std::vector<ErrorADO> errores;
};

// A column of a result.
struct Columna {
  std::string nombre;       // as the query names it
  int tipo = adVarChar;     // ADO type code (TipoDato)
  long tamanio = 0;         // DefinedSize
  std::string tabla;        // base table; empty for an expression
  std::string columnaBase;  // base column; empty for an expression
};

// A result set read to its end (the layer offers every cursor type over it).
struct Filas {
  std::vector<Columna> columnas;
  Celdas valores;  // row after row, columnas.size() values each (SetColumnas before filling)
  // The engine's own identity of each row (EjecutarEditable), kept out of the columns.
  bool conIdentidad = false;
  std::vector<Variant> identidades;
  size_t CantidadFilas() const { return columnas.empty() ? 0 : valores.Filas(); }
};

// What one execution gives back.
struct Resultado {
  long afectados = -1;          // rows changed (sum over the batch); -1 when nothing changed rows
  std::optional<Filas> filas;   // the first result set that a statement returned
};

// A column of a base table as its schema declares it.
struct ColumnaTabla {
  std::string nombre;
  std::string tipoDeclarado;  // "VARCHAR(4)", "MONEY" ...
  int tipo = adVarChar;       // ADO type code (TipoDato)
  long tamanio = 0;           // DefinedSize
  bool clave = false;         // part of the primary key
  bool identidad = false;     // the engine fills it on insert
  bool admiteNulos = true;
};

// A table or view of the database.
struct ObjetoBase {
  std::string nombre;
  bool vista = false;
};
// Lists an engine may keep and hand out again without a copy.
using ListaTablas = std::shared_ptr<const std::vector<ObjetoBase>>;
using ListaColumnas = std::shared_ptr<const std::vector<ColumnaTabla>>;


class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the database the connection string names. `segundosEspera`: how long a statement may wait
  // for a lock or a server before it fails.
  virtual void Abrir(const CadenaConexion& cadena, int segundosEspera) = 0;
  virtual void Cerrar() = 0;
  virtual bool Abierto() const = 0;

  // Runs statement text (one statement or a batch). `parametros` bind to "?" markers in order and
  // are allowed only with a single statement. The engine may cache the prepared statement.
  virtual Resultado Ejecutar(std::string_view sql, std::span<const Variant> parametros = {}) = 0;

  virtual void IniciarTransaccion() = 0;
  virtual void ConfirmarTransaccion() = 0;
  virtual void DeshacerTransaccion() = 0;
  virtual bool EnTransaccion() = 0;
  // Savepoints inside the open transaction: VolverAPunto undoes the work done since CrearPunto and
  // ends the savepoint, LiberarPunto keeps the work and ends it. By default the standard statements.
  virtual void CrearPunto(const std::string& nombre) { Ejecutar("SAVEPOINT " + nombre); }
  virtual void VolverAPunto(const std::string& nombre) {
    Ejecutar("ROLLBACK TO SAVEPOINT " + nombre);
    Ejecutar("RELEASE SAVEPOINT " + nombre);
  }
  virtual void LiberarPunto(const std::string& nombre) { Ejecutar("RELEASE SAVEPOINT " + nombre); }

  // A query whose rows may be written back: as Ejecutar, and when the engine can, each row's own
  // identity comes back in Filas::identidades.
  virtual Resultado EjecutarEditable(std::string_view sql) { return Ejecutar(sql); }
  // The condition that picks one row by its identity, with one "?" for it; empty without identities.
  virtual std::string CondicionIdentidad() const { return {}; }

  // Identity (autoincrement) value of the last insert on this connection; Null when none.
  virtual Variant UltimaIdentidad() = 0;

  // The tables and views.
  virtual ListaTablas Tablas() = 0;
  // Columns of a table or view in order; empty when there is no such object.
  virtual ListaColumnas ColumnasDe(std::string_view tabla) = 0;

  virtual void SetTiempoEspera(int segundos) = 0;
  // ADO isolation level (256 read uncommitted, 4096 read committed, ...).
  virtual void SetAislamiento(long nivel) = 0;
  virtual std::string BaseActual() = 0;
  virtual void SetBaseActual(std::string_view base) = 0;
  // Provider name for the Source of errors ("SQLOLEDB", "Microsoft.Jet.OLEDB.4.0" ...).
  virtual std::string Proveedor() const = 0;
};

// Builds a backend for a parsed connection string. The embedded engine serves "sqlite" servers and
// the Access providers; every other connection goes to the factory installed for the ODBC engine.
using FabricaBackend = std::function<std::unique_ptr<Backend>(const CadenaConexion&)>;
// Installs the factory for connections the embedded engine does not serve; returns the previous one.
FabricaBackend SetFabricaExterna(FabricaBackend fabrica);
// The backend for a connection string; FalloProveedor (3709 / E_FAIL) when no engine serves it.
std::unique_ptr<Backend> CrearBackend(const CadenaConexion& cadena);

// ADO type code and DefinedSize from a declared SQL type ("VARCHAR(4)" -> 200/4, "MONEY" -> 6/8).
struct TipoADO {
  int tipo;
  long tamanio;
};
TipoADO TipoDesdeDeclarado(std::string_view declarado);

}  // namespace kes::ado
