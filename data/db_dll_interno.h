#pragma once
// Pieces the data-access object's own files share: the lost-connection question and the
// statements of the key lookups.
#include <string>

#include "common/error.h"
#include "common/variant.h"

namespace kes {

// The question after the connection could not be re-established: Yes returns (the caller
// tries again), No ends the program at once.
void PreguntaConexionPerdida();

namespace busqueda {

// The key type of a lookup as a number (8 text, 7 date, 3/4/5 numbers, other as passed).
long TipoClave(const Variant& Tipodato);
// A number key in plain form ("." decimal point; blank gives 0). A text that is not a number is
// refused with error 13, so it never reaches the statement.
std::string NumeroSQL(const std::string& valor);
// A date key (bare, or already between quotes or #) as a quoted ISO literal; a text that is no
// date is written as a text literal.
std::string FechaSQL(const std::string& valor);
// The key as a literal for its ADO type code: numbers through NumeroSQL, booleans as 1 or 0
// (error 13 for anything else), dates through FechaSQL, every other type as a text literal.
std::string ValorClave(const std::string& valor, long tipo);

// The statements of the lookups, exactly as they reach the rewriting.
std::string SentenciaExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado,
                                   const std::string& Campo, long Tipodato, const std::string& Condicion);
std::string SentenciaExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado,
                                     const std::string& Campo, long Tipodato, const std::string& Condicion);
std::string SentenciaDatosTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                                long Tipodato, const std::string& Condicion, bool UsaTrim);
// MAX (MAYOR) or MIN (MENOR) of a column; the condition is added trimmed when not empty.
std::string SentenciaMaximo(const std::string& QueTabla, const std::string& QueCampo, const std::string& Condicion);
std::string SentenciaMinimo(const std::string& QueTabla, const std::string& QueCampo, const std::string& Condicion);
// MAX of a column; the condition is added untrimmed when not blank.
std::string SentenciaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo,
                                  const std::string& Condicion);

// The lookups' box for a failed step: the error's description with Abort, Retry and Ignore,
// titled "Aviso al Operador"; the answer as a step answer (4 retry, 5 next step, 0 leave).
int AvisoOperador(const Error& e);

}  // namespace busqueda
}  // namespace kes
