#pragma once
// Accounts of the chart (MA_CUENTAS) as the payment rows and the master tables use them: find
// an account by its code or its optional code, a user's right to an account, the pick and the
// check of a payment-method account, the list of them, the kind of a payment-method account
// (cash-like, bank, cheque, card), and the digit layout of the levels of the chart.
// Nothing here handles errors: a database failure reaches the caller.
#include <array>
#include <cstdint>
#include <string>

#include "common/ado/ado.h"
#include "startup/estado.h"

namespace kes {

// Digits of each level of the chart, and the code length up to each level; index 1 to 6 is
// Capitulo, SubCapitulo, Rubro, SubRubro, Cuenta, SubCuenta (index 0 is not used).
inline std::array<int16_t, 7>& DigitosNivel = gEstadoLogin.Modulos.DigitosNivel;
inline std::array<int16_t, 7>& LargoNivel = gEstadoLogin.Modulos.LargoNivel;

// True when an account has Codigo (or, with PorCodigoOpcional, the optional code; each search
// falls back on the other column). Found by an optional code, Codigo becomes the account's
// code; found that way after a search by code, PorCodigoOpcional becomes True. Rs is left
// open on the last query (read-only and forward-only when SoloLectura).
bool BuscaCuenta(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional);

// True when the user may use the account: always while the lock switch gSSBloqueoActivo is
// off, for a user without a group, and for an account that no group lists or that the
// user's group lists. A lookup that fails refuses the account.
bool CuentaHabilitadaUsuario(const std::string& Usuario, const std::string& Cuenta);

// The lookup dialog over the payment-method accounts (those the login lists in
// MA_CUENTAS_USUARIOS, or all of them when it lists none): the chosen optional code, "" when
// cancelled or the chosen account has none.
std::string ConsultaCuentasMedioPago();

// True when the login may use the payment-method account of the optional code in Valor (a
// login that lists no account may use any). Valor is trimmed and then becomes the account's
// code ("" when no account has that optional code). A blank Valor gives False at once.
bool ValidaCuentaUsuario(std::string& Valor);

// The payment-method accounts with an optional code, by optional code: Lista gets one line
// "CodigoOpcional: Descripcion" + CR LF per account, Codigos " , " + code per account, and the
// result " , " + optional code per account.
std::string ListaCuentasMedioPago(std::string& Lista, std::string& Codigos);

// The kind tests of a payment-method account (MedioDePago trimmed, without regard to case).
// Descripcion receives the found account's description.
// Cash-like (EF, RI, RG, RB, RO): by Codigo when given, else by the optional code, which is
// also tried as an account code. Descripcion is emptied first.
bool EsCuentaEfectivo(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo = "");
// Bank account (CH with TipoVista BC): by the optional code when given, else by Codigo;
// found by the optional code, Codigo becomes the account's code.
bool EsCuentaBancaria(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion);
// Cheque (CH) and card (TJ): by Codigo when given, else by the optional code.
bool EsCuentaCheque(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo = "");
bool EsCuentaTarjeta(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo = "");

// Load DigitosNivel and LargoNivel from the configuration (a key that does not begin with a
// number gives 0). A count beyond 16 bits raises error 6.
void CargaDigitosPlan();
void CargaNivelesPlan();

}  // namespace kes
