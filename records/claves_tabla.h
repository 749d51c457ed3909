#pragma once
// The key columns of the tables that replication copies: for a table or view name, up to
// eight column names in key order. An ordered list of rules; the first one that matches
// decides. No database access, no state.
#include <array>
#include <string>

namespace kes::ModNegocio {

using Claves = std::array<std::string, 8>;

// The keys of Tabla ("@ADMIN_" removed, names compared without case). Keys derived from the
// name ("ID" + part of it) keep the caller's letters. A name of no rule gives eight empty texts.
Claves ClavesTabla(const std::string& Tabla);
void ClavesTabla(const std::string& Tabla, std::string& Clave1, std::string& Clave2, std::string& Clave3,
                 std::string& Clave4, std::string& Clave5, std::string& Clave6, std::string& Clave7,
                 std::string& Clave8);

}  // namespace kes::ModNegocio
