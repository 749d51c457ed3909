#pragma once
// Replication of a saved or deleted master record to the active points of sale (in CODIGO
// order) and then to the company-group database, one copy at a time through gDbDllGrupo(),
// after the caller's own change has committed. It opens no transaction on the main
// connection, never undoes the local change and raises nothing to its caller: every failure
// is shown, and a statement a copy refuses is also recorded in AUX_ERR.
//
// Configuration keys (main database): GRP_Deshabilitado ("0" enables the group), GRP_Tablas
// (VALORAUX: "T1|T2|..."), GRP_Tipos, GRP_Server, GRP_Base, GRP_User. The group's password
// is the installation setting [Grupo] Clave; it is never shown, logged or stored.
#include <array>
#include <string>

#include "records/claves_tabla.h"

namespace kes::ModNegocio {

// Operacion 1 or 2: the record was saved; 3: deleted; any other value connects to the
// copies and writes nothing. ValorClave1..6 are complete SQL literals of the key columns
// of Tabla (ClavesTabla), empty when not needed; Condicion an extra condition.
void ReplicaTabla(const std::string& Tabla, long Operacion, const std::string& ValorClave1 = "",
                  const std::string& ValorClave2 = "", const std::string& ValorClave3 = "",
                  const std::string& ValorClave4 = "", const std::string& ValorClave5 = "",
                  const std::string& ValorClave6 = "", const std::string& Condicion = "");

// Whether Tabla is replicated to the company group.
bool ReplicaEnGrupo(const std::string& Tabla);

// Connects gDbDllGrupo() to a copy; an empty server, database or user takes its GRP_ value.
// A failed open is reported by the data layer. True when the copy is open.
bool ConectaBaseGrupo(std::string Servidor, std::string Base, std::string Usuario, std::string Password);

// The row condition: Condicion (after " WHERE " unless it holds "WHERE "), then one term
// "<Clave i> = <ValorClave i>" for each non-empty value. Valida is false when a term has no
// column name.
struct CondicionFila {
  std::string texto;
  bool valida = true;
};
CondicionFila ArmaCondicion(const Claves& claves, const std::array<std::string, 6>& valores,
                            const std::string& Condicion);

}  // namespace kes::ModNegocio
