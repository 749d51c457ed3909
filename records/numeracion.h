#pragma once
// Identity of a new voucher: its invoice letter, and the branch, number and letter proposed
// from the talonarios of V_TA_CPTE and checked against the vouchers and accounting entries
// already recorded. Nothing is reserved: two calls with the same data give the same proposal.
#include <string>

#include "startup/estado.h"

namespace kes {

// TALONARIO of the talonario chosen by the last call that chose one.
inline int& gTalonarioActual = gEstadoLogin.Modulos.TalonarioActual;

// Branch (four digits), number and range end (eight digits) and letter of the first talonario
// of TC that serves the letter, has numbers left, has not expired at Fecha (empty: no check)
// and fits the branch. Sucursal "*nnnn" and Letra "*ABC" restrict the talonarios read. No
// talonario at all gives "1", "1", "X"; when none fits and one was used up, the operator is
// told to create a new one. Failures go to the error dialog (4 retry, 5 next step, other leave).
void Obtener_Nro_Comprobante_Contable(const std::string& TC, std::string& Sucursal, std::string& Numero,
                                      std::string& Letra, bool& ModificaNumeracion, const std::string& Fecha,
                                      const std::string& UNegocio, std::string& NroHasta);

// "A", "B" or "C" from the VAT conditions of the company and the customer (their leading
// numbers). Customer condition 5 gives "B" before 01/07/2021 00:00 server time, "A" from then.
std::string LetraComprobante(const std::string& CondIvaEmpresa, const std::string& CondIvaCliente);

// The voucher type whose numbering TC shares: configuration key "NUM_" + TC, else TC.
std::string TCNumeracion(std::string TC);

// True when MV_ASIENTOS holds an entry for the voucher (and Cuenta, when given); Asiento
// then receives "mm - nnnnnn" (operating month and entry number). "OC" is never looked up.
// SinBloqueo reads uncommitted rows. Failures reach the caller.
bool ExisteAsiento(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                   const std::string& Letra, std::string& Asiento, const std::string& Cuenta, bool SinBloqueo);

// Proposes branch, number and letter for TC from the talonarios of TC (NumeracionPropia) or
// of TCNumeracion(TC), and with Verificar moves a number already in use past the highest
// recorded one. For types outside the fixed lists with no entry, the control row of the
// proposal is deleted. SinUso is not read.
void Obtener_Nro_Comprobante(const std::string& TC, std::string& Sucursal, std::string& Numero, std::string& Letra,
                             bool& ModificaNumeracion, bool Verificar, const std::string& SinUso,
                             const std::string& UNegocio, bool NumeracionPropia);

}  // namespace kes
