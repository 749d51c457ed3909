#pragma once
// What the account and the bank services share: their way of opening a query and of reading
// a column.
#include <string>

#include "common/ado/ado.h"

namespace kes::cuentas {

// Opens the query on the main connection: forward-only and read-only, or dynamic with
// optimistic locking.
void Abrir(const std::string& sql, ado::Recordset& rs, bool soloLectura = true);
// The column of the current row as text, a null as "".
std::string Campo(ado::Recordset& rs, const char* nombre);

}  // namespace kes::cuentas
