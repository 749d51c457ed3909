#pragma once
// The schema service of the program: on the main connection's string the columns and the
// statements go through the main data-access object gDbDll (restricted views, the Oracle
// dialect, the lost-connection protocol and its error dialog); any other connection string
// is read on a connection of its own.
#include "common/ui/esquema.h"

namespace kes {

class EsquemaPrincipal : public ui::ServicioEsquema {
 protected:
  ado::Recordset Abrir(const std::string& Sentencia, const std::string& ConnString) override;

 private:
  ui::EsquemaDirecto directo_;
};

// Installs a fresh EsquemaPrincipal (its column cache empty) as the schema service.
void InstalarEsquemaPrincipal();

}  // namespace kes
