#pragma once
// Services over the main connection: a record-existence test, the server's date, the quote
// of a currency, the typed assignment of a text to a field, and the TOP query for Oracle.
#include <string>

#include "common/ado/ado.h"
#include "common/fecha.h"
#include "common/money.h"
#include "common/variant.h"

namespace kes {

// True when Tabla has a row whose Campo matches Valor (TipoDato 8: trimmed text; 3, 4, 5:
// number; other codes: Valor as SQL), or that meets Where when one is given. Rs, when given,
// is left open on the result. Runs on the main connection without recovery or Oracle dialect;
// a failure asks Abort/Retry/Ignore.
bool ExisteRegistro(const std::string& Tabla, const std::string& Valor, const std::string& Campo,
                    ado::Recordset* Rs = nullptr, const Variant& TipoDato = 8, const std::string& Where = "",
                    bool SoloLectura = true);

// The server's date and time, to the second. Without an answer: FECHAOPERHASTA when
// gUtilizarFechaDia is on and it is a valid date, else the local date and time.
Fecha FechaServidor();

// The quote of a currency ("1" to "5") on a date: that day's row, else the latest earlier
// one; 1 for the local currency, an empty code or no row at all. Moneda is trimmed and a
// blank FechaHora becomes today's date, in the caller's variables too.
Money ObtenerCotizacion(std::string& Moneda, std::string& FechaHora);

// Stores the text in the field of the current row by the field's type: short texts as
// right-aligned codes, blanks as Null, numbers, money and booleans as values, dates as dates
// (Null when no date). Brackets are removed from Campo (in the caller's variable too).
void AsignarValorCampo(ado::Recordset& Rs, std::string& Campo, const std::string& Valor);

// On an Oracle main connection: "LEN" becomes "LENGTH" and "... top N * rest" becomes
// "... * rest WHERE ROWNUM <= N"; any other text comes back unchanged.
std::string AdaptaSQLOracle(const std::string& Texto);

}  // namespace kes
