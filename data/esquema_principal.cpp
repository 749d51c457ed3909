#include "data/esquema_principal.h"

#include <memory>

#include "data/db_dll.h"

namespace kes {

ado::Recordset EsquemaPrincipal::Abrir(const std::string& Sentencia, const std::string& ConnString) {
  DB_Dll& db = gDbDll();
  if (db.gConnString.empty() || ConnString != db.gConnString) return directo_.Consulta(Sentencia, ConnString);
  ado::Recordset rs;
  std::string sql = Sentencia;
  // A failure is shown by the object's error dialog and leaves rs closed.
  db.AbrirRecordset(sql, rs);
  return rs;
}

void InstalarEsquemaPrincipal() {
  static std::unique_ptr<EsquemaPrincipal> servicio;
  auto nuevo = std::make_unique<EsquemaPrincipal>();
  ui::SetServicioEsquema(nuevo.get());
  servicio = std::move(nuevo);
}

}  // namespace kes
