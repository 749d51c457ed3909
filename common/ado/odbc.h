#pragma once
// The ODBC engine (unixODBC): SQL Server through FreeTDS, Oracle through its ODBC driver, or any
// ODBC driver named in an ODBC-style connection string. Statements go to the server unchanged.
#include <memory>
#include <string>
#include <string_view>

#include "common/ado/backend.h"
#include "common/ado/cadena.h"

namespace kes::ado {

// Installation settings of the ODBC engine.
struct AjustesOdbc {
  std::string driver = "FreeTDS";        // ODBC driver for SQL Server (name or library path)
  std::string driverOracle = "Oracle";   // ODBC driver for Oracle
  std::string extra;                     // further attributes appended to the SQL Server string
  int segundosLogin = 15;                // login time-out

  // The [ODBC] section of the settings file (Driver, DriverOracle, Extra, TiempoLogin), each
  // overridden by its environment variable when set (KES_ODBC_DRIVER, KES_ODBC_DRIVER_ORACLE,
  // KES_ODBC_DSN_EXTRA, KES_ODBC_LOGIN_TIMEOUT); what neither sets keeps the defaults above.
  static AjustesOdbc Leer();
};

// The ODBC connection string for an ADO connection string:
// - SQLOLEDB (or no provider): DRIVER, SERVER ("HOST\INSTANCE", "HOST,PORT"), DATABASE, UID, PWD,
//   then the extra attributes of the settings;
// - an Oracle provider: the Oracle driver, DBQ (the Data Source as service name), UID, PWD;
// - MSDASQL, or a string that names a DSN or a Driver itself: its own attributes but Provider.
// Every value is quoted in braces so that none can add attributes; a value that the target driver
// cannot take safely is refused with FalloProveedor (08001).
std::string CadenaOdbc(const CadenaConexion& cadena, const AjustesOdbc& ajustes);
// The login time-out handed to the driver: the string's Connect Timeout (or Connection
// Timeout, Login Timeout) when positive, at most 3600; else the settings' one.
int SegundosLogin(const CadenaConexion& cadena, const AjustesOdbc& ajustes);

// Quoting rules of the target driver: the ODBC rule ("}" doubled inside braces) or FreeTDS's
// (the value ends at the first "}" followed by ";", so nothing is doubled).
enum class EstiloLlaves { Odbc, FreeTDS };
EstiloLlaves EstiloDeDriver(std::string_view driver);
// "{value}" in the given style; FalloProveedor (08001) when the value cannot be quoted safely.
std::string CitarValorOdbc(std::string_view valor, EstiloLlaves estilo, std::string_view clave = {});

std::unique_ptr<Backend> CrearBackendOdbc(AjustesOdbc ajustes = AjustesOdbc::Leer());

// Installs the ODBC engine as the factory for every connection the embedded engine does not serve.
void InstalarOdbc();

}  // namespace kes::ado
