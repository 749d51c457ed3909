// Provider errors, declared-type mapping and the backend factory.
#include <cctype>
#include <string>

#include "common/ado/backend.h"
#include "common/ado/cadena.h"
#include "common/ado/odbc.h"
#include "common/ado/sqlite_backend.h"
#include "common/ado/tipos_ado.h"
#include "common/error.h"

namespace kes::ado {

namespace {
// An empty list gives an empty text, since front() may not be called on an empty vector.
std::string Primera(const std::vector<ErrorADO>& e) { return e.empty() ? std::string() : e.front().Description; }

// The static is built at the first call, so a factory can be installed even while the statics of
// other files are still being initialized.
FabricaBackend& Externa() {
  static FabricaBackend f;
  return f;
}
}  // namespace

// The base class is built before the member, so Primera reads the list before it is moved away. In
// the body the bare name means the moved-from parameter, hence this->errores.
FalloProveedor::FalloProveedor(std::vector<ErrorADO> errores)
    : std::runtime_error(Primera(errores)), errores(std::move(errores)) {
  // An empty list gets one general error, so whoever catches this finds at least one entry in
  // errores.
  if (this->errores.empty()) this->errores.push_back({err::EFail, "Error no especificado", "", "HY000", 0});
}

// Wraps a single error in a list and delegates. ErrorADO takes its fields in another order than
// these parameters: description second, native code last.
FalloProveedor::FalloProveedor(long numero, long nativo, std::string sqlstate, std::string descripcion,
                               std::string fuente)
    : FalloProveedor(std::vector<ErrorADO>{
          ErrorADO{numero, std::move(descripcion), std::move(fuente), std::move(sqlstate), nativo}}) {}

// Hands back the factory that was installed, so a caller can put it back later; an empty one
// restores the ODBC route in CrearBackend.
FabricaBackend SetFabricaExterna(FabricaBackend fabrica) {
  FabricaBackend anterior = std::move(Externa());
  Externa() = std::move(fabrica);
  return anterior;
}

// The engine is created here but not opened. An installed factory has the last word on external
// servers: when it returns null the call fails with 08001 and does not fall through to ODBC.
std::unique_ptr<Backend> CrearBackend(const CadenaConexion& cadena) {
  if (cadena.QueMotor() != CadenaConexion::Motor::Externo) return std::make_unique<SqliteBackend>();
  if (Externa()) {
    auto b = Externa()(cadena);
    if (b) return b;
    throw FalloProveedor(err::EFail, 0, "08001",
                         "No se puede conectar con el servidor '" + cadena.Servidor() + "': ningún motor lo atiende",
                         cadena.Proveedor());
  }
  // Servers other than the embedded one go through ODBC unless a test installed another engine.
  return CrearBackendOdbc();
}

TipoADO TipoDesdeDeclarado(std::string_view declarado) {
  std::string base;
  size_t i = 0;
  while (i < declarado.size() && std::isspace(static_cast<unsigned char>(declarado[i]))) ++i;
  // The base name ends at the first character that is not a letter, digit or underscore, so
  // "nvarchar(50)" gives NVARCHAR and the result {adVarWChar, 50}.
  while (i < declarado.size() && (std::isalnum(static_cast<unsigned char>(declarado[i])) || declarado[i] == '_'))
    base += static_cast<char>(std::toupper(static_cast<unsigned char>(declarado[i++])));
  // Second word of two-word types ("DOUBLE PRECISION", "CHARACTER VARYING").
  long n = -1;
  size_t p = declarado.find('(', i);
  if (p != std::string_view::npos) {
    std::string dig;
    // Stops at the comma, so the scale of "DECIMAL(10,2)" does not join the precision.
    for (size_t k = p + 1; k < declarado.size() && declarado[k] != ')' && declarado[k] != ','; ++k)
      if (std::isdigit(static_cast<unsigned char>(declarado[k]))) dig += declarado[k];
    std::string_view resto = declarado.substr(p + 1);
    if (!dig.empty()) n = std::stol(dig);
    else if (resto.size() >= 3 && (resto[0] == 'm' || resto[0] == 'M')) n = 0;  // (MAX)
  }
  // n is -1 without a length and 0 for (MAX); both take the default here, so the long types must
  // test n == 0 first.
  auto sz = [&](long def) { return n > 0 ? n : def; };
  if (base == "VARCHAR" || (base == "CHARACTER" && declarado.find("VARYING") != std::string_view::npos))
    return n == 0 ? TipoADO{adLongVarChar, 2147483647} : TipoADO{adVarChar, sz(1)};
  if (base == "NVARCHAR") return n == 0 ? TipoADO{adLongVarWChar, 1073741823} : TipoADO{adVarWChar, sz(1)};
  if (base == "CHAR" || base == "CHARACTER") return {adChar, sz(1)};
  if (base == "NCHAR") return {adWChar, sz(1)};
  if (base == "TEXT" || base == "CLOB") return {adLongVarChar, 2147483647};
  if (base == "NTEXT") return {adLongVarWChar, 1073741823};
  if (base == "INT" || base == "INTEGER") return {adInteger, 4};
  if (base == "SMALLINT") return {adSmallInt, 2};
  if (base == "TINYINT") return {adUnsignedTinyInt, 1};
  if (base == "BIGINT") return {adBigInt, 8};
  if (base == "BIT" || base == "BOOLEAN") return {adBoolean, 2};
  if (base == "MONEY" || base == "SMALLMONEY") return {adCurrency, 8};
  if (base == "FLOAT" || base == "DOUBLE") return {adDouble, 8};
  if (base == "REAL") return {adSingle, 4};
  if (base == "DECIMAL" || base == "NUMERIC") return {adNumeric, 19};
  if (base == "DATETIME" || base == "SMALLDATETIME" || base == "DATETIME2" || base == "DATE" ||
      base == "TIMESTAMP")
    return {adDBTimeStamp, 16};
  if (base == "TIME") return {adDBTime, 16};
  if (base == "UNIQUEIDENTIFIER") return {adGUID, 16};
  if (base == "IMAGE" || base == "BLOB" || base == "VARBINARY" || base == "BINARY")
    return base == "BINARY" ? TipoADO{adBinary, sz(1)} : TipoADO{adLongVarBinary, 2147483647};
  // An unknown or empty declaration is treated as text of 255.
  return {adVarChar, 255};
}

}  // namespace kes::ado
