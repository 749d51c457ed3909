#pragma once
// SQL text services of the data-access object, written as free functions that take the
// state they read (the administrator flag, the program name, ...) so that DB_Dll can
// expose them as members: SQL literals, ADO field-type classes, object names and the
// restricted-table synonyms.
#include <string>
#include <string_view>

#include "common/texto.h"
#include "common/variant.h"

namespace kes {

// Statements on the accounting entries are rewritten to their restricted views only
// when this is on (configuration key SS_CONFIDENCIALIDAD = "SI").
extern bool gSSConfidencialidad;

// ---- SQL literals ----

// The value written as an SQL literal, chosen by tipo (case ignored):
//  "@"  money: plain decimal text with "." as decimal point, no quotes; Null and a text that is
//       no amount give "0", an amount outside the money range error 6.
//  "'"  text: quoted, inner quotes doubled; Null gives NULL.
//  else the value unquoted (texts go in unchanged as SQL fragments); Null gives NULL.
// Numbers are always written with "." whatever the regional settings, dates as a quoted
// ISO literal ('yyyy-mm-dd' or 'yyyy-mm-dd hh:mm:ss'), booleans as 1 or 0.
Variant SQLValue(const Variant& valor, std::string_view tipo = "'");
// The money literal of a text: read by TextoAMoneda, written with "." as decimal point, no
// quotes ("" and blanks give 0). A text that is no amount raises TextoAMoneda's error.
// Text literals are built by Entrecomillar (common/texto.h).
std::string LiteralMoneda(std::string_view texto);

// ---- ADO field-type classes (codes of a field's Type) ----
bool adodate(long qtype);
bool ADOText(long qtype);
bool ADONumeric(long qtype);
bool ADOCurrency(long qtype);
bool ADOBoolean(long qtype);
// The quote to put around a value of that type: "'" for dates and texts, else "".
std::string ADOComilla(long qtype);

// ---- Object names ----

// Two or more dots: the name without its owner (stored back into rsName by StripOwner).
// Otherwise the part before (rnPart false) or after (rnPart true) the first dot; a name
// without a dot comes back whole.
std::string stSTF(std::string& rsName, bool rnPart);
// "[" + name + "]" when the name holds a blank and is not bracketed yet.
std::string AddBrackets(const std::string& rObjName);
// The name before " ->" (the character before the arrow is dropped); unchanged without arrow.
std::string StripConnect(const std::string& rsTblName);
// Without its first and last character when it begins with "[".
std::string StripBrackets(const std::string& rsObjName);
// The text after the first dot, also stored into rsTblName; unchanged without a dot.
std::string StripOwner(std::string& rsTblName);
// The folder of a path, up to its last "\" (excluded); empty without "\".
std::string StripFileName(const std::string& rsFileName);

// ---- Restricted-table synonyms ----

// For a user who is not an administrator, every reference to a restricted table names its
// "SS_" view instead; "@Admin_" in front of a name asks for the real table and is removed
// for every user. Names are matched whole, outside quoted literals.
std::string SS_TSinonimos(const std::string& sql, bool esAdmin, bool confidencialidad,
                          const std::string& nombrePrograma);

// Removes every "@Admin_" marker (case ignored) outside quoted literals.
std::string QuitarMarcaAdmin(const std::string& sql);

// The rewriting EjecutaConsultaSQL applies before running a statement: the synonyms for
// batches that create and drop objects, delete nothing and carry no marker, and for every
// statement whose result is handed back as a record set; only the markers removed otherwise.
std::string SinonimosEjecutaConsultaSQL(const std::string& sql, bool devuelveRecordset, bool esAdmin,
                                        bool confidencialidad, const std::string& nombrePrograma);

}  // namespace kes
