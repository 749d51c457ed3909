/*
 * Moves single values between the totals engine and its dialog, as directed by table rows that
 * name a member on each side and a rounding. Both directions read the value into a Valor, pass it
 * through Convertir and write it to the other side. The type left by the conversion must be that
 * of the target member, so a row's rounding and its two members have to be chosen together.
 */
#include "pricing/intercambio_totales.h"

#include <type_traits>
#include <utility>

#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "startup/formato.h"

namespace kes::intercambio {

namespace {

constexpr int kConfigurados = decimales::Configurados;

// A member's value as it crosses.
using Valor = std::variant<Money, double, float, std::string, bool>;

// Joins several lambdas into one overload set, so std::visit picks the one that matches the kind
// of source.
template <class... L>
struct Sobrecarga : L... {
  using L::operator()...;
};

const UtilesComunes& U() { return gUtilesComunes(); }

// A text box's amount formatted with the decimals code and read back as money.
Money RedondeoTexto(const std::string& texto, int decimales) {
  return U().TextoAMoneda(FmtMoneda(texto, decimales, false));
}
// A percentage formatted with the decimals code and read back as a double.
double PorcentajeFmt(double porcentaje, int decimales) {
  return U().TextoADoble(FmtMoneda(Variant(porcentaje).ToText(), decimales, false));
}

template <class C, class V>
Valor LeerMiembro(const C& c, const V& miembro) {
  return std::visit([&](auto p) -> Valor { return c.*p; }, miembro);
}

template <class C, class V>
void Escribir(C& c, const V& miembro, Valor v) {
  std::visit(
      [&](auto p) {
        using Tipo = std::remove_reference_t<decltype(c.*p)>;
        // std::get throws std::bad_variant_access when the value's type differs from the member's;
        // nothing is converted silently here.
        c.*p = std::get<Tipo>(std::move(v));
      },
      miembro);
}

// Sources are nested variants: this visit picks the engine, the working totals, the arguments or a
// fixed value, and LeerMiembro then resolves the member's type.
Valor LeerMotor(const DelMotor& x, const Lados& l) {
  return std::visit(Sobrecarga{[&](const Miembro<clsTotales>& p) { return LeerMiembro(l.m, p); },
                               [&](const Miembro<TotalesDeTrabajo>& p) { return LeerMiembro(l.w, p); },
                               [&](const Miembro<ArgumentosTotalizar>& p) { return LeerMiembro(l.a, p); },
                               [&](bool* ArgumentosTotalizar::*p) -> Valor {
                                 const bool* bandera = l.a.*p;
                                 // A null flag pointer reads as false.
                                 return bandera && *bandera;
                               },
                               [](Fijo v) -> Valor { return v.valor; }},
                    x);
}

// The dialog's side; a text box of a CeroSiVacio row shows "0" when it was empty.
Valor LeerDialogo(const DelDialogo& x, F& f, Redondeo r) {
  return std::visit(
      [&](auto p) -> Valor {
        using P = decltype(p);
        if constexpr (std::is_same_v<P, ControlAlUsar<ui::TextBox> F::*>) {
          // Dereferencing the control loads the dialog if it is not loaded yet.
          ui::TextBox& caja = *(f.*p);
          if (r == Redondeo::CeroSiVacio && caja.Text().empty()) caja.Text("0");
          return caja.Text();
        } else if constexpr (std::is_same_v<P, ControlAlUsar<ui::CheckBox> F::*>) {
          // The check box crosses as text, the form that the Booleano conversion expects.
          return std::to_string((f.*p)->Value());
        } else {
          return f.*p;
        }
      },
      x);
}

// Each case takes for granted the type it reads, and std::get throws on another. Configurado alone
// accepts two, text or money.
Valor Convertir(Valor v, Redondeo r, int d) {
  switch (r) {
    case Redondeo::Ninguno: return v;
    case Redondeo::D: return RedondeoFmt(std::get<Money>(v), d);
    case Redondeo::Configurado:
      if (const auto* texto = std::get_if<std::string>(&v)) return RedondeoTexto(*texto, kConfigurados);
      return RedondeoFmt(std::get<Money>(v), kConfigurados);
    // Rounds twice on purpose of the row: with 2 configured and d = 4, 10.1264 becomes 10.13 and
    // stays 10.13, where D alone would keep 10.1264.
    case Redondeo::ConfiguradoYD: return RedondeoFmt(RedondeoFmt(std::get<Money>(v), kConfigurados), d);
    case Redondeo::PorcentajeD: return PorcentajeFmt(std::get<double>(v), d);
    case Redondeo::TasaTexto: return FmtMoneda(Variant(std::get<float>(v)).ToText(), kConfigurados, false);
    case Redondeo::NoNegativo: {
      const Money x = std::get<Money>(v);
      // A negative amount becomes zero: -5 crosses as 0.
      return x > Money() ? x : Money();
    }
    case Redondeo::Booleano: return ValorBooleano(std::get<std::string>(v), true);
    case Redondeo::CeroSiVacio: return RedondeoTexto(std::get<std::string>(v), kConfigurados);
  }
  return v;
}

}  // namespace

void Entregar(const FilaEntrega& fila, Lados& l, int d) {
  Valor v = Convertir(LeerMotor(fila.motor, l), fila.redondeo, d);
  // The engine's second member gets the converted value, equal to what the dialog receives. It is
  // copied before v is moved away, and such a row must yield money.
  if (fila.tambien) l.m.*fila.tambien = std::get<Money>(v);
  Escribir(l.f, fila.dialogo, std::move(v));
}

void Devolver(const FilaDevolucion& fila, Lados& l, int d) {
  // The rounding is used twice: LeerDialogo needs it to fill an empty box, and Convertir to
  // produce the engine's type.
  Escribir(l.m, fila.motor, Convertir(LeerDialogo(fila.dialogo, l.f, fila.redondeo), fila.redondeo, d));
}

}  // namespace kes::intercambio
