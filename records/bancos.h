#pragma once
// Banks and cheques: the bank of a bank account and the accounts of a bank (from the
// chequebook control, else from the configured prefixes TituloBancos and
// TITULOBANCOSDIFERIDO and the digit layout of the chart), a cheque held in portfolio, a
// cheque already signed, and a cheque number against the enabled chequebooks.
// Nothing here handles errors: a database failure reaches the caller.
#include <string>

#include "common/ado/ado.h"
#include "common/money.h"

namespace kes {

// The bank code of a bank account: the IdBanco of the chequebook that names it, else its last
// digits of the bank level without leading zeros. A code shorter than the bank level comes
// back unchanged.
std::string BancoDeCuenta(const std::string& Cuenta);

// The account of a bank (its deferred-cheque account when Diferido): the chequebook
// control's, else the prefix followed by the bank code filled to the bank level. A Codigo
// longer than the prefix, or any one with EsCuenta, is an account: it comes back when the
// control names it, else "".
std::string CuentaDeBanco(const std::string& Codigo, bool Diferido, bool EsCuenta);

// The bank code filled to Ancho digits: as text (zeros in front, the last Ancho characters
// kept) or as a number (at least Ancho digits, never shortened; a code that is no number
// comes back unchanged). Error 5 for a negative width.
std::string CodigoBancoRelleno(const std::string& Codigo, int Ancho, bool ComoTexto);

// True when the cheque is in portfolio; Rs is left on it: with several cheques of that bank
// and number, on the first whose amount is Importe (when above 0), else on the first one.
bool BuscaChequeEnCartera(const std::string& IdBanco, const std::string& NroComprobanteBancario, ado::Recordset& Rs,
                          Money Importe);

// True when the account already signed a cheque with that number.
bool ExisteChequeFirmado(const std::string& Cuenta, const std::string& NroComprobanteBancario);

// True when Numero lies in an enabled chequebook of the bank and series. Otherwise the
// operator is shown the series' range (only with Avisar) or, for a series the bank has no
// chequebook for, the bank's chequebooks.
bool ValidaChequera(const std::string& IdBanco, const std::string& Serie, double Numero, bool Avisar);

}  // namespace kes
