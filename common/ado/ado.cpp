// Connection, Recordset, Fields and Errors over a Backend.
#include "common/ado/ado.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <unordered_map>

#include "common/ado/ado_interno.h"
#include "common/ado/cadena.h"
#include "common/ado/funciones.h"
#include "common/ado/sqlite_backend.h"
#include "common/ado/tipos_ado.h"
#include "common/archivos_texto.h"
#include "common/pasos.h"
#include "common/regional.h"
#include "common/texto.h"

namespace kes::ado {

// ---- Recordset ----

struct RecordsetImpl {
  std::shared_ptr<Connection::Impl> con;
  bool conexionPropia = false;
  long estado = adStateClosed;
  long cursor = adOpenForwardOnly, bloqueo = adLockReadOnly;
  std::string fuente;
  std::vector<Columna> cols;
  Celdas datos;
  size_t ncols = 0;
  long pos = 0;  // -1 BOF, Filas() EOF
  // True between a Delete and the next move. The row is already gone from `datos`, so `pos`
  // indexes its successor, but EnFila stays false until a move clears the flag.
  bool borrada = false;
  long edicion = adEditNone;
  // Holds one value per field while `edicion` is not adEditNone. Field::Value reads here during an
  // edit, and `datos` changes only once Update has written the row.
  std::vector<Variant> buffer;
  // Parallel to `buffer`. Only fields flagged here are checked and named in the INSERT or UPDATE.
  std::vector<char> cambiado;
  long posAntes = 0;
  Fields fields;
  std::vector<Field> lista;
  // Keys are names in upper case, as ClaveNombre makes them, so searches must go through
  // ClaveNombre too.
  std::unordered_map<std::string, long> porNombre;
  // Writing back.
  bool conEsquema = false;
  // Taken from the first column that reports a base table. It is the one table that Update and
  // Delete write to.
  std::string tabla;
  std::vector<ColumnaTabla> esquema;
  std::vector<long> enEsquema;  // per field: index in `esquema`, -1 when not of the base table
  std::vector<long> claves;     // fields that hold the key
  // True only when the result holds the table's whole primary key. UnaFila then needs no guard
  // against touching several rows.
  bool porClave = false;
  // The engine's identity of each row, when it gave them; used when the key is not in the result.
  bool conIdentidad = false;
  // Runs index for index with the rows of `datos`, so an insertion or removal in one must be
  // repeated in the other.
  std::vector<Variant> ids;
  bool porIdentidad = false;

  long Filas() const { return ncols ? static_cast<long>(datos.Filas()) : 0; }
  bool EnFila() const { return pos >= 0 && pos < Filas() && !borrada; }
  void Abierto() const {
    if (estado != adStateOpen) Cerrado();
  }
  Variant Celda(long fila, long c) const { return datos.Valor(static_cast<size_t>(fila), static_cast<size_t>(c)); }
  // WHERE condition locating the current row by its key columns as read (or by its identity);
  // values go to `params`.
  std::string CondicionFila(std::vector<Variant>& params);
  Connection::Impl& Con() {
    if (!con) Lanzar(err::ConnectionUnusable, txt::kConexionInutil);
    return *con;
  }
  // Checked by AddNew, SetValue, Update and Delete before they touch anything.
  void Actualizable() const {
    if (bloqueo == adLockReadOnly || bloqueo == adLockUnspecified)
      Lanzar(errado::NoActualizable, txt::kNoActualizable);
  }
  void PrepararEscritura();
  Variant Convertir(const Variant& v, const Columna& c) const;
};

namespace {
[[noreturn]] void SinFila() {
  Lanzar(err::BofEof, txt::kSinFila);
}

std::string ClaveNombre(std::string_view n) { return TextoMayusculas(n); }

// Reads a number whose decimal mark may be a comma or a point. With only commas the comma is the
// decimal mark, so "1,5" gives 1.5. With both marks the regional setting decides and the other
// mark is dropped: under a decimal comma "1.234,56" gives 1234.56. `ok` is false for blank text or
// when something is left over, as in "1,234,567", which becomes "1.234.567" and stops at the
// second point.
double NumeroDeTexto(const std::string& t, bool& ok) {
  std::string s = RecortarBlancos(t);
  char dec = '.';
  if (s.find(',') != std::string::npos) dec = s.find('.') == std::string::npos ? ',' : ConfigRegional().decimal;
  std::string limpio;
  for (char ch : s) {
    if (ch == dec) limpio += '.';
    else if (ch == '.' || ch == ',') continue;
    else limpio += ch;
  }
  char* fin = nullptr;
  double d = std::strtod(limpio.c_str(), &fin);
  ok = !limpio.empty() && fin && *fin == 0;
  return d;
}
}  // namespace

// Brings a value to the type of its column before it enters the edit buffer. Null and Empty both
// become Null. Text that cannot be read, and any Error thrown by the Variant conversions, end as
// the same ErroresMultiples error, so callers see one number for a value that does not fit.
Variant RecordsetImpl::Convertir(const Variant& v, const Columna& c) const {
  if (v.IsNull() || v.IsEmpty()) return Variant::Null();
  auto fallo = [] {
    throw Error(errado::ErroresMultiples, txt::kVariosPasos, kFuente);
  };
  try {
    if (EsTipoTexto(c.tipo) || c.tipo == adGUID) {
      if (v.Tipo() == VarTipo::Date) return Variant(v.ToDate().TextoLargo());
      return Variant(v.ToText());
    }
    switch (c.tipo) {
      case adSmallInt: case adInteger: case adUnsignedTinyInt: case adBigInt: {
        if (v.EsTexto()) {
          bool ok;
          double d = NumeroDeTexto(v.str(), ok);
          if (!ok) fallo();
          // The parsed double goes back through a Variant so that text with decimals or out of
          // range follows the same ToLong rule as a numeric value.
          return Variant(Variant(d).ToLong());
        }
        return Variant(v.ToLong());
      }
      case adBoolean:
        if (v.EsTexto()) {
          // The words are accepted in English and Spanish. Other text must be a number, where zero
          // is false and anything else true, so "2" gives true.
          std::string s = TextoMayusculas(RecortarBlancos(v.str()));
          if (s == "TRUE" || s == "VERDADERO") return Variant(true);
          if (s == "FALSE" || s == "FALSO") return Variant(false);
          bool ok;
          double d = NumeroDeTexto(s, ok);
          if (!ok) fallo();
          return Variant(d != 0);
        }
        return Variant(v.ToBool());
      case adCurrency:
        if (v.EsTexto()) {
          bool ok;
          double d = NumeroDeTexto(v.str(), ok);
          if (!ok) fallo();
          // The comma is passed to Money::Parse only when the text has a comma and no point. The
          // exact result is kept only if it agrees with `d`, for 1234.56 within about 0.00005;
          // otherwise the amount is built from the double.
          std::string s = RecortarBlancos(v.str());
          // Exact decimal text when it is plain.
          if (auto m = Money::Parse(s, s.find(',') != std::string::npos && s.find('.') == std::string::npos ? ',' : '.'))
            if (std::fabs(m->ToDouble() - d) < 0.00005 + std::fabs(d) * 1e-12) return Variant(*m);
          return Variant(Money::FromDouble(d));
        }
        return Variant(v.ToMoney());
      case adSingle: case adDouble: case adNumeric:
        if (v.EsTexto()) {
          bool ok;
          double d = NumeroDeTexto(v.str(), ok);
          if (!ok) fallo();
          return c.tipo == adSingle ? Variant(static_cast<float>(d)) : Variant(d);
        }
        return c.tipo == adSingle ? Variant(static_cast<float>(v.ToDouble())) : Variant(v.ToDouble());
      case adDBTimeStamp: case adDBTime:
        if (v.EsTexto()) {
          auto f = Fecha::Parse(RecortarBlancos(v.str()));
          if (!f) fallo();
          return Variant(*f);
        }
        return Variant(v.ToDate());
      default:
        return v;
    }
  } catch (const Error& e) {
    if (e.Number == errado::ErroresMultiples) throw;
    fallo();
  }
  return v;
}

// Works out, once per opening, where each field lives in the base table and how a row is located.
// The order of preference is the full primary key, then the engine's row identity, then the values
// of all base columns in the result. It uses `con` without a check, so Update and Delete call
// Con() first.
void RecordsetImpl::PrepararEscritura() {
  if (conEsquema) return;
  for (auto& c : cols)
    if (!c.tabla.empty()) {
      tabla = c.tabla;
      break;
    }
  if (tabla.empty())
    throw FalloProveedor(err::EFail, 0, "HY000", std::string(txt::kSinTablaBase) + ".");
  esquema = *con->Motor().ColumnasDe(tabla);
  // Fields that stay at -1, such as computed columns or those of another table, can be read, but
  // Update refuses them if they were changed.
  enEsquema.assign(ncols, -1);
  for (size_t i = 0; i < ncols; ++i) {
    if (!MismoNombre(cols[i].tabla, tabla) || cols[i].columnaBase.empty()) continue;
    for (size_t k = 0; k < esquema.size(); ++k)
      if (MismoNombre(esquema[k].nombre, cols[i].columnaBase)) {
        enEsquema[i] = static_cast<long>(k);
        break;
      }
  }
  // The key: every primary-key column of the table present in the result.
  size_t clavesTabla = 0;
  for (auto& e : esquema) clavesTabla += e.clave;
  claves.clear();
  for (size_t k = 0; k < esquema.size(); ++k) {
    if (!esquema[k].clave) continue;
    for (size_t i = 0; i < ncols; ++i)
      if (enEsquema[i] == static_cast<long>(k)) {
        // One field per key column is enough, so a key column selected twice is counted once and
        // the comparison with `clavesTabla` holds.
        claves.push_back(static_cast<long>(i));
        break;
      }
  }
  // A partial key does not count: with a two-column key and only one of the two in the result,
  // `claves` has 1 entry against 2 and another way is used.
  porClave = clavesTabla > 0 && claves.size() == clavesTabla;
  porIdentidad = !porClave && conIdentidad && !con->Motor().CondicionIdentidad().empty();
  if (!porClave) {  // every column of the base table in the result identifies the row
    claves.clear();
    for (size_t i = 0; i < ncols; ++i)
      if (enEsquema[i] >= 0) claves.push_back(static_cast<long>(i));
  }
  conEsquema = true;
}

// Fields keeps a plain pointer to the shared state. Copies of the Recordset share that same
// object, so the pointer holds for as long as one of them lives.
Recordset::Recordset() : impl_(std::make_shared<RecordsetImpl>()) { impl_->fields.rs_ = impl_.get(); }

// Installs a result as the open record set and resets what an earlier opening left behind. It does
// not check the state itself; AbrirCon does so before the statement is run.
void Recordset::AbrirFilas(std::shared_ptr<Connection::Impl> con, Filas filas, const std::string& fuente, long cursor,
                           long bloqueo) {
  RecordsetImpl& r = *impl_;
  r.con = std::move(con);
  r.fuente = fuente;
  r.cursor = cursor == adOpenUnspecified ? adOpenForwardOnly : cursor;
  r.bloqueo = bloqueo == adLockUnspecified ? adLockReadOnly : bloqueo;
  r.cols = std::move(filas.columnas);
  r.datos = std::move(filas.valores);
  // Without rows the cell store may not know its width. It is given one cell column per field so
  // that AddNew can append to an empty result.
  if (r.datos.empty() && r.datos.Columnas() != r.cols.size()) r.datos = Celdas(r.cols.size());  // no rows were read
  r.conIdentidad = filas.conIdentidad;
  r.ids = std::move(filas.identidades);
  r.ncols = r.cols.size();
  r.pos = 0;
  r.borrada = false;
  r.edicion = adEditNone;
  r.conEsquema = false;
  r.lista.assign(r.ncols, Field{});
  r.porNombre.clear();
  for (size_t i = 0; i < r.ncols; ++i) {
    r.lista[i].rs_ = &r;
    r.lista[i].indice_ = static_cast<long>(i);
    r.porNombre.emplace(ClaveNombre(r.cols[i].nombre), static_cast<long>(i));  // first duplicate wins
  }
  r.estado = adStateOpen;
}

// Common path of both Open overloads. An unspecified cursor or lock falls back to the value set
// earlier with SetCursorType or SetLockType.
void Recordset::AbrirCon(const std::string& fuente, std::shared_ptr<Connection::Impl> con, long cursor, long bloqueo,
                         long opciones) {
  if (impl_->estado == adStateOpen) Lanzar(err::ObjectOpen, txt::kAbierto);
  if (cursor == adOpenUnspecified) cursor = impl_->cursor;
  if (bloqueo == adLockUnspecified) bloqueo = impl_->bloqueo;
  Connection::Impl& c = *con;
  Backend& b = c.Motor();
  std::string sql = fuente;
  if (opciones == adCmdTable || opciones == adCmdTableDirect) sql = "SELECT * FROM " + fuente;
  c.errores.Clear();
  // The lock type chooses the backend call: record sets that may be written go through
  // EjecutarEditable, read-only ones through the plain Ejecutar.
  const bool editable = bloqueo != adLockReadOnly && bloqueo != adLockUnspecified;
  Resultado res = c.Proteger([&] { return editable ? b.EjecutarEditable(sql) : b.Ejecutar(sql); });
  if (!res.filas) {  // a statement without rows leaves the record set closed
    // The connection and the text are kept even so, which lets ActiveConnection and Source answer
    // on the closed record set.
    impl_->con = con;
    impl_->fuente = fuente;
    return;
  }
  AbrirFilas(std::move(con), std::move(*res.filas), fuente, cursor, bloqueo);
}

void Recordset::Open(const std::string& fuente, const Connection& conexion, long cursor, long bloqueo, long opciones) {
  AbrirCon(fuente, conexion.impl(), cursor, bloqueo, opciones);
}

void Recordset::Open(const std::string& fuente, const std::string& cadenaConexion, long cursor, long bloqueo,
                     long opciones) {
  // Tested here as well as in AbrirCon, so that no connection is opened for a record set that is
  // already in use.
  if (impl_->estado == adStateOpen) Lanzar(err::ObjectOpen, txt::kAbierto);
  Connection c;
  c.Open(cadenaConexion);
  AbrirCon(fuente, c.impl(), cursor, bloqueo, opciones);
  // Tells Close that the connection belongs to this record set and must be shut with it.
  impl_->conexionPropia = true;
}

// A pending edit must first be ended with Update or CancelUpdate. `con`, `fuente`, the cursor and
// the lock survive closing, so the record set can be opened again with the same settings.
void Recordset::Close() {
  RecordsetImpl& r = *impl_;
  r.Abierto();
  if (r.edicion != adEditNone) Lanzar(err::NotAllowed, txt::kNoPermitida);
  r.estado = adStateClosed;
  r.datos.Limpiar();
  r.cols.clear();
  r.lista.clear();
  r.porNombre.clear();
  r.ncols = 0;
  r.ids.clear();
  r.conIdentidad = false;
  r.conEsquema = false;
  // The connection may have been closed already through ActiveConnection, which shares it; its
  // backend is then left alone.
  if (r.conexionPropia && r.con && r.con->abierta) {
    r.con->abierta = false;
    r.con->backend->Cerrar();
  }
  r.conexionPropia = false;
}

long Recordset::State() const { return impl_->estado; }
bool Recordset::Bof() const {
  impl_->Abierto();
  // An empty result is at BOF and EOF at once, also after its last remaining row was deleted.
  return impl_->pos < 0 || impl_->Filas() == 0;
}
bool Recordset::Eof() const {
  impl_->Abierto();
  return impl_->pos >= impl_->Filas() || impl_->Filas() == 0;
}

namespace {
// Leaving a row saves its pending edit. If Update throws, the move does not happen and the edit
// stays open.
void AntesDeMover(Recordset& rs, RecordsetImpl& r) {
  r.Abierto();
  if (r.edicion != adEditNone) rs.Update();
}
}  // namespace

void Recordset::MoveFirst() {
  AntesDeMover(*this, *impl_);
  if (impl_->Filas() == 0) SinFila();
  impl_->pos = 0;
  impl_->borrada = false;
}
void Recordset::MoveLast() {
  AntesDeMover(*this, *impl_);
  if (impl_->Filas() == 0) SinFila();
  impl_->pos = impl_->Filas() - 1;
  impl_->borrada = false;
}
void Recordset::MoveNext() {
  AntesDeMover(*this, *impl_);
  RecordsetImpl& r = *impl_;
  if (r.borrada) {  // the deleted row's place already holds the next one
    r.borrada = false;
    return;
  }
  // Stepping off the last row is allowed: with 3 rows, position 2 becomes 3 and Eof turns true.
  // Only the next call raises the error.
  if (r.pos >= r.Filas()) SinFila();
  ++r.pos;
}
void Recordset::MovePrevious() {
  AntesDeMover(*this, *impl_);
  RecordsetImpl& r = *impl_;
  if (r.pos < 0 || r.Filas() == 0) SinFila();
  // No correction is needed after a delete going backwards, since the previous row still sits at
  // `pos` - 1.
  r.borrada = false;
  --r.pos;
}
void Recordset::Move(long filas) {
  AntesDeMover(*this, *impl_);
  RecordsetImpl& r = *impl_;
  // After a delete the next row already holds `pos`, so a forward move needs one step less:
  // deleting index 1 and then Move(2) lands on 1 + 2 - 1 = 2, while Move(-1) lands on 0. The
  // places just before the first row and just after the last are valid targets.
  long destino = r.pos + filas - (r.borrada && filas > 0 ? 1 : 0);
  if (destino < -1 || destino > r.Filas()) SinFila();
  r.pos = destino;
  r.borrada = false;
}
long Recordset::AbsolutePosition() const {
  const RecordsetImpl& r = *impl_;
  r.Abierto();
  if (r.Filas() == 0) return adPosUnknown;
  if (r.pos < 0) return adPosBOF;
  if (r.pos >= r.Filas()) return adPosEOF;
  return r.pos + 1;
}
void Recordset::SetAbsolutePosition(long posicion) {
  AntesDeMover(*this, *impl_);
  // Takes positions of real rows only, from 1 to the row count; unlike Move it cannot go to BOF or
  // EOF.
  if (posicion < 1 || posicion > impl_->Filas())
    Lanzar(errado::ArgumentoInvalido, txt::kArgumentos);
  impl_->pos = posicion - 1;
  impl_->borrada = false;
}
long Recordset::RecordCount() const {
  impl_->Abierto();
  return impl_->Filas();
}

// Copies rows from the current one onwards, grouped by field, and leaves the position after the
// last row copied. A negative count takes all that remain. Starting at BOF reads from the first
// row, and starting at EOF is an error.
std::vector<std::vector<Variant>> Recordset::GetRows(long filas) {
  AntesDeMover(*this, *impl_);
  RecordsetImpl& r = *impl_;
  if (r.borrada) {
    r.borrada = false;
  }
  if (r.pos < 0) r.pos = 0;
  if (r.pos >= r.Filas()) SinFila();
  // With 10 rows, position 8 and a request for 5, the end is min(10, 13) = 10, so two rows are
  // returned and Eof is true afterwards.
  long hasta = filas < 0 ? r.Filas() : std::min(r.Filas(), r.pos + filas);
  std::vector<std::vector<Variant>> res(r.ncols);
  for (size_t c = 0; c < r.ncols; ++c) {
    res[c].reserve(static_cast<size_t>(hasta - r.pos));
    for (long f = r.pos; f < hasta; ++f) res[c].push_back(r.Celda(f, static_cast<long>(c)));
  }
  r.pos = hasta;
  return res;
}

Fields& Recordset::GetFields() { return impl_->fields; }

// Only prepares the buffer, with every field Null and none flagged; the database sees nothing
// until Update. An edit already pending is saved first.
void Recordset::AddNew() {
  RecordsetImpl& r = *impl_;
  r.Abierto();
  r.Actualizable();
  if (r.edicion != adEditNone) Update();
  r.posAntes = r.pos;
  r.buffer.assign(r.ncols, Variant::Null());
  r.cambiado.assign(r.ncols, 0);
  r.edicion = adEditAdd;
}

// Drops the buffer without contacting the database. It does no harm when no edit is pending.
void Recordset::CancelUpdate() {
  RecordsetImpl& r = *impl_;
  r.Abierto();
  if (r.edicion == adEditAdd) r.pos = r.posAntes;
  r.edicion = adEditNone;
  r.buffer.clear();
  r.cambiado.clear();
}

long Recordset::EditMode() const {
  impl_->Abierto();
  return impl_->edicion;
}

namespace {
[[noreturn]] void FilaPerdida() {
  throw FalloProveedor(hr::FilaNoEncontrada, 0, "HY000", txt::kFilaPerdida);
}

// Runs a write meant for the current row: zero rows is "row cannot be located". Unless the condition
// is the whole primary key or the row identity, more than one row is refused and undone (inside its
// own transaction, or a savepoint of the open one).
void UnaFila(Backend& b, const std::string& sql, const std::vector<Variant>& params, bool unica) {
  // A condition on the full key or the identity matches at most one row, so only the zero case has
  // to be checked.
  if (unica) {
    if (b.Ejecutar(sql, params).afectados == 0) FilaPerdida();
    return;
  }
  // A savepoint is used inside an open transaction so that undoing this statement keeps the
  // caller's earlier work.
  const bool propia = !b.EnTransaccion();
  const std::string punto = "kes_fila";
  if (propia) b.IniciarTransaccion();
  else b.CrearPunto(punto);
  try {
    Resultado res = b.Ejecutar(sql, params);
    if (res.afectados == 0) FilaPerdida();
    if (res.afectados > 1) throw FalloProveedor(err::EFail, 0, "HY000", txt::kDemasiadas);
    if (propia) b.ConfirmarTransaccion();
    else b.LiberarPunto(punto);
  } catch (...) {
    // A failure while undoing is swallowed so that the caller receives the error that caused it.
    IgnorandoFallo([&] {
      if (propia) b.DeshacerTransaccion();
      else b.VolverAPunto(punto);
    });
    throw;
  }
}
}  // namespace

// Writes the pending edit: an INSERT after AddNew, otherwise an UPDATE of the current row. The
// edit is closed only after the whole block succeeds, so after an error the buffer is still there
// to be corrected and saved again, or dropped with CancelUpdate.
void Recordset::Update() {
  RecordsetImpl& r = *impl_;
  r.Abierto();
  if (r.edicion == adEditNone) return;
  r.Actualizable();
  Connection::Impl& c = r.Con();
  Backend& b = c.Motor();
  c.errores.Clear();
  c.Proteger([&] {
    // Must come before the loops below, which rely on `enEsquema` and `esquema`.
    r.PrepararEscritura();
    std::vector<Variant> params;
    std::string lista, valores;
    // Every changed field is checked before any SQL is sent. Text is measured in characters, not
    // bytes, against the column size, and a size of zero or less means no limit is applied.
    for (size_t i = 0; i < r.ncols; ++i) {
      if (!r.cambiado[i]) continue;
      if (r.enEsquema[i] < 0)
        throw FalloProveedor(err::EFail, 0, "HY000",
                             std::string(txt::kSinTablaBase) + " (" + r.cols[i].nombre + ").");
      const Columna& col = r.cols[i];
      const Variant& v = r.buffer[i];
      if (EsTipoTexto(col.tipo) && col.tamanio > 0 &&
          v.EsTexto() && Caracteres(v.str()) > static_cast<size_t>(col.tamanio))
        throw FalloProveedor(hr::Desborde, 8152, "22001",
                             std::string(kTextoTruncado) + " (" + r.tabla + "." + col.columnaBase + ").");
    }
    const std::string tabla = Corchetes(r.tabla);
    if (r.edicion == adEditAdd) {
      for (size_t i = 0; i < r.ncols; ++i) {
        if (!r.cambiado[i]) continue;
        const ColumnaTabla& e = r.esquema[static_cast<size_t>(r.enEsquema[i])];
        // An identity field set to Null is left out of the list so that the engine assigns its
        // value.
        if (e.identidad && r.buffer[i].IsNull()) continue;
        if (!lista.empty()) lista += ", ", valores += ", ";
        lista += Corchetes(e.nombre);
        valores += "?";
        params.push_back(r.buffer[i]);
      }
      // AddNew followed directly by Update has no changed fields, and a column list cannot be
      // empty in SQL, hence DEFAULT VALUES.
      std::string sql = lista.empty() ? "INSERT INTO " + tabla + " DEFAULT VALUES"
                                      : "INSERT INTO " + tabla + " (" + lista + ") VALUES (" + valores + ")";
      b.Ejecutar(sql, params);
      // Appended at the end because the new row also goes to the end of `datos` further down.
      if (r.conIdentidad) r.ids.push_back(b.UltimaIdentidad());
      // The engine's values: identity and defaults.
      for (size_t i = 0; i < r.ncols; ++i)
        if (r.enEsquema[i] >= 0 && r.esquema[static_cast<size_t>(r.enEsquema[i])].identidad && r.buffer[i].IsNull())
          r.buffer[i] = b.UltimaIdentidad();
      if (r.porClave) {
        // A key value that is still Null cannot be matched with "= ?", so the reading back is
        // skipped and the row keeps the buffer's values.
        bool conocida = std::all_of(r.claves.begin(), r.claves.end(),
                                    [&](long k) { return !r.buffer[static_cast<size_t>(k)].IsNull(); });
        if (conocida) {
          std::string cols, cond;
          std::vector<Variant> pk;
          std::vector<size_t> leidas;
          for (size_t i = 0; i < r.ncols; ++i)
            if (r.enEsquema[i] >= 0) {
              if (!cols.empty()) cols += ", ";
              cols += Corchetes(r.esquema[static_cast<size_t>(r.enEsquema[i])].nombre);
              leidas.push_back(i);
            }
          for (long k : r.claves) {
            if (!cond.empty()) cond += " AND ";
            cond += Corchetes(r.esquema[static_cast<size_t>(r.enEsquema[static_cast<size_t>(k)])].nombre) + " = ?";
            pk.push_back(r.buffer[static_cast<size_t>(k)]);
          }
          // Reads the inserted row again to pick up the defaults the engine filled in. Fields
          // outside the base table are not in the query and keep what the buffer holds.
          Resultado res = b.Ejecutar("SELECT " + cols + " FROM " + tabla + " WHERE " + cond, pk);
          if (res.filas && res.filas->CantidadFilas() > 0)
            for (size_t j = 0; j < leidas.size(); ++j) r.buffer[leidas[j]] = res.filas->valores.Valor(0, j);
        }
      }
      r.datos.AgregarFila(r.buffer);
      r.pos = r.Filas() - 1;
    } else {
      for (size_t i = 0; i < r.ncols; ++i) {
        if (!r.cambiado[i]) continue;
        if (!lista.empty()) lista += ", ";
        lista += Corchetes(r.esquema[static_cast<size_t>(r.enEsquema[i])].nombre) + " = ?";
        params.push_back(r.buffer[i]);
      }
      // The list can be empty when SetValue started an edit but its conversion failed. Nothing is
      // sent then, and the edit simply ends.
      if (!lista.empty()) {
        // The condition's values must be added after those of the SET list, since the parameters
        // are matched to the question marks by order.
        std::string cond = r.CondicionFila(params);
        UnaFila(b, "UPDATE " + tabla + " SET " + lista + " WHERE " + cond, params, r.porClave || r.porIdentidad);
        r.datos.FijarFila(static_cast<size_t>(r.pos), r.buffer);  // the row as read with the changes
      }
    }
  });
  r.edicion = adEditNone;
  r.buffer.clear();
  r.cambiado.clear();
}

// Compares with the cells as read, not with the edit buffer, so a row whose key is being changed
// is still found by its old key.
std::string RecordsetImpl::CondicionFila(std::vector<Variant>& params) {
  if (porIdentidad && static_cast<size_t>(pos) < ids.size()) {
    params.push_back(ids[static_cast<size_t>(pos)]);
    return con->Motor().CondicionIdentidad();
  }
  std::string cond;
  for (long k : claves) {
    if (!cond.empty()) cond += " AND ";
    const Variant o = Celda(pos, k);
    std::string n = Corchetes(esquema[static_cast<size_t>(enEsquema[static_cast<size_t>(k)])].nombre);
    // In SQL "= NULL" matches nothing, so a Null needs its own form and adds no parameter. For a =
    // 1 and b Null the result is a condition like "a = ? AND b IS NULL" with one value.
    if (o.IsNull()) {
      cond += n + " IS NULL";
    } else {
      cond += n + " = ?";
      params.push_back(o);
    }
  }
  return cond;
}

// A pending edit is discarded, not saved. The local row is removed only after the database has
// deleted its own, so a failure leaves the record set unchanged.
void Recordset::Delete() {
  RecordsetImpl& r = *impl_;
  r.Abierto();
  r.Actualizable();
  if (r.edicion != adEditNone) CancelUpdate();
  if (!r.EnFila()) SinFila();
  Connection::Impl& c = r.Con();
  Backend& b = c.Motor();
  c.errores.Clear();
  c.Proteger([&] {
    r.PrepararEscritura();
    std::vector<Variant> params;
    std::string cond = r.CondicionFila(params);
    // Without a condition the statement would empty the whole table.
    if (cond.empty())
      throw FalloProveedor(err::EFail, 0, "HY000", std::string(txt::kSinTablaBase) + ".");
    UnaFila(b, "DELETE FROM " + Corchetes(r.tabla) + " WHERE " + cond, params, r.porClave || r.porIdentidad);
  });
  r.datos.BorrarFila(static_cast<size_t>(r.pos));
  // Keeps the identities aligned with the rows that have just moved up by one.
  if (r.conIdentidad && static_cast<size_t>(r.pos) < r.ids.size()) r.ids.erase(r.ids.begin() + r.pos);
  r.borrada = true;
}

long Recordset::CursorType() const { return impl_->cursor; }
void Recordset::SetCursorType(long tipo) {
  if (impl_->estado == adStateOpen) Lanzar(err::ObjectOpen, txt::kAbierto);
  impl_->cursor = tipo;
}
long Recordset::LockType() const { return impl_->bloqueo; }
void Recordset::SetLockType(long tipo) {
  if (impl_->estado == adStateOpen) Lanzar(err::ObjectOpen, txt::kAbierto);
  impl_->bloqueo = tipo;
}
std::string Recordset::Source() const { return impl_->fuente; }
// The returned handle shares the connection's state, so closing it closes the connection for this
// record set too. Before any opening it is a new Connection.
Connection Recordset::ActiveConnection() const { return impl_->con ? Connection(impl_->con) : Connection(); }

// ---- Fields ----

long Fields::Count() const {
  rs_->Abierto();
  return static_cast<long>(rs_->ncols);
}

Field& Fields::Item(long indice) {
  rs_->Abierto();
  if (indice < 0 || indice >= static_cast<long>(rs_->ncols))
    Lanzar(err::ItemNotFound, txt::kNoEsta);
  // The reference points into `lista`, which Close empties and each opening rebuilds, so it must
  // not be kept beyond that.
  return rs_->lista[static_cast<size_t>(indice)];
}

// Does not require an open record set: once closed the map is empty and the answer is -1.
long Fields::Indice(std::string_view nombre) const {
  auto it = rs_->porNombre.find(ClaveNombre(nombre));
  return it == rs_->porNombre.end() ? -1 : it->second;
}

Field& Fields::Item(std::string_view nombre) {
  rs_->Abierto();
  long i = Indice(nombre);
  if (i < 0)
    Lanzar(err::ItemNotFound, txt::kNoEsta);
  return rs_->lista[static_cast<size_t>(i)];
}

std::string Field::Name() const { return rs_->cols[static_cast<size_t>(indice_)].nombre; }
long Field::Type() const { return rs_->cols[static_cast<size_t>(indice_)].tipo; }
long Field::DefinedSize() const { return rs_->cols[static_cast<size_t>(indice_)].tamanio; }
long Field::ActualSize() const {
  const Variant& v = Value();
  if (v.IsNull()) return 0;
  if (v.EsTexto()) return static_cast<long>(Caracteres(v.str()));
  // For values other than text the declared size of the column is reported, whatever the value.
  return DefinedSize();
}

Variant Field::Value() const {
  RecordsetImpl& r = *rs_;
  r.Abierto();
  // During an edit no current row is needed, which is what makes fields readable after AddNew on
  // an empty result.
  if (r.edicion != adEditNone) return r.buffer[static_cast<size_t>(indice_)];
  if (!r.EnFila()) SinFila();
  return r.Celda(r.pos, indice_);
}

bool Field::ValorTexto(std::string_view& t) const {
  RecordsetImpl& r = *rs_;
  r.Abierto();
  if (r.edicion != adEditNone) {
    const Variant& v = r.buffer[static_cast<size_t>(indice_)];
    if (!v.EsTexto()) return false;
    t = v.str();
    return true;
  }
  if (!r.EnFila()) SinFila();
  auto fila = static_cast<size_t>(r.pos), col = static_cast<size_t>(indice_);
  // The type is tested on the stored cell, so no Variant has to be built to hand out the view.
  if (r.datos.Tipo(fila, col) != VarTipo::String) return false;
  t = r.datos.Texto(fila, col);
  return true;
}

Variant Field::OriginalValue() const {
  RecordsetImpl& r = *rs_;
  r.Abierto();
  if (r.edicion == adEditAdd) return Variant::Null();
  if (!r.EnFila()) SinFila();
  // The stored cells are not touched until Update succeeds, so during an edit they still hold the
  // values as read.
  return r.Celda(r.pos, indice_);
}

void Field::SetValue(const Variant& v) {
  RecordsetImpl& r = *rs_;
  r.Abierto();
  r.Actualizable();
  // The first assignment copies the whole row into the buffer and starts the edit; later ones only
  // replace their own field. After AddNew the buffer already exists and no current row is needed.
  if (r.edicion == adEditNone) {
    if (!r.EnFila()) SinFila();
    r.buffer.clear();
    r.buffer.reserve(r.ncols);
    for (size_t c = 0; c < r.ncols; ++c) r.buffer.push_back(r.Celda(r.pos, static_cast<long>(c)));
    r.cambiado.assign(r.ncols, 0);
    r.edicion = adEditInProgress;
  }
  // If the conversion throws, the field keeps its earlier value and is not flagged, but the edit
  // stays open.
  r.buffer[static_cast<size_t>(indice_)] = r.Convertir(v, r.cols[static_cast<size_t>(indice_)]);
  r.cambiado[static_cast<size_t>(indice_)] = 1;
}

// ---- databases from scripts ----

void CrearBaseDesdeScripts(const std::string& archivoDb, const std::vector<std::string>& scripts) {
  namespace fs = std::filesystem;
  // Passed to the file calls below so that a failed check or removal does not throw.
  std::error_code ec;
  // Built beside the target under a name of its own; the target is replaced only when every script ran.
  std::random_device azar;
  std::string nueva;
  // Draws names until one is free; the number 42 would give the suffix ".0000002a.nueva".
  do {
    char sufijo[24];
    std::snprintf(sufijo, sizeof sufijo, ".%08x.nueva", azar());
    nueva = archivoDb + sufijo;
  } while (fs::exists(nueva, ec));
  auto borrar = [&](const std::string& archivo) {
    for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(archivo + s, ec);
  };
  try {
    // Declared inside the try block so that it is destroyed before the outer handler removes the
    // files it was using.
    SqliteBackend b;
    try {
      b.AbrirArchivo(nueva, true);
    } catch (const FalloProveedor& e) {
      throw Error(e.errores.front().Number, e.errores.front().Description, kFuente);
    }
    for (auto& s : scripts) {
      std::ifstream in(s, std::ios::binary);
      if (!in) throw Error(err::FileNotFound, "No se encuentra el script '" + s + "'", kFuente);
      std::stringstream ss;
      ss << in.rdbuf();
      try {
        b.IniciarTransaccion();
        b.Ejecutar(ss.str());
        // Each script runs in its own transaction, but it may contain a COMMIT of its own, so the
        // state is asked before confirming or undoing.
        if (b.EnTransaccion()) b.ConfirmarTransaccion();
      } catch (const FalloProveedor& e) {
        if (b.EnTransaccion()) b.DeshacerTransaccion();
        throw Error(e.errores.front().Number, "Script '" + s + "': " + e.errores.front().Description, kFuente);
      }
    }
    // SQLite folds a write-ahead log into the main file when the last connection closes, so
    // closing has to come before the bytes are read.
    b.Cerrar();
    std::string bytes = LeerBytes(nueva);
    // Journals of the old file would be applied to the new one.
    for (const char* s : {"-wal", "-shm", "-journal"}) fs::remove(archivoDb + s, ec);
    ReemplazarArchivo(archivoDb, bytes);
  } catch (...) {
    borrar(nueva);
    throw;
  }
  // The target received a copy of the bytes, so the working file is removed on success as well.
  borrar(nueva);
}

}  // namespace kes::ado
