// The ODBC engine over unixODBC.
#include "common/ado/odbc.h"
#include "common/ado/tipos_ado.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/ajustes.h"
#include "common/error.h"
#include "common/texto.h"

namespace kes::ado {

namespace {

// Refuses an open with no driver record to quote: one error with SQLSTATE 08001 and native code 0.
// It never returns, so the code after a call can count on the condition it checked.
[[noreturn]] void Rechazar(const std::string& motivo, const std::string& fuente = {}) {
  throw FalloProveedor(err::EFail, 0, "08001", motivo, fuente);
}

// ---- handles and diagnostics ----------------------------------------------------------------

std::string TextoDe(const SQLCHAR* p) { return std::string(reinterpret_cast<const char*>(p)); }

// Turns a SQLSTATE into the number callers test for. The first two characters are its class, so
// "23000" is caught by the "23" prefix and gives hr::Integridad, while "42S02" has to match whole.
// A state with no rule here gets porDefecto, which lets the same function serve both statement and
// connection errors.
long NumeroPorEstado(const std::string& estado, long porDefecto) {
  if (estado.rfind("23", 0) == 0) return hr::Integridad;
  if (estado == "42S02") return hr::NoExisteTabla;
  if (estado == "22001" || estado == "22003") return hr::Desborde;
  if (estado == "HYT00" || estado == "HYT01") return hr::TiempoAgotado;
  if (estado.rfind("08", 0) == 0 || estado.rfind("IM", 0) == 0 || estado == "28000") return err::EFail;
  return porDefecto;
}

// Every diagnostic record of a handle.
std::vector<ErrorADO> Diagnosticos(SQLSMALLINT tipo, SQLHANDLE h, long porDefecto, const std::string& fuente,
                                   bool conexionAbierta) {
  // Call this right after the failing call: the next ODBC call on the same handle discards its
  // records, and freeing the handle loses them too. The result can be empty, so callers that must
  // report something add an error of their own.
  std::vector<ErrorADO> r;
  // Records are numbered from 1 and there is no count to ask for; the loop ends when a read fails,
  // normally with SQL_NO_DATA after the last one.
  for (SQLSMALLINT i = 1;; ++i) {
    SQLCHAR estado[6] = {};
    SQLINTEGER nativo = 0;
    SQLSMALLINT largo = 0;
    std::vector<SQLCHAR> msg(1024);
    SQLRETURN rc = SQLGetDiagRec(tipo, h, i, estado, &nativo, msg.data(), static_cast<SQLSMALLINT>(msg.size()), &largo);
    // The length returned leaves out the terminator. A 3000-character message does not fit in 1024
    // bytes, so the buffer grows to 3001 and the same record is read again, which is possible
    // because reading a record does not consume it.
    if (rc == SQL_SUCCESS_WITH_INFO && largo >= static_cast<SQLSMALLINT>(msg.size())) {
      msg.resize(static_cast<size_t>(largo) + 1);
      rc = SQLGetDiagRec(tipo, h, i, estado, &nativo, msg.data(), static_cast<SQLSMALLINT>(msg.size()), &largo);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    ErrorADO e;
    e.SQLState = TextoDe(estado);
    e.Description = TextoDe(msg.data());
    e.NativeError = nativo;
    e.Source = fuente;
    e.Number = NumeroPorEstado(e.SQLState, porDefecto);
    // A broken link on an open connection reads as the network failure callers test for.
    if (conexionAbierta && e.SQLState == "08S01") e.NativeError = 11;
    r.push_back(std::move(e));
  }
  return r;
}

// Owns one statement handle for the length of a scope, so cursors and bindings are released even
// when a check throws. It must end before the connection handle is freed; here it is used only as
// a local of methods that run on an open connection.
struct Sentencia {
  SQLHSTMT h = SQL_NULL_HSTMT;
  explicit Sentencia(SQLHDBC dbc, const std::string& fuente) {
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h);
    if (!SQL_SUCCEEDED(rc)) {
      // When allocation fails the reason is recorded on the connection, since there is no
      // statement handle to ask. The constructor then throws, so the destructor does not run for
      // this object.
      auto e = Diagnosticos(SQL_HANDLE_DBC, dbc, err::EFail, fuente, true);
      h = SQL_NULL_HSTMT;
      if (e.empty()) e.push_back({err::EFail, "No se pudo crear la sentencia ODBC", fuente, "HY001", 0});
      throw FalloProveedor(std::move(e));
    }
  }
  ~Sentencia() {
    if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
  }
  // A copy would free the same handle twice.
  Sentencia(const Sentencia&) = delete;
  Sentencia& operator=(const Sentencia&) = delete;
};

// ---- types and values ---------------------------------------------------------------------

constexpr long kLargoMaximo = 2147483647;

// Matches by prefix, ignoring case and outer blanks, so a type name with a suffix, such as "money
// identity", counts as well.
bool EsMoneda(std::string_view nombreTipo) {
  std::string t = TextoMinusculas(RecortarBlancos(nombreTipo));
  return t.rfind("money", 0) == 0 || t.rfind("smallmoney", 0) == 0;
}

// Gives the ADO type and size for a column, both for result sets and for the catalog, so the two
// describe a column alike. The type name is looked at first because money shares the SQL type code
// of ordinary decimals and would otherwise come out as adNumeric. A code without a case is
// resolved from its declared name.
TipoADO TipoDeColumna(SQLSMALLINT sqlTipo, SQLULEN tamanio, std::string_view nombreTipo) {
  // Uses the driver's size when it is between 1 and kLargoMaximo - 1, otherwise the default given.
  // A size of 50 stays 50; 0 becomes 1 for the fixed types that call largo(1).
  auto largo = [&](long def) { return tamanio > 0 && tamanio < static_cast<SQLULEN>(kLargoMaximo) ? static_cast<long>(tamanio) : def; };
  if (EsMoneda(nombreTipo)) return {adCurrency, 8};
  switch (sqlTipo) {
    case SQL_CHAR: return {adChar, largo(1)};
    // A size of 0 is how the driver reports a column without a fixed limit, such as varchar(max),
    // so it is treated as long text. The wide and binary variants follow the same rule.
    case SQL_VARCHAR: return tamanio == 0 ? TipoADO{adLongVarChar, kLargoMaximo} : TipoADO{adVarChar, largo(1)};
    case SQL_LONGVARCHAR: return {adLongVarChar, kLargoMaximo};
    case SQL_WCHAR: return {adWChar, largo(1)};
    case SQL_WVARCHAR: return tamanio == 0 ? TipoADO{adLongVarWChar, 1073741823} : TipoADO{adVarWChar, largo(1)};
    case SQL_WLONGVARCHAR: return {adLongVarWChar, 1073741823};
    case SQL_BIT: return {adBoolean, 2};
    case SQL_TINYINT: return {adUnsignedTinyInt, 1};
    case SQL_SMALLINT: return {adSmallInt, 2};
    case SQL_INTEGER: return {adInteger, 4};
    case SQL_BIGINT: return {adBigInt, 8};
    case SQL_REAL: return {adSingle, 4};
    case SQL_FLOAT:
    case SQL_DOUBLE: return {adDouble, 8};
    case SQL_DECIMAL:
    case SQL_NUMERIC: return {adNumeric, 19};
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME: return {adDBTimeStamp, 16};
    case SQL_TYPE_TIME:
    case SQL_TIME: return {adDBTime, 16};
    case SQL_GUID: return {adGUID, 16};
    case SQL_BINARY: return {adBinary, largo(1)};
    case SQL_VARBINARY: return tamanio == 0 ? TipoADO{adLongVarBinary, kLargoMaximo} : TipoADO{adVarBinary, largo(1)};
    case SQL_LONGVARBINARY: return {adLongVarBinary, kLargoMaximo};
    default: return TipoDesdeDeclarado(nombreTipo);
  }
}

// How a column is read.
enum class Lectura { Texto, Binario, Logico, Corto, Entero, Grande, Real, Doble, Moneda, Fecha, Dia, Hora };

// Chooses the C type used to fetch a column, and so the kind of Variant callers receive. It has to
// test money first, as TipoDeColumna does, or a column described as adCurrency would be delivered
// as a double. Decimals are described as adNumeric but are read as doubles.
Lectura LecturaDe(SQLSMALLINT sqlTipo, std::string_view nombreTipo) {
  if (EsMoneda(nombreTipo)) return Lectura::Moneda;
  switch (sqlTipo) {
    case SQL_BIT: return Lectura::Logico;
    case SQL_TINYINT:
    case SQL_SMALLINT: return Lectura::Corto;
    case SQL_INTEGER: return Lectura::Entero;
    case SQL_BIGINT: return Lectura::Grande;
    case SQL_REAL: return Lectura::Real;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC: return Lectura::Doble;
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME: return Lectura::Fecha;
    case SQL_TYPE_DATE: return Lectura::Dia;
    case SQL_TYPE_TIME:
    case SQL_TIME: return Lectura::Hora;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return Lectura::Binario;
    default: return Lectura::Texto;
  }
}

struct ColumnaLeida {
  Columna col;
  Lectura lectura = Lectura::Texto;
};

}  // namespace

// ---- the backend --------------------------------------------------------------------------

namespace {

// One connection to an ODBC data source. Abrir allocates the environment and then the connection;
// each operation checks conectado_, opens its own Sentencia and turns driver failures into
// FalloProveedor. nivel_ is above 0 exactly while autocommit is off because of IniciarTransaccion,
// and proveedor_ is the source named in the errors.
class BackendOdbc : public Backend {
 public:
  explicit BackendOdbc(AjustesOdbc ajustes) : ajustes_(std::move(ajustes)) {}
  ~BackendOdbc() override { Cerrar(); }

  // Any earlier connection is closed first, so a failed reopen leaves the object closed and not on
  // its old connection. Each failure after the environment exists collects its diagnostics before
  // Liberar destroys the handle that holds them.
  void Abrir(const CadenaConexion& cadena, int segundosEspera) override {
    Cerrar();
    // A blank provider falls back to "SQLOLEDB". It is set before the first ODBC call so that
    // errors raised while opening already carry it.
    proveedor_ = RecortarBlancos(cadena.Proveedor()).empty() ? "SQLOLEDB" : RecortarBlancos(cadena.Proveedor());
    base_ = RecortarBlancos(cadena.Base());
    tiempoEspera_ = segundosEspera;
    std::string texto = CadenaOdbc(cadena, ajustes_);
    const int login = SegundosLogin(cadena, ajustes_);

    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
      Rechazar("No se pudo iniciar el administrador de controladores ODBC", proveedor_);
    // The version must be declared before a connection handle is allocated; the driver manager
    // refuses the allocation otherwise. It also fixes ODBC 3 behaviour, including the SQLSTATE
    // values NumeroPorEstado compares.
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
      auto e = Diagnosticos(SQL_HANDLE_ENV, env_, err::EFail, proveedor_, false);
      Liberar();
      throw FalloProveedor(std::move(e));
    }
    // The login limit only acts if set before connecting. It is separate from tiempoEspera_, which
    // limits each statement.
    SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(login)), 0);
    // SQL_DRIVER_NOPROMPT makes an incomplete connection string fail instead of opening a dialog.
    SQLRETURN rc = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()),
                                    static_cast<SQLSMALLINT>(texto.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
      auto e = Diagnosticos(SQL_HANDLE_DBC, dbc_, err::EFail, proveedor_, false);
      Liberar();
      if (e.empty()) e.push_back({err::EFail, "No se pudo conectar con el origen de datos ODBC", proveedor_, "08001", 0});
      // The ADO number of a failed open is the generic failure, whatever the SQLSTATE.
      e.front().Number = err::EFail;
      throw FalloProveedor(std::move(e));
    }
    // Set only once the driver has connected; from here Cerrar has to disconnect as well as free
    // the handles.
    conectado_ = true;
    SQLCHAR nombre[256] = {};
    SQLSMALLINT largo = 0;
    // The engine's name decides the savepoint syntax and the identity query. Failing to obtain it
    // does not fail the open.
    if (SQL_SUCCEEDED(SQLGetInfo(dbc_, SQL_DBMS_NAME, nombre, sizeof nombre, &largo))) motor_ = TextoDe(nombre);
  }

  // Can be called in any state, also twice or after a failed open: without a connection it just
  // resets the counters and frees whatever handles exist.
  void Cerrar() override {
    if (conectado_) {
      // ODBC refuses to disconnect while a transaction is open, so pending work is rolled back
      // first. The order is rollback, disconnect, free.
      if (nivel_ > 0) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
      SQLDisconnect(dbc_);
    }
    nivel_ = 0;
    conectado_ = false;
    Liberar();
  }

  bool Abierto() const override { return conectado_; }

  // Runs a statement or batch and walks through all its results. The first result with columns
  // becomes r.filas; row counts are added up. A failure in any of them throws, and what had been
  // gathered is dropped.
  Resultado Ejecutar(std::string_view sql, std::span<const Variant> parametros) override {
    ExigirAbierta();
    Sentencia st(dbc_, proveedor_);
    AplicarTiempo(st.h);
    std::string texto(sql);
    SQLRETURN rc;
    std::vector<Parametro> enlazados;
    if (parametros.empty()) {
      // Without parameters the text is sent directly, not prepared, so it runs as a plain batch.
      rc = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(texto.data()), static_cast<SQLINTEGER>(texto.size()));
    } else {
      rc = SQLPrepare(st.h, reinterpret_cast<SQLCHAR*>(texto.data()), static_cast<SQLINTEGER>(texto.size()));
      Verificar(rc, st.h);
      // Sized once before binding: the driver keeps the addresses of these buffers and reads them
      // in SQLExecute, so the vector must not grow or move between the two calls.
      enlazados.resize(parametros.size());
      for (size_t i = 0; i < parametros.size(); ++i) Enlazar(st.h, static_cast<SQLUSMALLINT>(i + 1), parametros[i], enlazados[i]);
      rc = SQLExecute(st.h);
    }
    Resultado r;
    for (;;) {
      // SQL_NO_DATA from the execution is not an error: ODBC 3 answers so when an UPDATE or DELETE
      // touches no row. It counts as 0 rows and the handle is not asked for columns.
      if (rc != SQL_NO_DATA) Verificar(rc, st.h);
      SQLSMALLINT columnas = 0;
      if (rc != SQL_NO_DATA) SQLNumResultCols(st.h, &columnas);
      if (columnas > 0) {
        // Later row sets are not fetched; SQLMoreResults discards them.
        if (!r.filas) r.filas = LeerFilas(st.h, columnas);
      } else {
        SQLLEN n = -1;
        if (rc == SQL_NO_DATA) n = 0;
        else SQLRowCount(st.h, &n);
        // A negative count means the driver does not know it, and leaves the total as it was.
        // Otherwise counts accumulate: statements that change 3, 0 and 2 rows give 5, the total
        // being raised to 0 first if it was negative.
        if (n >= 0) r.afectados = std::max<long>(r.afectados, 0) + static_cast<long>(n);
      }
      // The walk goes on to the end even when the rows are already in hand, because an error in a
      // later statement of the batch only appears on reaching its result.
      rc = SQLMoreResults(st.h);
      if (rc == SQL_NO_DATA) break;
    }
    return r;
  }

  // Nested as the server counts them: only the outermost commit ends the transaction, and a
  // rollback ends all levels.
  void IniciarTransaccion() override {
    ExigirAbierta();
    // ODBC has no call to begin a transaction; turning autocommit off makes the next statement
    // start one. The level rises only after that succeeds, so a failure leaves it at 0.
    if (nivel_ == 0)
      VerificarConexion(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
    ++nivel_;
  }

  void ConfirmarTransaccion() override {
    ExigirAbierta();
    if (nivel_ == 0)
      throw FalloProveedor(hr::ErroresEnComando, 3902, "25000",
                           "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.", proveedor_);
    // After two begins the level is 2: the first commit only lowers it to 1 and sends nothing, the
    // second sends SQL_COMMIT and returns to autocommit.
    if (nivel_ == 1) Terminar(SQL_COMMIT);
    else --nivel_;
  }

  void DeshacerTransaccion() override {
    ExigirAbierta();
    if (nivel_ == 0)
      throw FalloProveedor(hr::ErroresEnComando, 3903, "25000",
                           "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.", proveedor_);
    Terminar(SQL_ROLLBACK);
  }

  bool EnTransaccion() override { return nivel_ > 0; }

  // SQL Server names savepoints with SAVE TRANSACTION and has no release; others use the standard words.
  void CrearPunto(const std::string& nombre) override {
    // Savepoints do not touch nivel_: rolling back to one leaves the transaction open at the same
    // level.
    if (ServidorSql()) Ejecutar("SAVE TRANSACTION " + nombre, {});
    else Backend::CrearPunto(nombre);
  }
  void VolverAPunto(const std::string& nombre) override {
    if (ServidorSql()) Ejecutar("ROLLBACK TRANSACTION " + nombre, {});
    else Backend::VolverAPunto(nombre);
  }
  void LiberarPunto(const std::string& nombre) override {
    // On SQL Server nothing is sent; the savepoint lasts until the transaction ends.
    if (!ServidorSql()) Backend::LiberarPunto(nombre);
  }
  bool ServidorSql() const { return ContieneSinCaso(motor_, "sql server") || ContieneSinCaso(motor_, "sybase"); }

  // Gives the last generated key of this connection, or Null when there is none or the engine is
  // not one of those recognised. It depends on motor_, so the query suits the engine that answered
  // and not the provider in the connection string.
  Variant UltimaIdentidad() override {
    ExigirAbierta();
    std::string consulta;
    if (ContieneSinCaso(motor_, "sql server") || ContieneSinCaso(motor_, "sybase")) consulta = "SELECT @@IDENTITY";
    else if (ContieneSinCaso(motor_, "sqlite")) consulta = "SELECT last_insert_rowid()";
    else return Variant::Null();
    Resultado r = Ejecutar(consulta, {});
    if (!r.filas || r.filas->valores.empty()) return Variant::Null();
    Variant v = r.filas->valores.Valor(0, 0);
    // SQLite answers 0 when the connection has not inserted anything, which is reported as Null,
    // like SQL Server's own answer in that case.
    if (ContieneSinCaso(motor_, "sqlite") && !v.IsNull() && v.ToDouble() == 0) return Variant::Null();
    if (!v.IsNull() && v.EsNumerico()) {
      double d = v.ToDouble();
      // SQL Server returns the identity as a decimal, which LeerValor delivers as a double. Values
      // that fit come back as int, so 57.0 becomes 57; larger ones stay as read.
      if (std::fabs(d) <= std::numeric_limits<int32_t>::max()) return Variant(static_cast<int>(d));
    }
    return v;
  }

  // Lists tables and views by name alone. When two schemas hold the same name, ignoring case, only
  // the first one the driver returns is kept.
  ListaTablas Tablas() override {
    ExigirAbierta();
    Sentencia st(dbc_, proveedor_);
    AplicarTiempo(st.h);
    std::string tipos = "'TABLE','VIEW'";
    Verificar(SQLTables(st.h, nullptr, 0, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(tipos.data()), SQL_NTS), st.h);
    std::vector<ObjetoBase> r;
    while (Avanzar(st.h)) {
      // Catalog results are read by position, in ascending order, since many drivers only let
      // SQLGetData move forward within a row.
      std::string nombre = TextoColumna(st.h, 3), tipo = TextoColumna(st.h, 4);
      bool ya = std::any_of(r.begin(), r.end(), [&](const ObjetoBase& o) { return IgualSinCaso(o.nombre, nombre); });
      if (!ya && !nombre.empty()) r.push_back({nombre, IgualSinCaso(tipo, "VIEW")});
    }
    return std::make_shared<const std::vector<ObjetoBase>>(std::move(r));
  }

  ListaColumnas ColumnasDe(std::string_view tabla) override {
    return std::make_shared<const std::vector<ColumnaTabla>>(LeerColumnas(tabla));
  }

  // Builds the column list in three steps: the catalog gives names, types and nullability,
  // MarcarClaves adds the primary key and MarcarIdentidades the engine-filled columns. An empty
  // name or an unknown table gives an empty list, not an error.
  std::vector<ColumnaTabla> LeerColumnas(std::string_view tabla) {
    ExigirAbierta();
    auto [esquema, nombre] = PartesNombre(tabla);
    if (nombre.empty()) return {};
    std::vector<ColumnaTabla> r;
    std::string esquemaHallado;
    bool primero = true;
    {
      // The inner block frees this statement before the two later steps open theirs, because a
      // connection may admit only one active result at a time.
      Sentencia st(dbc_, proveedor_);
      AplicarTiempo(st.h);
      // Both names go in as search patterns, so their wildcards are escaped. The buffers are
      // locals because the call needs modifiable text that stays alive while it runs.
      std::string patron = Patron(nombre);
      std::string patronEsquema = Patron(esquema);
      Verificar(SQLColumns(st.h, nullptr, 0, esquema.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(patronEsquema.data()),
                           esquema.empty() ? 0 : SQL_NTS, reinterpret_cast<SQLCHAR*>(patron.data()), SQL_NTS, nullptr, 0),
                st.h);
      while (Avanzar(st.h)) {
        std::string sch = TextoColumna(st.h, 2), tab = TextoColumna(st.h, 3);
        // Names are compared again because the pattern may match more than was asked: without an
        // escape character, A_B also finds AXB.
        if (!IgualSinCaso(tab, nombre) || (!esquema.empty() && !IgualSinCaso(sch, esquema))) continue;
        // The same name in two schemas: the first one found stands.
        if (primero) esquemaHallado = sch, primero = false;
        else if (sch != esquemaHallado) continue;
        ColumnaTabla c;
        c.nombre = TextoColumna(st.h, 4);
        auto tipoSql = static_cast<SQLSMALLINT>(std::strtol(TextoColumna(st.h, 5).c_str(), nullptr, 10));
        std::string nombreTipo = TextoColumna(st.h, 6);
        std::string tamanio = TextoColumna(st.h, 7);
        std::string decimales = TextoColumna(st.h, 9);
        std::string nulos = TextoColumna(st.h, 11);
        // SQL Server drivers put the property in the type name: "int identity" marks the column
        // and leaves "int" as the base type, which is what the type mapping and the declaration
        // use.
        if (ContieneSinCaso(nombreTipo, "identity")) c.identidad = true;
        std::string tipoBase = RecortarBlancos(nombreTipo.substr(0, BuscarSinCaso(nombreTipo, "identity")));
        SQLULEN n = static_cast<SQLULEN>(std::strtoull(tamanio.c_str(), nullptr, 10));
        TipoADO t = TipoDeColumna(tipoSql, n, tipoBase);
        c.tipo = t.tipo;
        c.tamanio = t.tamanio;
        c.tipoDeclarado = Declarado(tipoBase, t, n, decimales);
        // Only "0" says that nulls are refused. An unknown or missing answer counts as admitting
        // them.
        c.admiteNulos = nulos != "0";
        r.push_back(std::move(c));
      }
    }
    if (r.empty()) return r;
    // The schema actually found is used when there is one, so that with an unqualified name the
    // key comes from the same table as the columns.
    MarcarClaves(esquemaHallado.empty() ? esquema : esquemaHallado, nombre, r);
    MarcarIdentidades(tabla, r);
    return r;
  }

  // Applies from the next statement on, as AplicarTiempo sets it on each new handle. Negative
  // values become 0, which in ODBC means no limit.
  void SetTiempoEspera(int segundos) override { tiempoEspera_ = std::max(0, segundos); }

  // Translates the ADO level to the ODBC one, for example 4096 to SQL_TXN_READ_COMMITTED. Other
  // values leave the connection's level as it is, without an error.
  void SetAislamiento(long nivel) override {
    ExigirAbierta();
    SQLULEN odbc;
    switch (nivel) {
      case 256: odbc = SQL_TXN_READ_UNCOMMITTED; break;
      case 4096: odbc = SQL_TXN_READ_COMMITTED; break;
      case 65536: odbc = SQL_TXN_REPEATABLE_READ; break;
      case 1048576: odbc = SQL_TXN_SERIALIZABLE; break;
      default: return;  // unspecified or a level the drivers do not offer
    }
    VerificarConexion(SQLSetConnectAttr(dbc_, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(odbc), 0));
  }

  // Asks the driver, since a USE statement may have changed the database without passing through
  // SetBaseActual. base_ answers only when the driver gives nothing.
  std::string BaseActual() override {
    ExigirAbierta();
    std::vector<SQLCHAR> buf(512);
    SQLINTEGER largo = 0;
    if (SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CURRENT_CATALOG, buf.data(), static_cast<SQLINTEGER>(buf.size()), &largo))) {
      std::string s = TextoDe(buf.data());
      if (!s.empty()) return s;
    }
    return base_;
  }

  void SetBaseActual(std::string_view base) override {
    ExigirAbierta();
    std::string b(base);
    VerificarConexion(SQLSetConnectAttr(dbc_, SQL_ATTR_CURRENT_CATALOG, reinterpret_cast<SQLPOINTER>(b.data()),
                                        static_cast<SQLINTEGER>(b.size())));
    // Recorded only after the driver accepts the change, so a refused one keeps the earlier name.
    base_ = b;
  }

  std::string Proveedor() const override { return proveedor_; }

 private:
  // A parameter's buffer; it lives until the statement has run.
  struct Parametro {
    // The driver reads this together with the data at execution: a byte length for text,
    // SQL_NULL_DATA for Null. Fixed-size values leave it at 0.
    SQLLEN indicador = 0;
    std::string texto;
    long long entero = 0;
    double doble = 0;
    unsigned char logico = 0;
    SQL_TIMESTAMP_STRUCT fecha{};
  };

  // Frees the connection before the environment it belongs to, as ODBC requires, and nulls both so
  // that a repeated call does nothing.
  void Liberar() {
    if (dbc_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env_);
    dbc_ = SQL_NULL_HDBC;
    env_ = SQL_NULL_HENV;
  }

  void ExigirAbierta() const {
    if (!conectado_)
      throw FalloProveedor(err::ConnectionUnusable, 0, "08003",
                           "No se permite la operación si el objeto está cerrado", proveedor_);
  }

  // Passes success and success with warnings. Anything else throws with the statement's
  // diagnostics, including SQL_NO_DATA, so callers that expect that code must test it first.
  void Verificar(SQLRETURN rc, SQLHSTMT h) {
    if (SQL_SUCCEEDED(rc)) return;
    auto e = Diagnosticos(SQL_HANDLE_STMT, h, hr::ErroresEnComando, proveedor_, true);
    if (e.empty()) e.push_back({hr::ErroresEnComando, "Error del controlador ODBC", proveedor_, "HY000", 0});
    throw FalloProveedor(std::move(e));
  }

  // The same check for calls on the connection handle; states without a rule of their own read as
  // the general failure and not as a command error.
  void VerificarConexion(SQLRETURN rc) {
    if (SQL_SUCCEEDED(rc)) return;
    auto e = Diagnosticos(SQL_HANDLE_DBC, dbc_, err::EFail, proveedor_, true);
    if (e.empty()) e.push_back({err::EFail, "Error del controlador ODBC", proveedor_, "HY000", 0});
    throw FalloProveedor(std::move(e));
  }

  void AplicarTiempo(SQLHSTMT h) {
    // Drivers that cannot honour it answer with a warning or an error; neither stops the statement.
    SQLSetStmtAttr(h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(tiempoEspera_)), 0);
  }

  // Ends the whole transaction, whatever the nesting, and restores autocommit. The level goes to 0
  // even when the driver reports a failure, so the object does not stay inside a transaction that
  // callers believe finished.
  void Terminar(SQLSMALLINT como) {
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, como);
    std::vector<ErrorADO> e;
    // Collected before autocommit is restored, since that call uses the same handle and would
    // erase the records.
    if (!SQL_SUCCEEDED(rc)) e = Diagnosticos(SQL_HANDLE_DBC, dbc_, err::EFail, proveedor_, true);
    nivel_ = 0;
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(rc)) throw FalloProveedor(std::move(e));
  }

  // Binds one value as input parameter n, counted from 1. The value is copied into p, and the
  // driver gets pointers to p that it follows only at execution. The initial settings, text bound
  // as VARCHAR of size 1, are those a Null keeps.
  void Enlazar(SQLHSTMT h, SQLUSMALLINT n, const Variant& v, Parametro& p) {
    SQLSMALLINT tipoC = SQL_C_CHAR, tipoSql = SQL_VARCHAR, decimales = 0;
    SQLULEN tamanio = 1;
    SQLPOINTER dato = nullptr;
    SQLLEN largoBuf = 0;
    const auto& c = v.contenido();
    if (v.IsNull() || v.IsEmpty()) {
      p.indicador = SQL_NULL_DATA;
    } else if (auto b = std::get_if<bool>(&c)) {
      p.logico = *b ? 1 : 0;
      tipoC = SQL_C_BIT, tipoSql = SQL_BIT, dato = &p.logico;
    } else if (std::holds_alternative<int16_t>(c) || std::holds_alternative<int32_t>(c)) {
      // Both integer sizes travel through a 64-bit buffer but are declared as INTEGER, so one
      // branch covers them.
      p.entero = v.ToLong();
      tipoC = SQL_C_SBIGINT, tipoSql = SQL_INTEGER, tamanio = 10, dato = &p.entero;
    } else if (std::holds_alternative<float>(c) || std::holds_alternative<double>(c)) {
      p.doble = v.ToDouble();
      tipoC = SQL_C_DOUBLE, tipoSql = SQL_DOUBLE, tamanio = 15, dato = &p.doble;
    } else if (auto m = std::get_if<Money>(&c)) {
      // Money goes as text with a decimal point, whatever the local settings, and is declared
      // decimal(19,4). That keeps its four decimals exact, which a double would not.
      p.texto = m->ToString('.');
      tipoSql = SQL_DECIMAL, tamanio = 19, decimales = 4;
    } else if (auto f = std::get_if<Fecha>(&c)) {
      PartesFecha pf = f->Partes();
      // The fraction field keeps its initial 0, so dates are sent to whole seconds.
      p.fecha.year = static_cast<SQLSMALLINT>(pf.anio);
      p.fecha.month = static_cast<SQLUSMALLINT>(pf.mes);
      p.fecha.day = static_cast<SQLUSMALLINT>(pf.dia);
      p.fecha.hour = static_cast<SQLUSMALLINT>(pf.hora);
      p.fecha.minute = static_cast<SQLUSMALLINT>(pf.minuto);
      p.fecha.second = static_cast<SQLUSMALLINT>(pf.segundo);
      tipoC = SQL_C_TYPE_TIMESTAMP, tipoSql = SQL_TYPE_TIMESTAMP, tamanio = 19, dato = &p.fecha;
    } else {
      p.texto = v.Texto();
      // Drivers reject a declared size of 0, so an empty string is declared with size 1 while its
      // indicator says 0 bytes. It arrives empty and not as Null.
      tamanio = std::max<SQLULEN>(p.texto.size(), 1);
      // 8000 bytes is the most a sized varchar holds in SQL Server; longer text is declared as
      // long.
      if (p.texto.size() > 8000) tipoSql = SQL_LONGVARCHAR;
    }
    if (tipoC == SQL_C_CHAR && p.indicador != SQL_NULL_DATA) {
      dato = p.texto.data();
      p.indicador = static_cast<SQLLEN>(p.texto.size());
      largoBuf = static_cast<SQLLEN>(p.texto.size());
      if (tipoSql == SQL_DECIMAL) tamanio = 19;
    }
    Verificar(SQLBindParameter(h, n, SQL_PARAM_INPUT, tipoC, tipoSql, tamanio, decimales, dato, largoBuf, &p.indicador), h);
  }

  // Moves to the next row; false marks the normal end of the rows, and a real failure throws.
  bool Avanzar(SQLHSTMT h) {
    SQLRETURN rc = SQLFetch(h);
    if (rc == SQL_NO_DATA) return false;
    Verificar(rc, h);
    return true;
  }

  // A column read as text (Null gives "").
  std::string TextoColumna(SQLHSTMT h, SQLUSMALLINT n) {
    std::string r;
    if (!LeerLargo(h, n, SQL_C_CHAR, r)) return {};
    return r;
  }

  // Reads a variable-length value in pieces; false when it is Null.
  bool LeerLargo(SQLHSTMT h, SQLUSMALLINT n, SQLSMALLINT tipoC, std::string& r) {
    r.clear();
    char buf[4096];
    for (;;) {
      SQLLEN ind = 0;
      SQLRETURN rc = SQLGetData(h, n, tipoC, buf, sizeof buf, &ind);
      if (rc == SQL_NO_DATA) break;
      Verificar(rc, h);
      if (ind == SQL_NULL_DATA) return false;
      // For text the driver spends the last byte of the buffer on a terminator, so a piece holds
      // at most 4095 useful bytes; binary data uses all 4096.
      size_t util = tipoC == SQL_C_CHAR ? sizeof buf - 1 : sizeof buf;
      // The indicator gives what was left before this read. For 10000 bytes of text it says 10000,
      // then 5905, then 1810: two pieces of 4095 are added and the third, which fits, ends the
      // loop. SQL_NO_TOTAL means the driver cannot tell, so a full piece is taken and reading goes
      // on.
      if (ind != SQL_NO_TOTAL && static_cast<size_t>(ind) <= util) {
        r.append(buf, static_cast<size_t>(ind));
        break;
      }
      r.append(buf, util);
      if (rc == SQL_SUCCESS) break;
    }
    return true;
  }

  // Reads a fixed-size value in one call; false when it is Null, in which case valor keeps what
  // the caller put in it.
  template <typename T>
  bool LeerFijo(SQLHSTMT h, SQLUSMALLINT n, SQLSMALLINT tipoC, T& valor) {
    SQLLEN ind = 0;
    Verificar(SQLGetData(h, n, tipoC, &valor, sizeof valor, &ind), h);
    return ind != SQL_NULL_DATA;
  }

  // Fetches column n of the current row in the form LecturaDe chose. Each column should be read
  // once per row and from left to right, since a second SQLGetData on a value already delivered
  // finds no more data.
  Variant LeerValor(SQLHSTMT h, SQLUSMALLINT n, Lectura l) {
    switch (l) {
      case Lectura::Logico: {
        unsigned char b = 0;
        return LeerFijo(h, n, SQL_C_BIT, b) ? Variant(b != 0) : Variant::Null();
      }
      case Lectura::Corto: {
        SQLSMALLINT s = 0;
        return LeerFijo(h, n, SQL_C_SSHORT, s) ? Variant(static_cast<int16_t>(s)) : Variant::Null();
      }
      case Lectura::Entero: {
        SQLINTEGER i = 0;
        return LeerFijo(h, n, SQL_C_SLONG, i) ? Variant(static_cast<int>(i)) : Variant::Null();
      }
      case Lectura::Grande: {
        SQLBIGINT i = 0;
        if (!LeerFijo(h, n, SQL_C_SBIGINT, i)) return Variant::Null();
        // Values within 32 bits become int, the rest double: 3000000000 passes 2147483647 and is
        // delivered as 3000000000.0.
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
          return Variant(static_cast<int>(i));
        return Variant(static_cast<double>(i));
      }
      case Lectura::Real: {
        SQLREAL f = 0;
        return LeerFijo(h, n, SQL_C_FLOAT, f) ? Variant(static_cast<float>(f)) : Variant::Null();
      }
      case Lectura::Doble: {
        SQLDOUBLE d = 0;
        return LeerFijo(h, n, SQL_C_DOUBLE, d) ? Variant(static_cast<double>(d)) : Variant::Null();
      }
      case Lectura::Moneda: {
        std::string s;
        // Read as text so the decimals are not rounded through a double. Text that Money::Parse
        // does not accept is returned as it came.
        if (!LeerLargo(h, n, SQL_C_CHAR, s)) return Variant::Null();
        if (auto m = Money::Parse(RecortarBlancos(s), '.')) return Variant(*m);
        return Variant(s);
      }
      case Lectura::Fecha: {
        SQL_TIMESTAMP_STRUCT t{};
        if (!LeerFijo(h, n, SQL_C_TYPE_TIMESTAMP, t)) return Variant::Null();
        Fecha f = Fecha::Crear(t.year, t.month, t.day, t.hour, t.minute, t.second);
        // Milliseconds count towards the time of day, as the server keeps them.
        double ms = std::round(static_cast<double>(t.fraction) / 1e6);
        // The driver gives the fraction in billionths of a second: 500000000 is 500 ms, which adds
        // 500/86400000 of a day to the serial. Serials below 0 keep whole seconds.
        if (ms > 0 && f.Serial() >= 0) f = Fecha::DesdeSerial(f.Serial() + ms / 86400000.0);
        return Variant(f);
      }
      case Lectura::Dia: {
        SQL_DATE_STRUCT d{};
        if (!LeerFijo(h, n, SQL_C_TYPE_DATE, d)) return Variant::Null();
        return Variant(Fecha::Crear(d.year, d.month, d.day));
      }
      case Lectura::Hora: {
        SQL_TIME_STRUCT t{};
        if (!LeerFijo(h, n, SQL_C_TYPE_TIME, t)) return Variant::Null();
        // A time becomes the fraction of a day on serial 0: 06:00:00 is 21600/86400 = 0.25.
        return Variant(Fecha::DesdeSerial((t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0));
      }
      case Lectura::Binario: {
        std::string s;
        return LeerLargo(h, n, SQL_C_BINARY, s) ? Variant(s) : Variant::Null();
      }
      case Lectura::Texto:
      default: {
        std::string s;
        return LeerLargo(h, n, SQL_C_CHAR, s) ? Variant(s) : Variant::Null();
      }
    }
  }

  // Descriptive attributes are optional: a driver that does not offer one gives "", and the caller
  // decides what to use instead.
  std::string AtributoTexto(SQLHSTMT h, SQLUSMALLINT n, SQLUSMALLINT campo) {
    SQLCHAR buf[512] = {};
    SQLSMALLINT largo = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(h, n, campo, buf, sizeof buf, &largo, nullptr))) return {};
    return TextoDe(buf);
  }

  // Describes all the columns first and then reads every row into memory, so the result does not
  // depend on the statement, which Ejecutar frees on return. With no rows the columns are still
  // described.
  Filas LeerFilas(SQLHSTMT h, SQLSMALLINT columnas) {
    Filas f;
    std::vector<Lectura> lecturas;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columnas); ++i) {
      SQLCHAR nombre[512] = {};
      SQLSMALLINT largoNombre = 0, tipoSql = 0, decimales = 0, nulos = 0;
      SQLULEN tamanio = 0;
      Verificar(SQLDescribeCol(h, i, nombre, sizeof nombre, &largoNombre, &tipoSql, &tamanio, &decimales, &nulos), h);
      std::string nombreTipo = AtributoTexto(h, i, SQL_DESC_TYPE_NAME);
      Columna c;
      c.nombre = TextoDe(nombre);
      TipoADO t = TipoDeColumna(tipoSql, tamanio, nombreTipo);
      c.tipo = t.tipo;
      c.tamanio = t.tamanio;
      c.tabla = AtributoTexto(h, i, SQL_DESC_BASE_TABLE_NAME);
      // The base table is blank for computed columns and for drivers that do not report it; then
      // columnaBase stays blank too. When there is a table but no base column name, the result's
      // name stands in.
      if (!c.tabla.empty()) {
        c.columnaBase = AtributoTexto(h, i, SQL_DESC_BASE_COLUMN_NAME);
        if (c.columnaBase.empty()) c.columnaBase = c.nombre;
      }
      f.columnas.push_back(std::move(c));
      lecturas.push_back(LecturaDe(tipoSql, nombreTipo));
    }
    // The width must be set before adding values, as they go in one after another, row by row,
    // with no mark between rows.
    f.valores.SetColumnas(f.columnas.size());
    while (Avanzar(h))
      for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columnas); ++i) f.valores.Agregar(LeerValor(h, i, lecturas[i - 1]));
    return f;
  }

  // "[dbo].[Tabla]", "dbo.Tabla", "base.dbo.Tabla" -> schema and table.
  static std::pair<std::string, std::string> PartesNombre(std::string_view tabla) {
    // Only the last two parts count. A dot inside brackets belongs to the name, so "[dbo].[a.b]"
    // gives "dbo" and "a.b", and a name without dots leaves the schema empty.
    std::vector<std::string> partes(1);
    bool corchete = false;
    for (char c : RecortarBlancos(tabla)) {
      if (c == '[' && !corchete) corchete = true;
      else if (c == ']' && corchete) corchete = false;
      else if (c == '.' && !corchete) partes.emplace_back();
      else if (c != '"' || corchete) partes.back() += c;
    }
    std::string nombre = RecortarBlancos(partes.back());
    std::string esquema = partes.size() >= 2 ? RecortarBlancos(partes[partes.size() - 2]) : std::string();
    return {esquema, nombre};
  }

  // A catalog-function pattern that matches the name itself.
  std::string Patron(const std::string& nombre) {
    // The driver is asked once and the answer kept. A single blank records that there is no escape
    // character, so the empty string can go on meaning "not asked yet".
    if (escape_.empty()) {
      SQLCHAR esc[8] = {};
      SQLSMALLINT largo = 0;
      if (SQL_SUCCEEDED(SQLGetInfo(dbc_, SQL_SEARCH_PATTERN_ESCAPE, esc, sizeof esc, &largo)) && esc[0]) escape_ = TextoDe(esc);
      else escape_ = " ";
    }
    if (escape_ == " ") return nombre;
    std::string r;
    for (char c : nombre) {
      // The escape character itself is escaped too. With "\" as escape, A_B becomes A\_B.
      if (c == '_' || c == '%' || escape_.find(c) != std::string::npos) r += escape_;
      r += c;
    }
    return r;
  }

  // Rebuilds the declaration from its parts: "decimal" with size 10 and decimals "2" gives
  // "decimal(10,2)", and "binary" with size 16 gives "binary(16)". Long text gets no size, since
  // the number would not be a declared length.
  static std::string Declarado(const std::string& nombreTipo, const TipoADO& t, SQLULEN tamanio, const std::string& decimales) {
    std::string d = nombreTipo;
    if (d.find('(') != std::string::npos) return d;  // the driver already gives the declaration
    const bool largo = t.tipo == adLongVarChar || t.tipo == adLongVarWChar;
    if ((EsTipoTexto(t.tipo) && !largo) || t.tipo == adBinary || t.tipo == adVarBinary)
      return d + "(" + std::to_string(tamanio) + ")";
    if (t.tipo == adNumeric) return d + "(" + std::to_string(tamanio) + "," + (decimales.empty() ? "0" : decimales) + ")";
    return d;
  }

  // The names go in without Patron because SQLPrimaryKeys takes them literally and an escape would
  // become part of the name. They are copied to get modifiable text. A composite key marks each of
  // its columns; a table without a key marks none.
  void MarcarClaves(const std::string& esquema, const std::string& nombre, std::vector<ColumnaTabla>& columnas) {
    Sentencia st(dbc_, proveedor_);
    AplicarTiempo(st.h);
    std::string e = esquema, n = nombre;
    SQLRETURN rc = SQLPrimaryKeys(st.h, nullptr, 0, e.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(e.data()),
                                  e.empty() ? 0 : SQL_NTS, reinterpret_cast<SQLCHAR*>(n.data()), SQL_NTS);
    Verificar(rc, st.h);
    while (Avanzar(st.h)) {
      std::string col = TextoColumna(st.h, 4);
      for (auto& c : columnas)
        if (IgualSinCaso(c.nombre, col)) c.clave = true;
    }
  }

  // Engine-filled columns as the driver describes them on an empty result of the table.
  void MarcarIdentidades(std::string_view tabla, std::vector<ColumnaTabla>& columnas) {
    Sentencia st(dbc_, proveedor_);
    AplicarTiempo(st.h);
    // The condition is never true, so the driver describes the columns without reading rows. The
    // table name is used as the caller wrote it, with its brackets and schema.
    std::string consulta = "SELECT * FROM " + std::string(tabla) + " WHERE 1=0";
    // A name the query cannot take keeps what the catalog said.
    if (!SQL_SUCCEEDED(SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(consulta.data()), SQL_NTS))) return;
    SQLSMALLINT n = 0;
    SQLNumResultCols(st.h, &n);
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(n); ++i) {
      // The attribute is numeric and comes back through the last argument. A driver that does not
      // know it counts as "not identity", and marks already set from the type name are kept, since
      // this only adds.
      SQLLEN auto_ = SQL_FALSE;
      if (!SQL_SUCCEEDED(SQLColAttribute(st.h, i, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &auto_)) || auto_ != SQL_TRUE)
        continue;
      std::string col = AtributoTexto(st.h, i, SQL_DESC_NAME);
      for (auto& c : columnas)
        if (IgualSinCaso(c.nombre, col)) c.identidad = true;
    }
  }

  AjustesOdbc ajustes_;
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool conectado_ = false;
  int nivel_ = 0;  // transaction nesting
  int tiempoEspera_ = 30;
  std::string proveedor_ = "SQLOLEDB";
  std::string base_;
  std::string motor_;
  std::string escape_;
};

}  // namespace

std::unique_ptr<Backend> CrearBackendOdbc(AjustesOdbc ajustes) { return std::make_unique<BackendOdbc>(std::move(ajustes)); }

// Must run before a connection needs the ODBC engine. The settings are read each time the factory
// is called and not once here, so a change in them reaches the next backend created.
void InstalarOdbc() {
  SetFabricaExterna([](const CadenaConexion&) { return CrearBackendOdbc(AjustesOdbc::Leer()); });
}

}  // namespace kes::ado
