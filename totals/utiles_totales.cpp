/*
 * Gathers the conversions between amounts, doubles and texts, along with field lookups and error
 * handling for the totals routines. Percentages pass through double and return to Money, while
 * formatted texts build on the plain text.
 */
#include "totals/utiles_totales.h"

#include <QtGlobal>

#include "common/pasos.h"
#include "common/regional.h"
#include "common/texto.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "startup/cfg.h"
#include "startup/formato.h"

// Resources of a static library are registered by hand, outside any namespace.
static void RegistrarRecursosQt() {
  // The initializer of a static local runs once, so repeated calls register nothing again.
  static bool hecho = [] {
    Q_INIT_RESOURCE(totales);
    return true;
  }();
  (void)hecho;
}

namespace kes::totales {

void RegistrarRecursosTotales() { RegistrarRecursosQt(); }

// 250 at 10.5 gives 2625 / 100 = 26.25.
Money PorcentajeDe(Money Importe, double Porcentaje) {
  return Money::FromDouble(Importe.ToDouble() * Porcentaje / 100);
}

Money ProductoMoneda(Money a, Money b) { return a * b; }

Money Importe(const std::string& Texto) { return gUtilesComunes().TextoAMoneda(Texto); }

bool EsSi(const std::string& Clave) { return IgualSinCaso(Cfg(Clave), "SI"); }

std::string TextoDe(ado::Recordset& rs, const char* Campo) {
  return gUtilesComunes().ValorSinNulo(rs(Campo).Value()).ToText();
}

// The product is rounded as money before the division: 100.55 at 21 gives 2111.55, then 21.1155.
Money IvaDe(Money Neto, Money Tasa) { return Money::FromDouble(ProductoMoneda(Neto, Tasa).ToDouble() / 100); }

std::string TextoPlano(Money Importe) { return Importe.ToString(ConfigRegional().decimal); }

std::string TextoPlano(double Valor) { return NumeroATexto(Valor); }

std::string TextoFmt(Money Importe) { return FmtMoneda(TextoPlano(Importe), decimales::Configurados, false); }

// IndiceCampo relies on this not returning; otherwise it would hand back a negative index.
void FaltaCampo(const std::string& Campo, const std::string& Arreglo) {
  throw Error(err::ControlArrayElement, "No hay ningún elemento de " + Arreglo + " con DataField '" + Campo + "'",
              Arreglo);
}

// The handler keeps only the pointer, so Rutina must outlive it, as a string literal does.
std::function<int(const Error&)> SaltaLlamadaInvalida(const char* Rutina) {
  return [Rutina](const Error& e) {
    if (e.Number == err::InvalidProcedureCall) return respuesta::Continuar;
    return gDbDll().TratamientoErrores(e, std::nullopt, Rutina);
  };
}

}  // namespace kes::totales
