// Connection, its errors, the transaction guard and schema queries over a Backend.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ado/ado.h"
#include "common/ado/ado_interno.h"
#include "common/ado/cadena.h"
#include "common/ado/funciones.h"
#include "common/ado/sqlite_backend.h"
#include "common/ado/tipos_ado.h"
#include "common/pasos.h"
#include "common/texto.h"

namespace kes::ado {

// Zero-based. The range is checked while the index is still signed, so a negative one is refused
// before the cast could turn it into a huge position.
const ErrorADO& Errors::Item(long indice) const {
  if (indice < 0 || indice >= Count())
    Lanzar(err::ItemNotFound, txt::kNoEsta);
  return lista_[static_cast<size_t>(indice)];
}

// ---- Connection ----


Connection::Connection() : impl_(std::make_shared<Impl>()) {}

// Keeps the text it was given, not the merged one: user and password are added to a local copy
// only, so ConnectionString() does not show them. The last argument is ignored.
void Connection::Open(const std::string& cadena, const std::string& usuario, const std::string& clave, long) {
  Impl& c = *impl_;
  if (c.abierta) Lanzar(err::ObjectOpen, txt::kAbierto);
  // An empty argument keeps the string set earlier through SetConnectionString.
  if (!cadena.empty()) c.cadena = cadena;
  c.errores.Clear();
  c.Proteger(
      [&] {
        std::string texto = c.cadena;
        if (RecortarBlancos(texto).empty())
          throw FalloProveedor(err::EFail, 0, "IM002", "No se indicó la cadena de conexión.");
        CadenaConexion cc = CadenaConexion::Parse(texto);
        // User and password arguments fill gaps only; values already in the string win. The
        // password is appended to cc.Texto(), not to the first text, so that a user added here is
        // kept.
        if (!usuario.empty() && cc.Usuario().empty()) cc = CadenaConexion::Parse(texto + ";User Id=" + usuario);
        if (!clave.empty() && cc.Clave().empty()) cc = CadenaConexion::Parse(cc.Texto() + ";Password=" + clave);
        c.proveedor = cc.Proveedor();
        // The backend stays in a local until it is open and has its isolation level. If either
        // step throws, the connection keeps its earlier backend and stays closed.
        auto b = CrearBackend(cc);
        b->Abrir(cc, static_cast<int>(c.timeout));
        b->SetAislamiento(c.aislamiento);
        c.backend = std::move(b);
        // The name reported by the open backend replaces the one read from the string.
        c.proveedor = c.backend->Proveedor();
        c.base = c.backend->BaseActual();
        c.abierta = true;
        c.nivel = 0;
      },
      true);
}

void Connection::Close() {
  Impl& c = *impl_;
  if (!c.abierta) Cerrado();
  // Marked closed before the backend is told, so a failure in Cerrar() still leaves the connection
  // closed and its level at zero.
  c.abierta = false;
  c.nivel = 0;
  if (c.backend) c.backend->Cerrar();
}

long Connection::State() const { return impl_->abierta ? adStateOpen : adStateClosed; }
std::string Connection::ConnectionString() const { return impl_->cadena; }
void Connection::SetConnectionString(const std::string& cadena) {
  if (impl_->abierta) Lanzar(err::ObjectOpen, txt::kAbierto);
  impl_->cadena = cadena;
}
long Connection::CursorLocation() const { return impl_->cursorLocation; }
void Connection::SetCursorLocation(long valor) {
  if (valor != adUseServer && valor != adUseClient && valor != 1)
    Lanzar(errado::ArgumentoInvalido, txt::kArgumentos);
  impl_->cursorLocation = valor;
}
long Connection::CommandTimeout() const { return impl_->timeout; }
// The value is kept for the next Open, which hands it to Abrir, and an open backend gets it at
// once. Zero is accepted, negatives are not.
void Connection::SetCommandTimeout(long segundos) {
  if (segundos < 0) Lanzar(errado::ArgumentoInvalido, txt::kArgumentos);
  impl_->timeout = segundos;
  if (impl_->abierta) impl_->backend->SetTiempoEspera(static_cast<int>(segundos));
}
long Connection::IsolationLevel() const { return impl_->aislamiento; }
// Kept even while closed; Open applies it right after the backend opens.
void Connection::SetIsolationLevel(long nivel) {
  impl_->aislamiento = nivel;
  if (impl_->abierta) impl_->backend->SetAislamiento(nivel);
}
std::string Connection::DefaultDatabase() const { return impl_->base; }
void Connection::SetDefaultDatabase(const std::string& base) {
  Impl& c = *impl_;
  if (!c.abierta) {
    c.base = base;
    return;
  }
  c.Proteger([&] { c.backend->SetBaseActual(base); });
  // Read back from the backend instead of copying the argument, so the stored name is the one the
  // engine reports. If the change throws, the old name stays.
  c.base = c.backend->BaseActual();
}
// Before a provider is known the answer is MSDASQL, the default provider of ADO.
std::string Connection::Provider() const { return impl_->proveedor.empty() ? "MSDASQL" : impl_->proveedor; }

Errors& Connection::GetErrors() { return impl_->errores; }

Recordset Connection::Execute(const std::string& sql, long* afectados, long opciones) {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  c.errores.Clear();
  // The statement text goes along with the call, unlike in the other uses of Proteger here.
  Resultado r = c.Proteger([&] { return b.Ejecutar(sql); }, false, sql);
  if (afectados) *afectados = r.afectados;
  Recordset rs;
  // -1 stands for options not given. It has all bits set, so without the first test it would look
  // like adExecuteNoRecords and every plain call would lose its rows.
  bool sinFilas = opciones != -1 && (opciones & adExecuteNoRecords);
  // A statement without rows, or one run with adExecuteNoRecords, returns the Recordset as
  // constructed, with nothing opened in it.
  if (r.filas && !sinFilas) rs.AbrirFilas(impl_, std::move(*r.filas), sql, adOpenForwardOnly, adLockReadOnly);
  return rs;
}

long Connection::BeginTrans() {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  c.Proteger([&] { b.IniciarTransaccion(); });
  // Counted only after the engine has accepted, so a refused start leaves the level alone. The
  // first transaction returns 1.
  return ++c.nivel;
}

void Connection::CommitTrans() {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  try {
    c.Proteger([&] { b.ConfirmarTransaccion(); });
  } catch (const Error&) {
    // A refused COMMIT (a lock held past the time-out, a full disk) leaves the engine inside the
    // transaction: end it, or every later guard would nest in a transaction that never commits.
    if (b.EnTransaccion()) IgnorandoFallo([&] { b.DeshacerTransaccion(); });
    c.nivel = 0;
    throw;
  }
  // A transaction begun by statement text is not counted, so its commit arrives here with the
  // level at 0 and must not push it below.
  if (c.nivel > 0) --c.nivel;
}

void Connection::RollbackTrans() {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  c.Proteger([&] { b.DeshacerTransaccion(); });
  // A rollback ends all levels at once: from level 3 it goes to 0, not to 2.
  c.nivel = 0;
}

long Connection::NivelTransaccion() const {
  const Impl& c = *impl_;
  if (!c.abierta || !c.backend) return 0;
  // A transaction begun by statement text counts too; one the engine rolled back on its own
  // (a RAISE(ROLLBACK), a full disk) does not.
  if (!c.backend->EnTransaccion()) return 0;
  // A transaction begun by statement text has a counter of 0 but must report at least 1, or a
  // Transaccion would try to begin another one inside it.
  return std::max<long>(c.nivel, 1);
}

void Connection::CrearPunto(const std::string& nombre) {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  c.Proteger([&] { b.CrearPunto(nombre); });
}
void Connection::VolverAPunto(const std::string& nombre) {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  c.Proteger([&] { b.VolverAPunto(nombre); });
}
void Connection::LiberarPunto(const std::string& nombre) {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  c.Proteger([&] { b.LiberarPunto(nombre); });
}

// ---- Transaccion ----

Transaccion::Transaccion(Connection conexion) : cnn_(std::move(conexion)) {
  Connection::Impl& c = *cnn_.impl();
  // The outermost guard owns a real transaction and leaves punto_ empty; a nested one owns a
  // savepoint. Confirmar and Deshacer choose their path by that emptiness alone.
  if (cnn_.NivelTransaccion() == 0) {
    cnn_.BeginTrans();
  } else {
    // The counter lives in the state shared by copies of the connection and only grows, so nested
    // guards get distinct names: kes_t1, kes_t2.
    std::string nombre = "kes_t" + std::to_string(++c.puntos);
    cnn_.CrearPunto(nombre);
    punto_ = std::move(nombre);
  }
  activa_ = true;
}

Transaccion::Transaccion(Transaccion&& otra) noexcept
    : cnn_(otra.cnn_), punto_(std::move(otra.punto_)), activa_(otra.activa_) {
  // The source lets go, so that only one of the two guards undoes the work when destroyed.
  otra.activa_ = false;
}

Transaccion::~Transaccion() {
  if (!activa_) return;
  // The connection may be gone, or the engine may have ended the transaction on its own;
  // nothing was confirmed either way.
  IgnorandoFallo([&] {
    if (cnn_.NivelTransaccion() > 0) Deshacer();
  });
}

// For a nested guard this only releases its savepoint; the work becomes permanent when the outer
// transaction commits. A second call throws NotAllowed.
void Transaccion::Confirmar() {
  if (!activa_) Lanzar(err::NotAllowed, txt::kNoPermitida);
  try {
    if (punto_.empty()) cnn_.CommitTrans();
    else cnn_.LiberarPunto(punto_);
  } catch (const Error&) {
    // Refused: the work is undone (CommitTrans has already ended the transaction) and the
    // guard ends with the commit's error.
    activa_ = false;
    // Errors of the clean-up are swallowed so that the caller receives the one from the commit.
    if (!punto_.empty()) IgnorandoFallo([&] { cnn_.VolverAPunto(punto_); });
    else if (cnn_.NivelTransaccion() > 0) IgnorandoFallo([&] { cnn_.RollbackTrans(); });
    throw;
  }
  activa_ = false;
}

void Transaccion::Deshacer() {
  if (!activa_) Lanzar(err::NotAllowed, txt::kNoPermitida);
  // Cleared before the undo, so that if it throws the destructor does not try it again.
  activa_ = false;
  if (punto_.empty()) cnn_.RollbackTrans();
  else cnn_.VolverAPunto(punto_);
}

Variant Connection::UltimaIdentidad() {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  return c.Proteger([&] { return b.UltimaIdentidad(); });
}

Recordset Connection::OpenSchema(long esquema, const std::vector<Variant>& criterios) {
  Impl& c = *impl_;
  Backend& b = c.Motor();
  auto criterio = [&](size_t i) -> std::string {
    // A missing, Empty or Null criterion becomes an empty text, which the loops below take as no
    // filter.
    if (i >= criterios.size() || criterios[i].IsEmpty() || criterios[i].IsNull()) return {};
    return RecortarBlancos(criterios[i].Texto());
  };
  Filas f;
  auto col = [&](const char* n, int tipo, long tam) { f.columnas.push_back(Columna{n, tipo, tam, "", ""}); };
  if (esquema == adSchemaTables) {
    col("TABLE_CATALOG", adVarWChar, 128);
    col("TABLE_SCHEMA", adVarWChar, 128);
    col("TABLE_NAME", adVarWChar, 128);
    col("TABLE_TYPE", adVarWChar, 32);
    // The cell store needs the row width before its first cell.
    f.valores.SetColumnas(f.columnas.size());
    // Criteria go by position: 2 is the table name, 3 the type here and the column name in the
    // other schema. Positions 0 and 1 are not looked at.
    std::string tabla = criterio(2), tipo = criterio(3);
    const ListaTablas objetos = c.Proteger([&] { return b.Tablas(); });
    for (auto& o : *objetos) {
      std::string t = o.vista ? "VIEW" : "TABLE";
      if (!tabla.empty() && !MismoNombre(tabla, o.nombre)) continue;
      if (!tipo.empty() && !MismoNombre(tipo, t)) continue;
      for (const Variant& v : {Variant(c.base), Variant("dbo"), Variant(o.nombre), Variant(t)}) f.valores.Agregar(v);
    }
  } else if (esquema == adSchemaColumns) {
    col("TABLE_CATALOG", adVarWChar, 128);
    col("TABLE_SCHEMA", adVarWChar, 128);
    col("TABLE_NAME", adVarWChar, 128);
    col("COLUMN_NAME", adVarWChar, 128);
    col("ORDINAL_POSITION", adInteger, 4);
    col("IS_NULLABLE", adBoolean, 2);
    col("DATA_TYPE", adSmallInt, 2);
    col("CHARACTER_MAXIMUM_LENGTH", adInteger, 4);
    f.valores.SetColumnas(f.columnas.size());
    std::string tabla = criterio(2), columna = criterio(3);
    const ListaTablas objetos = c.Proteger([&] { return b.Tablas(); });
    for (auto& o : *objetos) {
      if (!tabla.empty() && !MismoNombre(tabla, o.nombre)) continue;
      const ListaColumnas cols = c.Proteger([&] { return b.ColumnasDe(o.nombre); });
      int n = 0;
      for (auto& k : *cols) {
        // Counted before the filter, so ORDINAL_POSITION is the place in the table: asking only
        // for the third column still gives 3.
        ++n;
        if (!columna.empty() && !MismoNombre(columna, k.nombre)) continue;
        // The names go in as texts, without a value of their own each.
        for (std::string_view t : {std::string_view(c.base), std::string_view("dbo"), std::string_view(o.nombre),
                                   std::string_view(k.nombre)})
          f.valores.AgregarTexto(t);
        const bool texto = EsTipoTexto(k.tipo);
        // These four cells follow the four texts above and complete the row of eight; the order
        // must match the col() calls. The length is NULL for columns that are not text.
        for (const Variant& v : {Variant(n), Variant(k.admiteNulos), Variant(static_cast<int16_t>(k.tipo)),
                                 texto ? Variant(static_cast<long>(k.tamanio)) : Variant::Null()})
          f.valores.Agregar(v);
      }
    }
  } else {
    Lanzar(errado::ArgumentoInvalido, txt::kNoCapaz);
  }
  Recordset rs;
  rs.AbrirFilas(impl_, std::move(f), "", adOpenStatic, adLockReadOnly);
  return rs;
}

}  // namespace kes::ado
