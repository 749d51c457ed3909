#pragma once
// The helpers every routine of the totals dialog uses for amounts, their texts and its
// fields: one rule each, never a private copy.
#include <functional>
#include <string>

#include "common/ado/ado.h"
#include "common/error.h"
#include "common/money.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/controles.h"

namespace kes::totales {

// Registers the dialogs' pictures (once).
void RegistrarRecursosTotales();

// Porcentaje % of Importe: the amount as a double times the percentage over 100, back to
// money (four decimals, half to even).
Money PorcentajeDe(Money Importe, double Porcentaje);
// A money product (a net times a rate read as money), rounded to four decimals (half to
// even) before it is divided or added.
Money ProductoMoneda(Money a, Money b);
// The VAT of a rate (a percentage read as money) on a net: their money product over 100 as a
// double, back to money.
Money IvaDe(Money Neto, Money Tasa);

// The plain text of an amount or a double: every significant decimal, the regional
// decimal separator, no grouping; "0" for zero.
std::string TextoPlano(Money Importe);
std::string TextoPlano(double Valor);
// The FmtMoneda text of an amount: its plain text with the configured decimals and no
// thousands separators.
std::string TextoFmt(Money Importe);
// The amount of a text as the dialog reads its fields and cells (TextoAMoneda).
Money Importe(const std::string& Texto);

// True when the configuration key holds "SI" (letter case ignored).
bool EsSi(const std::string& Clave);
// The text of a field of the current row; "" for Null.
std::string TextoDe(ado::Recordset& rs, const char* Campo);

// Raises the error of a control array with no element whose DataField is Campo.
[[noreturn]] void FaltaCampo(const std::string& Campo, const std::string& Arreglo);

// The index of the element of Controles whose DataField is Campo (letter case ignored); an
// error naming the DataField when no element has it, so no other field is reached instead.
template <class T>
int IndiceCampo(const std::string& Campo, const ui::ControlArray<T>& Controles) {
  const int i = ui::gAyudaControles().IndicePorCampo(Campo, Controles);
  if (i < 0) FaltaCampo(Campo, Controles.Name());
  return i;
}
// The element itself.
template <class T>
T& Campo(const std::string& DataField, const ui::ControlArray<T>& Controles) {
  return Controles(IndiceCampo(DataField, Controles));
}

// The handler of the load and the editor routines: an invalid call (kind 5, such as the
// focus asked for a control that cannot take it yet) goes on silently; any other failure is
// shown by the data-access error dialog under Rutina, whose answer is returned.
std::function<int(const Error&)> SaltaLlamadaInvalida(const char* Rutina);

}  // namespace kes::totales
