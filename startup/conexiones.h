#pragma once
// The secondary connections: the statistics database on the main server, and a point of
// sale's database (or the remote statistics server) with its reachability flags in V_TA_TPV.
//
// Installation settings (common/ajustes.h), none of them built in:
//   [Estadisticas]         Base (database name and login), Clave (its password)
//   [EstadisticasRemotas]  Servidor1, Servidor2 (default endpoints), Base (database and login),
//                          Clave (password; used, never written into a configuration table)
#include <string>

#include "common/variant.h"
#include "startup/servidor.h"

namespace kes {

// (Re)opens gDbDllEstad and sets gTimeOut from its key "TimeOut" (90 when missing, zero or
// unreadable, or when the database cannot be opened). Never reports a failure.
void ConectarBaseEstad();

// Opens gDbDllRemota on a point of sale (servidor given) or on the remote statistics server
// (servidor empty: the keys grServer... of the statistics configuration, then grServer1...).
// For a point of sale with a code, V_TA_TPV records whether it was reachable. True when
// connected (default database set, command time-out 360 s).
bool ConectarBaseRemota(const std::string& servidor, const std::string& base, const std::string& usuario,
                        const std::string& clave, const std::string& codigo, const Variant& puerto = Variant());

}  // namespace kes
