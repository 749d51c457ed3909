#pragma once
// The schema service: the columns of a table and the rows of a statement as the field helper
// and the spreadsheet viewer read them. The program installs the data layer's service
// (InstalarEsquemaPrincipal), which runs them on the main connection with its rewriting; with
// none installed they are read on a connection of their own (EsquemaDirecto).
#include <map>
#include <string>

#include "common/ado/ado.h"

namespace kes::ui {

class ServicioEsquema {
 public:
  struct Columna {
    long tipo = ado::adEmpty;  // ADO type code
    long tamanio = 0;          // DefinedSize; 0 when not known
  };
  using Columnas = std::map<std::string, Columna>;  // by upper-case name

  virtual ~ServicioEsquema() = default;

  // The columns of the table or view Tabla (a plain name, letter case ignored) on ConnString,
  // read once per table and connection string for the service's life. A read that failed
  // gives no columns and is tried again on the next call.
  const Columnas& ColumnasDe(const std::string& Tabla, const std::string& ConnString);
  // A forward-only read-only record set on the statement. It comes back closed when the
  // failure was already reported to the operator; other failures are raised.
  ado::Recordset Consulta(const std::string& Sentencia, const std::string& ConnString) {
    return Abrir(Sentencia, ConnString);
  }

 protected:
  virtual ado::Recordset Abrir(const std::string& Sentencia, const std::string& ConnString) = 0;

 private:
  std::map<std::string, Columnas> columnas_;  // by connection string and upper-case table
};

// The reading on a connection of its own, opened from the connection string for each read.
// Failures are raised with the connection string and its password masked.
class EsquemaDirecto : public ServicioEsquema {
 protected:
  ado::Recordset Abrir(const std::string& Sentencia, const std::string& ConnString) override;
};

// Installs the service (not owned); nullptr puts the direct reading back. Returns the previous one.
ServicioEsquema* SetServicioEsquema(ServicioEsquema* s);
// The installed service, or the direct reading.
ServicioEsquema& Esquema();

}  // namespace kes::ui
