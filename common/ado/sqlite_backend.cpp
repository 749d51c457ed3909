// The embedded engine over the SQLite C API.
#include "common/ado/sqlite_backend.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <cmath>
#include <filesystem>
#include <limits>

#include "common/ado/cadena.h"
#include "common/ado/funciones.h"
#include "common/ado/parametrizar.h"
#include "common/ado/tipos_ado.h"
#include "common/ajustes.h"
#include "common/error.h"
#include "common/texto.h"

namespace kes::ado {

namespace {

// Runs SQL batches on one SQLite connection and gives back rows, row counts and errors in the
// shape ADO code expects. Ejecutar drives the path: the batch is rewritten against a catalogue of
// column types, split into statements, and each one is either a transaction step or is prepared,
// bound and stepped, with Leer typing the cells by declared column type. Three caches back this
// up: rewritten batches, prepared statements and schema lists, the last checked against SQLite's
// schema version. catalogoViejo_ forces the catalogue and its length triggers to be rebuilt, after
// opening a file or after a definition statement. nivel_ counts nested transactions and is reset
// to 0 when SQLite has ended the transaction by itself. Abrir or AbrirArchivo must succeed before
// anything is run, and SQLite failures while running statements go through Fallar, which throws.
enum class Lector { Texto, Entero, Bool, Dinero, Doble, Simple, Fecha, Auto };

// Picks how a cell is read from the ADO type of its column. A type not listed here is read as
// text.
Lector LectorDe(int tipo) {
  switch (tipo) {
    case adSmallInt: case adInteger: case adUnsignedTinyInt: case adBigInt: return Lector::Entero;
    case adBoolean: return Lector::Bool;
    case adCurrency: return Lector::Dinero;
    case adDouble: case adNumeric: return Lector::Doble;
    case adSingle: return Lector::Simple;
    case adDBTimeStamp: case adDBTime: return Lector::Fecha;
    default: return Lector::Texto;
  }
}

// Values that fit 32 bits stay integers and wider ones become doubles: 2147483647 gives an int,
// 2147483648 gives the double 2147483648.0. A double holds whole numbers exactly only up to 2^53.
Variant Entero(sqlite3_int64 n) {
  if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
    return Variant(static_cast<int>(n));
  return Variant(static_cast<double>(n));
}

// Money from a stored double: the nearest ten-thousandth when the double is clearly close to one
// (as the exact decimal conversion gives), else the exact conversion.
Money DineroDe(double d) {
  // Worked in ten-thousandths: 12.34 gives about 123400, which is within 0.25 of a whole number,
  // so the raw value is 123400. For 0.12345 the product is about 1234.5, half way between two, and
  // the exact conversion decides.
  double r = d * Money::kEscala;
  // Near 1e15 neighbouring doubles are already 0.125 apart, so the distance to a whole number says
  // little there. Larger amounts, and NaN, which fails this comparison, go to the exact
  // conversion.
  if (std::fabs(r) < 1e15) {
    double n = std::nearbyint(r);
    if (std::fabs(r - n) < 0.25) return Money::Raw(static_cast<int64_t>(n));
  }
  return Money::FromDouble(d);
}

// The text is asked for before its byte count, because the count refers to the converted text.
// NULL gives an empty string, so a caller that must tell the two apart has to check the type
// first.
std::string TextoColumna(sqlite3_stmt* st, int i) {
  const unsigned char* t = sqlite3_column_text(st, i);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, i)))
           : std::string();
}

// The view points into memory owned by SQLite: it must be used before the statement is stepped or
// reset or the value is converted again. Taking the length from SQLite keeps text with embedded
// zero bytes whole.
std::string_view Vista(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v)))
           : std::string_view();
}

// Same 32-bit limit as Entero, so a number gets the same type whether it travels as a cell or as a
// Variant.
void AgregarEntero(Celdas& c, sqlite3_int64 n) {
  if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
    c.AgregarEntero(static_cast<int32_t>(n));
  else
    c.AgregarDoble(static_cast<double>(n));
}

// The value of column i, typed by its reader, appended to the cells. The column is read through
// its sqlite3_value: one API call per cell (the connection has no mutex to take).
void Leer(sqlite3_stmt* st, int i, Lector l, Celdas& c) {
  sqlite3_value* v = sqlite3_column_value(st, i);
  // The type is taken before any value is read, since SQLite leaves it undefined after a
  // conversion.
  int t = sqlite3_value_type(v);
  if (t == SQLITE_NULL) return c.AgregarNulo();
  // SQLite lets a column hold values of another type than the declared one. Where the stored value
  // does not suit the reader, it is handed over in its own form, usually text, instead of failing
  // the query. Every path appends exactly one cell, which keeps the row layout set by SetColumnas
  // aligned.
  switch (l) {
    case Lector::Texto: return c.AgregarTexto(Vista(v));
    case Lector::Entero:
      if (t == SQLITE_INTEGER) return AgregarEntero(c, sqlite3_value_int64(v));
      if (t == SQLITE_FLOAT) return c.AgregarDoble(sqlite3_value_double(v));
      return c.AgregarTexto(Vista(v));
    case Lector::Bool:
      if (t == SQLITE_TEXT) {
        // The words are recognised first. Other text falls through to its numeric value, so '1' is
        // true while '0' and 'abc' are false.
        std::string s = TextoMinusculas(Vista(v));
        if (s == "true" || s == "false") return c.AgregarBool(s == "true");
      }
      return c.AgregarBool(sqlite3_value_double(v) != 0);
    case Lector::Dinero:
      // Whole amounts come back as integers because Enlazar binds them that way; both storage
      // forms must be read as money.
      if (t == SQLITE_INTEGER) return c.AgregarDinero(Money::FromLong(sqlite3_value_int64(v)));
      if (t == SQLITE_FLOAT) return c.AgregarDinero(DineroDe(sqlite3_value_double(v)));
      if (auto m = Money::Parse(Vista(v))) return c.AgregarDinero(*m);
      return c.AgregarTexto(Vista(v));
    case Lector::Doble:
      if (t == SQLITE_TEXT) return c.AgregarTexto(Vista(v));
      return c.AgregarDoble(sqlite3_value_double(v));
    case Lector::Simple:
      if (t == SQLITE_TEXT) return c.AgregarTexto(Vista(v));
      return c.AgregarSimple(static_cast<float>(sqlite3_value_double(v)));
    case Lector::Fecha: {
      if (t == SQLITE_TEXT) {
        std::string_view s = Vista(v);
        if (auto f = LeerFechaGuardada(s)) return c.AgregarFecha(*f);
        return c.AgregarTexto(s);
      }
      return c.AgregarFecha(Fecha::DesdeSerial(sqlite3_value_double(v) + 2.0));
    }
    case Lector::Auto:
      if (t == SQLITE_INTEGER) return AgregarEntero(c, sqlite3_value_int64(v));
      if (t == SQLITE_FLOAT) return c.AgregarDoble(sqlite3_value_double(v));
      {
        std::string_view s = Vista(v);
        // An expression has no declared type to say it is a date, so text becomes one only if it
        // both looks canonical and can be read as a date. Otherwise it stays text.
        if (PareceFechaCanonica(s))
          if (auto f = LeerFechaGuardada(s)) return c.AgregarFecha(*f);
        return c.AgregarTexto(s);
      }
  }
  c.AgregarNulo();
}

// Binds one value at a position counted from 1 and returns SQLite's result code for the caller to
// check. Strings are not copied, so the Variant must stay alive and unchanged until the bindings
// are cleared; Reinicio in Ejecutar does that.
int Enlazar(sqlite3_stmt* st, int i, const Variant& v) {
  struct V {
    sqlite3_stmt* st;
    int i;
    int operator()(std::monostate) const { return sqlite3_bind_null(st, i); }
    int operator()(Nulo) const { return sqlite3_bind_null(st, i); }
    int operator()(bool b) const { return sqlite3_bind_int(st, i, b ? 1 : 0); }
    int operator()(int16_t n) const { return sqlite3_bind_int(st, i, n); }
    int operator()(int32_t n) const { return sqlite3_bind_int(st, i, n); }
    int operator()(float f) const { return sqlite3_bind_double(st, i, f); }
    int operator()(double d) const { return sqlite3_bind_double(st, i, d); }
    int operator()(Money m) const {
      // A whole amount is bound as an integer and any other as a double: raw 120000 is bound as
      // 12, raw 125000 as 12.5.
      if (m.raw() % Money::kEscala == 0) return sqlite3_bind_int64(st, i, m.raw() / Money::kEscala);
      return sqlite3_bind_double(st, i, m.ToDouble());
    }
    int operator()(Fecha f) const {
      std::string s = FechaCanonica(f);
      // The text is a local that dies on return, hence SQLITE_TRANSIENT, which makes SQLite take
      // its own copy.
      return sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int operator()(const std::string& s) const {
      return sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  };
  return std::visit(V{st, i}, v.contenido());
}

// Quotes a name as an SQL identifier, doubling inner quotes: a"b becomes "a""b". Names cannot be
// bound as parameters, so the statements built here from savepoint, table, column and trigger
// names depend on it.
std::string Citar(std::string_view nombre) {
  std::string r = "\"";
  for (char c : nombre) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

// Not writable by this process, or marked read-only for everybody (which even a superuser respects).
bool SoloLectura(const std::string& ruta) {
  struct stat st {};
  // 0222 covers the write bits of owner, group and others. If the path does not exist, stat fails
  // and so does access, and the answer is read-only.
  if (::stat(ruta.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) return true;
  return ::access(ruta.c_str(), W_OK) != 0;
}

// A plain one-table query with the rowid put first; empty when the shape does not allow it.
std::string ConIdentidad(const std::string& sql) {
  size_t i = sql.find_first_not_of(" \t\r\n");
  // Requires SELECT plus one blank, seven characters in all, because the final line cuts exactly
  // that many.
  if (i == std::string::npos || sql.size() < i + 7 || TextoMayusculas(sql.substr(i, 6)) != "SELECT" ||
      !std::isspace(static_cast<unsigned char>(sql[i + 6])))
    return {};
  // Shapes whose rows are not rows of one table (ambiguous names in joins fail to prepare).
  std::string m = TextoMayusculas(sql);
  // Plain substring search, so a column or literal containing one of these words also matches. The
  // cost is only that the rows go without identity, never a wrong one.
  for (const char* w : {"DISTINCT", "GROUP ", "UNION", "INTERSECT", "EXCEPT"})
    if (m.find(w) != std::string::npos) return {};
  // ORDER BY a column position would count the added column.
  for (size_t o = m.find("ORDER BY"); o != std::string::npos; o = m.find("ORDER BY", o + 1)) {
    // The search ends at LIMIT, whose number is not a column position: in ORDER BY a LIMIT 10 the
    // 10 is not looked at.
    size_t fin = std::min(m.find(" LIMIT ", o), m.size());
    for (size_t k = o + 8; k < fin; ++k) {
      // A digit counts only where a term may begin. ORDER BY 2 and ORDER BY a, 2 are refused,
      // while in ORDER BY a2 the digit follows a letter and is part of a name.
      bool inicio = k == o + 8 || m[k - 1] == ' ' || m[k - 1] == ',';
      if (inicio && std::isdigit(static_cast<unsigned char>(m[k]))) return {};
    }
  }
  // SELECT a, b FROM t becomes SELECT rowid, a, b FROM t. Ejecutar relies on the rowid being
  // column 0.
  return sql.substr(0, i) + "SELECT rowid, " + sql.substr(i + 7);
}

}  // namespace

// A cached statement with its column descriptions. It owns st and finalizes it, so erasing the
// cache entry frees the statement. columnas and lectores run in parallel by result column position
// and are filled at the first run that returns rows, which conInfo records.
struct SqliteBackend::Preparada {
  sqlite3_stmt* st = nullptr;
  bool conInfo = false;
  std::vector<Columna> columnas;
  std::vector<Lector> lectores;
  ~Preparada() { sqlite3_finalize(st); }
};

SqliteBackend::SqliteBackend() = default;
SqliteBackend::~SqliteBackend() { Cerrar(); }

// Checks that the file exists before opening, so that a missing one is reported with the error
// native to the engine being imitated: 3024 for Access, 4060 for the other. proveedor_ is set
// first because the errors carry it, and base_ because AbrirArchivo fills it only when it is
// empty.
void SqliteBackend::Abrir(const CadenaConexion& cadena, int segundosEspera) {
  Cerrar();
  std::string archivo = cadena.ArchivoEmbebido();
  if (cadena.QueMotor() == CadenaConexion::Motor::Access) {
    proveedor_ = cadena.Proveedor();
    if (!std::filesystem::exists(archivo))
      throw FalloProveedor(err::EFail, -1, "3024", "No se pudo encontrar el archivo '" + archivo + "'.", proveedor_);
    base_ = std::filesystem::path(archivo).stem().string();
  } else {
    proveedor_ = cadena.Proveedor().empty() ? "SQLOLEDB" : cadena.Proveedor();
    base_ = RecortarBlancos(cadena.Base());
    if (!std::filesystem::exists(archivo))
      throw FalloProveedor(err::EFail, 4060, "42000",
                           "No se puede abrir la base de datos \"" + base_ +
                               "\" solicitada por el inicio de sesión. Error de inicio de sesión. (" + archivo + ")",
                           proveedor_);
  }
  // ADO's Mode=Read asks for read-only access.
  const std::string modo = TextoMinusculas(cadena.Valor("Mode"));
  // Read gives read-only access, ReadWrite contains both words and stays writable, and an absent
  // Mode is writable too.
  const bool soloLectura = modo.find("read") != std::string::npos && modo.find("write") == std::string::npos;
  AbrirArchivo(archivo, false, soloLectura);
  // Comes after opening, since AbrirArchivo sets its own wait of 30 seconds on the new connection.
  SetTiempoEspera(segundosEspera);
}

void SqliteBackend::AbrirArchivo(const std::string& archivo, bool crear, bool soloLectura) {
  Cerrar();
  // One connection is used by one thread: no per-call locking.
  int flags = (soloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
              (crear && !soloLectura ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(archivo.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails. The message is read from it first,
    // and then it must still be closed.
    std::string m = db_ ? sqlite3_errmsg(db_) : "sin memoria";
    sqlite3_close(db_);
    db_ = nullptr;
    throw FalloProveedor(err::EFail, archivo_inutilizable::Nativo, archivo_inutilizable::Estado,
                         "No se puede abrir '" + archivo + "': " + m, proveedor_);
  }
  archivo_ = archivo;
  if (base_.empty()) base_ = std::filesystem::path(archivo).stem().string();
  // Without extended codes Fallar could not tell a duplicate key from a missing foreign key or a
  // NULL: they would all arrive as SQLITE_CONSTRAINT.
  sqlite3_extended_result_codes(db_, 1);
  RegistrarFunciones(db_);
  sqlite3_busy_timeout(db_, 30000);
  // The rollback journal by default: the files may live on a network share, where WAL is unsafe.
  // Every commit reaches the disk before it is reported.
  const bool wal = TextoMayusculas(RecortarBlancos(Ajuste("BaseEmbebida", "Diario", "DELETE"))) == "WAL";
  char* e = nullptr;
  sqlite3_exec(db_,
               wal ? "PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                   : "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;",
               nullptr, nullptr, &e);
  sqlite3_free(e);
  nivel_ = 0;
  // The catalogue is not read here but by the first Ejecutar, which finds this mark.
  catalogoViejo_ = true;
  Comprobar(archivo, soloLectura);
}

// The engine opens files lazily: the schema is read now, and write access checked, so that an
// unusable file fails here, once, naming the file.
void SqliteBackend::Comprobar(const std::string& archivo, bool soloLectura) {
  // Closes before throwing, so a refused file leaves no half-open connection. Messages taken from
  // the connection must therefore be copied beforehand, as m is below.
  auto fallar = [&](const std::string& motivo) {
    Cerrar();
    throw FalloProveedor(err::EFail, archivo_inutilizable::Nativo, archivo_inutilizable::Estado,
                         "No se puede abrir '" + archivo + "': " + motivo, proveedor_);
  };
  char* e = nullptr;
  int rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &e);
  std::string m = e ? e : (rc != SQLITE_OK ? sqlite3_errmsg(db_) : "");
  sqlite3_free(e);
  if (rc != SQLITE_OK) fallar(m);
  if (soloLectura) return;
  // The journal is created beside the file: both must be writable.
  std::string carpeta = std::filesystem::path(archivo).parent_path().string();
  // A bare file name has no parent path; its journal goes in the current directory.
  if (carpeta.empty()) carpeta = ".";
  if (sqlite3_db_readonly(db_, "main") == 1 || SoloLectura(archivo)) fallar("el archivo es de solo lectura");
  if (SoloLectura(carpeta)) fallar("la carpeta '" + carpeta + "' es de solo lectura");
}

// May be called at any time, also when nothing is open. The prepared statements are released
// before the connection, so that it can close at once: sqlite3_close_v2 would otherwise keep it
// alive until the last one is finalized.
void SqliteBackend::Cerrar() {
  SoltarEsquema();
  preparadas_.clear();
  reescrituras_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  nivel_ = 0;
}

// Zero or less turns waiting off: a locked file then fails at once with SQLITE_BUSY, which Fallar
// reports as a timeout. Otherwise 5 seconds become 5000 milliseconds.
void SqliteBackend::SetTiempoEspera(int segundos) {
  if (db_) sqlite3_busy_timeout(db_, segundos <= 0 ? 0 : segundos * 1000);
}

void SqliteBackend::SetAislamiento(long nivel) {
  // Connections to one file already see committed data; reading uncommitted data needs a shared cache.
  if (db_) sqlite3_exec(db_, nivel == 256 ? "PRAGMA read_uncommitted=1" : "PRAGMA read_uncommitted=0", nullptr,
                        nullptr, nullptr);
}

// A connection holds one database, so nothing is switched: an empty name or the current one is
// accepted and any other is an error.
void SqliteBackend::SetBaseActual(std::string_view base) {
  std::string b = RecortarBlancos(base);
  if (b.empty() || CompararTexto(b, base_) == 0) return;
  throw FalloProveedor(err::EFail, 911, "42000", "La base de datos '" + b + "' no existe.", proveedor_);
}

// Turns an SQLite result code into the provider error that ADO callers test for, and always
// throws. The specific constraint codes are compared before the general one, so their order
// matters. original and reescrita are added to the text when the SQL itself may be the cause.
void SqliteBackend::Fallar(int rc, const std::string& original, const std::string& reescrita, bool alPreparar) {
  // Read before any other call on the connection can replace the message.
  std::string msg = db_ ? sqlite3_errmsg(db_) : "";
  // The low byte of an extended code is its general code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
  // 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
  int base = rc & 0xFF;
  long numero = err::EFail, nativo = 0;
  std::string estado = "HY000", desc = msg;
  if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE) {
    numero = hr::Integridad, nativo = 2627, estado = "23000";
    desc = "Infracción de la restricción PRIMARY KEY o UNIQUE KEY. No se puede insertar una clave duplicada (" + msg + ").";
  } else if (rc == SQLITE_CONSTRAINT_FOREIGNKEY || rc == SQLITE_CONSTRAINT_CHECK) {
    numero = hr::Integridad, nativo = 547, estado = "23000";
    desc = "La instrucción está en conflicto con una restricción (" + msg + ").";
  } else if (rc == SQLITE_CONSTRAINT_NOTNULL) {
    numero = hr::Integridad, nativo = 515, estado = "23000";
    desc = "No se puede insertar el valor NULL en una columna que no admite valores NULL (" + msg + ").";
  } else if (msg.rfind("kes8152", 0) == 0) {
    // Raised by the triggers of CrearControlesDeLargo. Their code is also a constraint error, so
    // the message has to be tested before the general constraint case. Cutting the 7-character
    // mark from 'kes8152 (Clientes)' leaves ' (Clientes)' for the description.
    numero = hr::Desborde, nativo = 8152, estado = "22001";
    desc = kTextoTruncado + msg.substr(7) + ".";
  } else if (base == SQLITE_CONSTRAINT) {
    numero = hr::Integridad, nativo = 547, estado = "23000";
  } else if (base == SQLITE_BUSY || base == SQLITE_LOCKED) {
    numero = hr::TiempoAgotado, nativo = 1222, estado = "HYT00";
    desc = "Se superó el tiempo de espera de la solicitud de bloqueo (" + msg + ").";
  } else if (base == SQLITE_READONLY) {
    nativo = 3906;
  } else if (alPreparar) {
    numero = hr::ErroresEnComando, estado = "42000", nativo = 102;
    // SQLite has no separate codes for these cases, only SQLITE_ERROR, so the start of its message
    // tells them apart.
    if (msg.rfind("no such table", 0) == 0) numero = hr::NoExisteTabla, nativo = 208, estado = "42S02";
    else if (msg.rfind("no such column", 0) == 0) nativo = 207, estado = "42S22";
    else if (msg.rfind("no such function", 0) == 0) nativo = 195;
  } else if (base == SQLITE_ERROR) {
    numero = hr::ErroresEnComando, estado = "22018", nativo = 245;
  }
  if (alPreparar || nativo == 0 || nativo == 245)
    desc += "\nSentencia original: " + original + "\nSentencia reescrita: " + reescrita;
  // Some failures make SQLite roll back the whole transaction. Autocommit being on again shows it,
  // and the count must follow before the caller sees the error.
  if (sqlite3_get_autocommit(db_)) nivel_ = 0;
  throw FalloProveedor(numero, nativo, estado, desc, proveedor_);
}

// Returns the cached statement for this exact SQL text, preparing it on first use. The reference
// lasts until the cache is emptied, which a later call may do on reaching 256 entries, so it must
// not be kept across another call. A statement that fails is not cached.
SqliteBackend::Preparada& SqliteBackend::Preparar(const std::string& sql, const std::string& original,
                                                  const std::string& reescrita) {
  auto it = preparadas_.find(sql);
  if (it != preparadas_.end()) return *it->second;
  if (preparadas_.size() >= 256) preparadas_.clear();
  auto p = std::make_unique<Preparada>();
  const char* resto = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &p->st, &resto);
  // When the literals were replaced by parameters, errors show the statement with its values
  // instead of the text that was prepared.
  const std::string& mostrada = reescrita.empty() ? sql : reescrita;
  if (rc != SQLITE_OK) Fallar(rc, original, mostrada, true);
  // SQLite compiles only the first statement and points resto at what follows. Blanks and a lone
  // semicolon are accepted; in SELECT 1; SELECT 2 the second part would be silently ignored, so it
  // is refused.
  if (resto && *resto) {
    std::string r = RecortarBlancos(resto);
    if (!r.empty() && r != ";") {
      sqlite3_finalize(p->st);
      p->st = nullptr;
      throw FalloProveedor(hr::ErroresEnComando, 102, "42000",
                           "Texto sobrante tras la sentencia\nSentencia original: " + original +
                               "\nSentencia reescrita: " + mostrada,
                           proveedor_);
    }
  }
  return *preparadas_.emplace(sql, std::move(p)).first->second;
}

// Runs SQL that takes no values and returns no rows of interest. The text in e can be freed at
// once because Fallar takes the message from the connection.
void SqliteBackend::Paso(const std::string& sql) {
  char* e = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &e);
  sqlite3_free(e);
  if (rc != SQLITE_OK) Fallar(sqlite3_extended_errcode(db_), sql, sql, false);
}

// Imitates nested transactions over SQLite, which has one level. BEGIN, BEGIN, COMMIT, COMMIT
// moves nivel_ through 1, 2, 1, 0, and only the first and last reach the engine. A rollback undoes
// everything at any depth.
void SqliteBackend::Transaccion(SentenciaSql::Tipo tipo) {
  // SQLite may have ended the transaction by itself; with a stale count the next BEGIN would not
  // be sent.
  if (nivel_ > 0 && sqlite3_get_autocommit(db_)) nivel_ = 0;
  switch (tipo) {
    case SentenciaSql::Tipo::Iniciar:
      if (nivel_ == 0) Paso("BEGIN");
      ++nivel_;
      break;
    case SentenciaSql::Tipo::Confirmar:
      if (nivel_ == 0)
        throw FalloProveedor(hr::ErroresEnComando, 3902, "25000",
                             "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.", proveedor_);
      // The count drops only after the engine has accepted the COMMIT. If it fails, for instance
      // on a lock, the transaction is still open and can be committed again or undone.
      if (nivel_ == 1) Paso("COMMIT");
      --nivel_;
      break;
    default:
      if (nivel_ == 0)
        throw FalloProveedor(hr::ErroresEnComando, 3903, "25000",
                             "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.", proveedor_);
      Paso("ROLLBACK");
      nivel_ = 0;
      break;
  }
}

void SqliteBackend::IniciarTransaccion() {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  Transaccion(SentenciaSql::Tipo::Iniciar);
}
void SqliteBackend::ConfirmarTransaccion() {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  Transaccion(SentenciaSql::Tipo::Confirmar);
}
void SqliteBackend::DeshacerTransaccion() {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  Transaccion(SentenciaSql::Tipo::Deshacer);
}
void SqliteBackend::CrearPunto(const std::string& nombre) {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  Paso("SAVEPOINT " + Citar(nombre));
}
void SqliteBackend::VolverAPunto(const std::string& nombre) {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  Paso("ROLLBACK TO " + Citar(nombre));
  // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE removes it.
  Paso("RELEASE " + Citar(nombre));
}
void SqliteBackend::LiberarPunto(const std::string& nombre) {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  Paso("RELEASE " + Citar(nombre));
}

Resultado SqliteBackend::EjecutarEditable(std::string_view sql) {
  editable_ = true;
  // Puts the flag back even if Ejecutar throws. Left on, later ordinary queries would be run with
  // the rowid added.
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{editable_};
  return Ejecutar(sql);
}

bool SqliteBackend::EnTransaccion() {
  if (db_ && nivel_ > 0 && sqlite3_get_autocommit(db_)) nivel_ = 0;
  return nivel_ > 0;
}

Variant SqliteBackend::UltimaIdentidad() {
  if (!db_) return Variant::Null();
  sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
  // SQLite gives 0 when this connection has not inserted any row, which is reported as Null.
  return id == 0 ? Variant::Null() : Entero(id);
}

// Runs a batch in order and stops at the first error, leaving the effects of earlier statements as
// they are. The first statement that returns columns provides the rows; afectados sums the changes
// of the statements that write.
Resultado SqliteBackend::Ejecutar(std::string_view sqlv, std::span<const Variant> parametros) {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  // The rewrite looks up column types, so a stale catalogue is reloaded first. That also drops the
  // batches rewritten with the old one.
  if (catalogoViejo_) CargarCatalogo();
  std::string sql(sqlv);
  std::shared_ptr<const std::vector<SentenciaSql>> sentencias;
  if (auto it = reescrituras_.find(sql); it != reescrituras_.end()) {
    sentencias = it->second;
  } else {
    if (reescrituras_.size() >= 4096) reescrituras_.clear();
    sentencias = std::make_shared<const std::vector<SentenciaSql>>(Reescribir(sql, &catalogo_));
    reescrituras_.emplace(sql, sentencias);
  }
  // Parameters are numbered within one statement, so with several there would be no telling which
  // values belong to which.
  if (!parametros.empty() && sentencias->size() != 1)
    throw FalloProveedor(hr::ErroresEnComando, 0, "07002", "Los parámetros requieren una sola sentencia: " + sql,
                         proveedor_);
  Resultado res;
  long cambiadas = 0;
  bool huboCambios = false;
  for (auto& s : *sentencias) {
    if (s.tipo == SentenciaSql::Tipo::Iniciar || s.tipo == SentenciaSql::Tipo::Confirmar ||
        s.tipo == SentenciaSql::Tipo::Deshacer) {
      Transaccion(s.tipo);
      continue;
    }
    Preparada* pp = nullptr;
    bool identidad = false;
    if (editable_ && sentencias->size() == 1 && parametros.empty()) {
      std::string con = ConIdentidad(s.texto);
      if (!con.empty()) {
        try {
          pp = &Preparar(con, sql);
          // The first column must come from a real table, for which SQLite reports a table name,
          // and another must remain once the rowid is taken out.
          identidad = sqlite3_column_count(pp->st) > 1 && sqlite3_column_table_name(pp->st, 0) != nullptr;
          if (!identidad) pp = nullptr;
        } catch (const FalloProveedor&) {
          pp = nullptr;  // a view, a join, a table without rowid: the rows go without identity
        }
      }
    }
    std::optional<Parametrizada> valores;
    // Taking the literals out lets statements that differ only in their values share one cache
    // entry. It is skipped when the caller gives its own parameters, whose positions would be
    // mixed with these.
    if (!pp && !editable_ && parametros.empty()) valores = Parametrizar(s.texto);
    Preparada& p = pp ? *pp : valores ? Preparar(valores->texto, sql, s.texto) : Preparar(s.texto, sql);
    sqlite3_stmt* st = p.st;
    // A cached statement must go back clean, also after an exception: without the reset it could
    // keep its read lock. It is declared after valores and so destroyed before it, which clears
    // the bindings while the texts they point to still exist.
    struct Reinicio {
      sqlite3_stmt* st;
      ~Reinicio() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
      }
    } reinicio{st};
    int n = sqlite3_bind_parameter_count(st);
    if (valores) {
      int rc = SQLITE_OK;
      for (size_t i = 0; i < valores->valores.size() && rc == SQLITE_OK; ++i) {
        const ValorTomado& v = valores->valores[i];
        const int k = static_cast<int>(i) + 1;
        rc = v.tipo == ValorTomado::Texto ? sqlite3_bind_text(st, k, v.texto.data(), static_cast<int>(v.texto.size()), SQLITE_STATIC)
             : v.tipo == ValorTomado::Entero ? sqlite3_bind_int64(st, k, v.entero)
                                       : sqlite3_bind_double(st, k, v.real);
      }
      if (rc != SQLITE_OK) Fallar(sqlite3_extended_errcode(db_), sql, s.texto, false);
      // The values are already bound, so the count check and the loop for the caller's parameters
      // have nothing left to do.
      n = 0;
    }
    // SQLite treats an unbound parameter as NULL, so a missing value would change the result
    // without any error.
    if (n != static_cast<int>(parametros.size()) && !(n == 0 && parametros.empty()))
      throw FalloProveedor(hr::ErroresEnComando, 0, "07002", "Cantidad de parámetros incorrecta: " + s.texto,
                           proveedor_);
    for (int i = 0; i < n; ++i)
      if (Enlazar(st, i + 1, parametros[static_cast<size_t>(i)]) != SQLITE_OK)
        Fallar(sqlite3_extended_errcode(db_), sql, s.texto, false);
    int cols = sqlite3_column_count(st);
    // Once a statement has provided the rows, a later query in the batch takes the other branch:
    // it is run to the end and its rows are dropped.
    bool leer = cols > 0 && !res.filas;
    if (leer) {
      if (!p.conInfo) {
        p.columnas.resize(static_cast<size_t>(cols));
        p.lectores.resize(static_cast<size_t>(cols));
        for (int i = 0; i < cols; ++i) {
          Columna& c = p.columnas[static_cast<size_t>(i)];
          const char* nom = sqlite3_column_name(st, i);
          c.nombre = nom ? nom : "";
          const char* dt = sqlite3_column_decltype(st, i);
          const char* tb = sqlite3_column_table_name(st, i);
          const char* cb = sqlite3_column_origin_name(st, i);
          c.tabla = tb ? tb : "";
          c.columnaBase = cb ? cb : "";
          // SQLite has a declared type only for results taken straight from a table column. An
          // expression such as count(*) has none and waits for its values.
          if (dt && *dt) {
            TipoADO t = TipoDesdeDeclarado(dt);
            c.tipo = t.tipo;
            c.tamanio = t.tamanio;
            p.lectores[static_cast<size_t>(i)] = LectorDe(t.tipo);
          } else {
            c.tipo = adEmpty;  // decided by the values
            p.lectores[static_cast<size_t>(i)] = Lector::Auto;
          }
        }
        p.conInfo = true;
      }
      res.filas.emplace();
      Filas& f = *res.filas;
      // A copy, because the rowid is erased from it and expression types are filled in below. The
      // cached list keeps adEmpty, so the next run decides again from its own values.
      f.columnas = p.columnas;
      int rc;
      // With the identity the first column is the rowid: kept out of the columns.
      const int desde = identidad ? 1 : 0;
      f.valores.SetColumnas(static_cast<size_t>(cols - desde));
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (identidad) f.identidades.push_back(Entero(sqlite3_column_int64(st, 0)));
        for (int i = desde; i < cols; ++i) Leer(st, i, p.lectores[static_cast<size_t>(i)], f.valores);
      }
      if (rc != SQLITE_DONE) Fallar(sqlite3_extended_errcode(db_), sql, s.texto, false);
      if (identidad) {
        f.columnas.erase(f.columnas.begin());
        f.conIdentidad = true;
        // Brings the indexes back in line: for rowid, a, b there were 3 result columns, while the
        // cells and f.columnas now have 2.
        --cols;
      }
      // Types of expression columns come from their values.
      for (int i = 0; i < cols; ++i) {
        Columna& c = f.columnas[static_cast<size_t>(i)];
        if (c.tipo != adEmpty) continue;
        c.tipo = adVarChar;
        long largo = 1;
        bool visto = false;
        for (size_t r = 0; r < f.valores.Filas(); ++r) {
          const VarTipo tipo = f.valores.Tipo(r, static_cast<size_t>(i));
          if (tipo == VarTipo::Null) continue;
          // The first value that is not null sets the type and later ones do not change it. NULL,
          // 7, 12 gives adInteger; NULL, 'ab', 'abcd' gives adVarChar with size 4; a column of
          // nulls gives adVarChar with size 0.
          if (!visto) {
            visto = true;
            switch (tipo) {
              case VarTipo::Long: c.tipo = adInteger, c.tamanio = 4; break;
              case VarTipo::Double: c.tipo = adDouble, c.tamanio = 8; break;
              case VarTipo::Date: c.tipo = adDBTimeStamp, c.tamanio = 16; break;
              default: break;
            }
          }
          if (tipo == VarTipo::String)
            largo = std::max<long>(largo, static_cast<long>(f.valores.Texto(r, static_cast<size_t>(i)).size()));
        }
        // No value to measure: the size is not known.
        if (c.tipo == adVarChar) c.tamanio = visto ? largo : 0;
      }
    } else {
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) Fallar(sqlite3_extended_errcode(db_), sql, s.texto, false);
      if (cols == 0 && !sqlite3_stmt_readonly(st)) {
        cambiadas += sqlite3_changes(db_);
        huboCambios = true;
      }
    }
    // Only marked here: the reload waits for the end of the batch, so its statements have all been
    // rewritten with the catalogue as it stood at the start. If a later one throws, the mark
    // remains and the next call reloads.
    if (s.tipo == SentenciaSql::Tipo::Definicion) catalogoViejo_ = true;
  }
  if (catalogoViejo_) CargarCatalogo();
  if (nivel_ > 0 && sqlite3_get_autocommit(db_)) nivel_ = 0;
  // Tells a batch that wrote but matched no rows, which gives 0, from one that only read, which
  // gives -1.
  res.afectados = huboCambios ? cambiadas : -1;
  return res;
}

// Forgets the schema lists together with the statements that date them. Version numbers are
// counters kept per file, so a list from one file could pass as current for another with the same
// number.
void SqliteBackend::SoltarEsquema() {
  sqlite3_finalize(versionPrincipal_);
  sqlite3_finalize(versionTemporal_);
  versionPrincipal_ = versionTemporal_ = nullptr;
  tablas_.reset();
  columnas_.clear();
}

// Identifies the current state of the schema by the version counters of the main and temporary
// databases. The main one is stored in the file and so also shows changes made by other
// connections. If either cannot be read there is no version, and callers then read the schema
// afresh and cache nothing.
std::optional<std::pair<int, int>> SqliteBackend::VersionEsquema() {
  auto leer = [this](sqlite3_stmt*& st, const char* sql) -> std::optional<int> {
    if (!st && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<int> v;
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
    // Without the reset the statement would hold its read open and could not be run again for a
    // fresh value.
    sqlite3_reset(st);
    return v;
  };
  auto principal = leer(versionPrincipal_, "PRAGMA main.schema_version");
  auto temporal = leer(versionTemporal_, "PRAGMA temp.schema_version");
  if (!principal || !temporal) return std::nullopt;
  return std::pair{*principal, *temporal};
}

// Gives a shared, constant list: a caller going through it keeps it alive even if the cache is
// replaced meanwhile.
ListaTablas SqliteBackend::Tablas() {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  const auto version = VersionEsquema();
  if (version && tablas_ && tablas_->first == *version) return tablas_->second;
  auto r = std::make_shared<const std::vector<ObjetoBase>>(LeerTablas());
  if (version) tablas_.emplace(*version, r);
  return r;
}

ListaColumnas SqliteBackend::ColumnasDe(std::string_view tabla) {
  if (!db_) throw FalloProveedor(err::ConnectionUnusable, 0, "08003", "La conexión está cerrada.", proveedor_);
  const auto version = VersionEsquema();
  const std::string clave(tabla);
  if (auto it = columnas_.find(clave); version && it != columnas_.end() && it->second.first == *version)
    return it->second.second;
  auto r = std::make_shared<const std::vector<ColumnaTabla>>(LeerColumnas(tabla));
  // An empty list, as for a name that is not a table, is not stored, so that unknown names take no
  // room in the cache.
  if (version && !r->empty()) {
    if (columnas_.size() >= 512) columnas_.clear();
    columnas_[clave] = {*version, r};
  }
  return r;
}

std::vector<ObjetoBase> SqliteBackend::LeerTablas() {
  std::vector<ObjetoBase> r;
  sqlite3_stmt* st = nullptr;
  // The prefix is compared with substr because in LIKE the underscore matches any character, and
  // 'sqlite_%' would also hide a table named sqliteX.
  sqlite3_prepare_v2(db_,
                     "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND "
                     "substr(name,1,7) <> 'sqlite_' ORDER BY name",
                     -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    r.push_back({TextoColumna(st, 0), TextoColumna(st, 1) == "view"});
  sqlite3_finalize(st);
  return r;
}

std::vector<ColumnaTabla> SqliteBackend::LeerColumnas(std::string_view tabla) {
  std::vector<ColumnaTabla> r;
  std::string sql = "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
  // Bound without a copy to both statements below, so it must outlive them.
  std::string t(tabla);
  sqlite3_bind_text(st, 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
  int claves = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ColumnaTabla c;
    c.nombre = TextoColumna(st, 0);
    c.tipoDeclarado = TextoColumna(st, 1);
    TipoADO ta = TipoDesdeDeclarado(c.tipoDeclarado);
    c.tipo = ta.tipo;
    c.tamanio = ta.tamanio;
    c.admiteNulos = sqlite3_column_int(st, 2) == 0;
    // pk is the column's place in the primary key, from 1, and 0 outside it. A key of two columns
    // gives 1 and 2, so claves ends at 2 and neither is taken as an identity.
    c.clave = sqlite3_column_int(st, 3) > 0;
    claves += c.clave;
    r.push_back(std::move(c));
  }
  sqlite3_finalize(st);
  // A single INTEGER PRIMARY KEY is the rowid: the engine fills it.
  if (claves == 1)
    for (auto& c : r)
      if (c.clave && TextoMayusculas(RecortarBlancos(c.tipoDeclarado)) == "INTEGER") c.identidad = true;
  // Columns declared IDENTITY or AUTOINCREMENT in the table's text.
  sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE", -1, &st,
                     nullptr);
  sqlite3_bind_text(st, 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
  if (sqlite3_step(st) == SQLITE_ROW) {
    if (BuscarSinCaso(TextoColumna(st, 0), "AUTOINCREMENT") != std::string::npos)
      for (auto& c : r)
        if (c.clave && claves == 1) c.identidad = true;
  }
  sqlite3_finalize(st);
  return r;
}

// Rebuilds what the rewriter knows of the tables and views, with date and text columns marked and
// others added with 0. Rewritten batches are dropped because they were made with the old types,
// and the length triggers are rebuilt to match the new sizes.
void SqliteBackend::CargarCatalogo() {
  catalogoViejo_ = false;
  catalogo_ = CatalogoSql{};
  reescrituras_.clear();
  const ListaTablas tablas = Tablas();
  for (auto& t : *tablas) {
    const ListaColumnas columnas = ColumnasDe(t.nombre);
    for (auto& c : *columnas) {
      unsigned k = 0;
      if (EsTipoFecha(c.tipo)) k = CatalogoSql::Fecha;
      if (EsTipoTexto(c.tipo)) k = CatalogoSql::Texto;
      catalogo_.Agregar(t.nombre, c.nombre, k);
    }
  }
  CrearControlesDeLargo();
}

// Temporary triggers refuse a text longer than its declared size (SQL Server's truncation error).
void SqliteBackend::CrearControlesDeLargo() {
  // The names are gathered before the first drop, so the list is not being read while it changes.
  std::vector<std::string> viejos;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db_, "SELECT name FROM temp.sqlite_master WHERE type='trigger' AND substr(name,1,10)='kes_largo_'",
                     -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) viejos.push_back(TextoColumna(st, 0));
  sqlite3_finalize(st);
  for (auto& v : viejos) sqlite3_exec(db_, ("DROP TRIGGER temp." + Citar(v)).c_str(), nullptr, nullptr, nullptr);
  // Numbering restarts at 0, which is why the old triggers must be gone: a name still in use would
  // make its CREATE fail.
  int n = 0;
  const ListaTablas tablas = Tablas();
  for (auto& t : *tablas) {
    if (t.vista) continue;
    std::string cond, columnas;
    const ListaColumnas de_tabla = ColumnasDe(t.nombre);
    for (auto& c : *de_tabla) {
      // Only texts with a declared size below this limit are checked; a size of 0 or less sets no
      // limit.
      if (EsTipoTexto(c.tipo) && c.tamanio > 0 &&
          c.tamanio < 1000000) {
        if (!cond.empty()) cond += " OR ", columnas += ", ";
        // For a text of size 10 this gives length(NEW."Nombre") > 10: ten characters pass, eleven
        // do not. length counts characters in a text, and for NULL it gives NULL, which does not
        // fire the trigger.
        cond += "length(NEW." + Citar(c.nombre) + ") > " + std::to_string(c.tamanio);
        columnas += Citar(c.nombre);
      }
    }
    if (cond.empty()) continue;
    // Fallar recognises the error by this prefix, so the two must change together.
    const std::string msg = Entrecomillar("kes8152 (" + t.nombre + ")");
    // An update is checked only when it sets one of the texts: the others keep checked values.
    for (std::string op : {std::string("INSERT"), "UPDATE OF " + columnas}) {
      // Being temporary, the trigger lives in this connection and leaves the file's own schema
      // untouched; main. ties it to the stored table. ABORT undoes the failing statement but keeps
      // the transaction open.
      std::string sql = "CREATE TEMP TRIGGER " + Citar("kes_largo_" + std::to_string(n++)) + " BEFORE " + op +
                        " ON main." + Citar(t.nombre) + " WHEN " + cond + " BEGIN SELECT RAISE(ABORT, " + msg +
                        "); END";
      sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace kes::ado
