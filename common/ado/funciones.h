#pragma once
// Text comparison as SQL Server's default collation does it and the SQL functions the embedded
// engine adds so that statements written for SQL Server run on it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/fecha.h"

struct sqlite3;

namespace kes::ado {

// Case-insensitive (Spanish letters included), accent-sensitive, trailing blanks ignored.
// Order: letters alphabetically with Ñ between N and O; an accented vowel right after its base.
int CompararTexto(std::string_view a, std::string_view b);
// SQL Server LIKE: % _ [abc] [a-z] [^a]; case as CompararTexto; trailing blanks of the value ignored.
bool Parecido(std::string_view valor, std::string_view patron, int escape = -1);
// SQL's UPPER() and LOWER() as SQL Server's collation maps letters (also ÿ and Ÿ); other code
// uses TextoMayusculas and TextoMinusculas (common/texto.h).
std::string MayusculasSql(std::string_view s);
std::string MinusculasSql(std::string_view s);

// Dates are stored as "yyyy-mm-dd hh:mm:ss".
std::string FechaCanonica(Fecha f);
// Reads the stored form (also "yyyy-mm-dd", "yyyy-mm-ddThh:mm:ss[.fff]", "yyyy-mm-dd hh:mm").
std::optional<Fecha> LeerFechaGuardada(std::string_view s);
// True when the text has exactly the stored form.
bool PareceFechaCanonica(std::string_view s);
// A date literal as callers write it ("dd/mm/yyyy [hh:mm[:ss]]", "yyyy-mm-dd ...", "yyyymmdd").
std::optional<Fecha> LeerFechaLiteral(std::string_view s);

// Clock of the embedded engine's GETDATE() (tests install a fixed one). An empty function
// restores the local clock. Returns the previous one.
using RelojServidor = std::function<Fecha()>;
RelojServidor SetRelojServidor(RelojServidor reloj);

// Registers the NOCASE collation, like(), and the SQL Server functions on a connection.
void RegistrarFunciones(sqlite3* db);

}  // namespace kes::ado
