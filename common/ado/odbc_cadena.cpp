// ODBC connection strings and the installation's ODBC settings.
#include <cctype>
#include <cstdlib>

#include "common/ado/odbc.h"
#include "common/ado/tipos_ado.h"
#include "common/ajustes.h"
#include "common/error.h"
#include "common/texto.h"

namespace kes::ado {

namespace {

// CadenaOdbc switches on this. SqlServer and Oracle compose a fixed set of attributes, while
// Directo passes on the pairs the string already has.
enum class Destino { SqlServer, Oracle, Directo };

// The provider is looked at first, so a DSN or driver key counts only when no provider is given.
// "MSDASQL.1" matches by its prefix and "OraOLEDB.Oracle" by containing "oracle" once lowered;
// whatever matches nothing falls to SQL Server.
Destino DestinoDe(const CadenaConexion& c) {
  std::string prov = TextoMinusculas(RecortarBlancos(c.Proveedor()));
  if (prov.find("oracle") != std::string::npos || prov.rfind("msdaora", 0) == 0) return Destino::Oracle;
  if (prov.rfind("msdasql", 0) == 0) return Destino::Directo;
  if (prov.empty() && (c.Tiene("dsn") || c.Tiene("driver") || c.Tiene("filedsn"))) return Destino::Directo;
  return Destino::SqlServer;
}

// The key also goes to CitarValorOdbc, which uses it only to name the attribute in its error.
void Agregar(std::string& s, std::string_view clave, std::string_view valor, EstiloLlaves estilo) {
  s += clave;
  s += '=';
  s += CitarValorOdbc(valor, estilo, clave);
  s += ';';
}

// A value written plainly when that is safe, in braces otherwise (for drivers that read no braces).
std::string ValorDirecto(std::string_view valor, EstiloLlaves estilo, std::string_view clave) {
  // An empty value is not simple and comes out as "{}". Inner blanks are accepted, so "my server"
  // stays plain, but a blank at either end calls for braces.
  bool simple = !valor.empty() && valor.find_first_of(";{}=") == std::string_view::npos &&
                !std::isspace(static_cast<unsigned char>(valor.front())) &&
                !std::isspace(static_cast<unsigned char>(valor.back()));
  // A value with a null character falls through on purpose: CitarValorOdbc refuses it.
  if (simple && valor.find('\0') == std::string_view::npos) return std::string(valor);
  return CitarValorOdbc(valor, estilo, clave);
}

}  // namespace

AjustesOdbc AjustesOdbc::Leer() {
  AjustesOdbc a;
  // The settings file first, then the environment; an empty value keeps what stood before.
  auto leer = [](const char* seccionClave, const char* variable, std::string& destino) {
    if (std::string v = RecortarBlancos(Ajuste("ODBC", seccionClave, destino)); !v.empty()) destino = v;
    if (const char* v = std::getenv(variable); v && *v) destino = v;
  };
  // The time-out is held as text so that the same lambda can read it; it starts as the default,
  // "15".
  std::string segundos = std::to_string(a.segundosLogin);
  leer("Driver", "KES_ODBC_DRIVER", a.driver);
  leer("DriverOracle", "KES_ODBC_DRIVER_ORACLE", a.driverOracle);
  leer("Extra", "KES_ODBC_DSN_EXTRA", a.extra);
  leer("TiempoLogin", "KES_ODBC_LOGIN_TIMEOUT", segundos);
  char* fin = nullptr;
  long n = std::strtol(segundos.c_str(), &fin, 10);
  // Out-of-range values are dropped, not clamped: "30s", "0" and "4000" all leave the default in
  // place.
  if (fin && *fin == '\0' && n > 0 && n <= 3600) a.segundosLogin = static_cast<int>(n);
  return a;
}

// The first key present decides, even when its value is not positive: connecttimeout=0 beside
// logintimeout=30 gives the settings' value. A value of 5000 is cut to 3600.
int SegundosLogin(const CadenaConexion& cadena, const AjustesOdbc& ajustes) {
  for (auto k : {"connecttimeout", "connectiontimeout", "logintimeout"})
    if (cadena.Tiene(k)) {
      long n = std::strtol(cadena.Valor(k).c_str(), nullptr, 10);
      return n > 0 ? static_cast<int>(std::min(n, 3600L)) : ajustes.segundosLogin;
    }
  return ajustes.segundosLogin;
}

// The name is searched for as a part, so a library path ending in libtdsodbc.so also selects the
// FreeTDS rule.
EstiloLlaves EstiloDeDriver(std::string_view driver) {
  return ContieneSinCaso(driver, "freetds") || ContieneSinCaso(driver, "tdsodbc") ? EstiloLlaves::FreeTDS : EstiloLlaves::Odbc;
}

// For "a}b" the ODBC style gives "{a}}b}" and the FreeTDS style "{a}b}". The lambda rechazar
// always throws, so nothing after a refusal runs.
std::string CitarValorOdbc(std::string_view valor, EstiloLlaves estilo, std::string_view clave) {
  auto rechazar = [&](const char* porque) {
    throw FalloProveedor(err::EFail, 0, "08001",
                         "El valor de '" + std::string(clave) + "' no puede pasarse al controlador ODBC: " + porque);
  };
  if (valor.find('\0') != std::string_view::npos) rechazar("contiene un carácter nulo");
  std::string r = "{";
  if (estilo == EstiloLlaves::Odbc) {
    for (char c : valor) {
      r += c;
      if (c == '}') r += '}';
    }
  } else {
    // FreeTDS ends the value at the first "};" and does not undouble; the driver manager, which
    // reads the same text, ends it at the first single "}" and goes on reading attributes there.
    size_t llave = valor.find('}');
    if (valor.find("};") != std::string_view::npos) rechazar("contiene \"};\"");
    // Only an "=" after the first "}" matters: "a=b}c" passes, "a}b=c" is refused.
    if (llave != std::string_view::npos && valor.find('=', llave) != std::string_view::npos)
      rechazar("contiene \"=\" después de \"}\"");
    r += valor;
  }
  r += '}';
  return r;
}

std::string CadenaOdbc(const CadenaConexion& c, const AjustesOdbc& a) {
  std::string s;
  switch (DestinoDe(c)) {
    case Destino::SqlServer: {
      EstiloLlaves e = EstiloDeDriver(a.driver);
      Agregar(s, "DRIVER", a.driver, e);
      Agregar(s, "SERVER", RecortarBlancos(c.Servidor()), e);
      if (!RecortarBlancos(c.Base()).empty()) Agregar(s, "DATABASE", RecortarBlancos(c.Base()), e);
      // UID and PWD depend on the key being present, not on its content, so a string without
      // credentials sends neither attribute.
      if (c.Tiene("uid") || c.Tiene("userid") || c.Tiene("user")) Agregar(s, "UID", c.Usuario(), e);
      if (c.Tiene("pwd") || c.Tiene("password")) Agregar(s, "PWD", c.Clave(), e);
      // Texts travel as UTF-8 unless the installation says otherwise.
      if (e == EstiloLlaves::FreeTDS && !ContieneSinCaso(a.extra, "clientcharset")) Agregar(s, "ClientCharset", "UTF-8", e);
      std::string extra = RecortarBlancos(a.extra);
      if (!extra.empty()) {
        // The extra text holds whole attributes, so it is appended unquoted, after the others.
        s += extra;
        if (extra.back() != ';') s += ';';
      }
      break;
    }
    case Destino::Oracle: {
      EstiloLlaves e = EstiloDeDriver(a.driverOracle);
      Agregar(s, "DRIVER", a.driverOracle, e);
      Agregar(s, "DBQ", RecortarBlancos(c.Base()), e);
      // Unlike the SQL Server branch, user and password are written here whether or not the string
      // has those keys.
      Agregar(s, "UID", c.Usuario(), e);
      Agregar(s, "PWD", c.Clave(), e);
      break;
    }
    case Destino::Directo: {
      EstiloLlaves e = EstiloDeDriver(c.Valor("driver"));
      for (const auto& [clave, valor] : c.Pares()) {
        // Provider belongs to ADO, not to the ODBC driver. The comparison is exact, so it relies
        // on Pares giving keys in lower case.
        if (clave == "provider") continue;
        s += clave;
        s += '=';
        s += ValorDirecto(valor, e, clave);
        s += ';';
      }
      break;
    }
  }
  return s;
}

}  // namespace kes::ado
