/*
 * Splits scanned in-store codes into an article code, a sign and an amount, weight or quantity.
 * DecodificaCodigoBarra returns at once when EsCandidato rejects the text; otherwise it removes a
 * minus, settles the start position p and asks FormaConfigurada for the layout. That row of
 * kFormas decides which characters Medio cuts out and how the sign reaches Cantidad and Importe.
 * The layout name and the number of decimals are global settings, read again whenever they are
 * needed.
 */
#include "records/codigo_barra.h"

#include <array>
#include <string_view>

#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "startup/estado.h"

namespace kes {
namespace {

enum class Valor { Ninguno, Importe, Peso, Cantidad };
// What a layout does with Cantidad: the sign, the value read times the sign, or nothing.
enum class ReglaCantidad { Signo, ValorPorSigno, Igual };
// What it does with Importe: the amount times the sign, the amount as read, or nothing.
enum class ReglaImporte { PorSigno, SinSigno, Igual };

// One layout. Positions are offsets from the start position p of the data part.
struct Forma {
  std::string_view nombre;
  int codigoDesde, codigoLargo;
  Valor valor;
  int valorDesde, valorLargo;
  int valorDesde13;  // offset of the value in a 13-character code when it differs; else -1
  ReglaCantidad cantidad;
  ReglaImporte importe;
  bool solo12o13;  // the code is read only at 12 or 13 characters
};

using C = ReglaCantidad;
using I = ReglaImporte;
// The name is compared as a whole and not parsed: the offsets do the cutting, so a new layout
// needs both. "0CCCCCTTTTT" and "CCCCCTTTTT" cut the same characters and differ in the sign of the
// amount and in the length check.
constexpr std::array<Forma, 16> kFormas{{
    {"2CCCCCTTTTTT0", 0, 5, Valor::Importe, 5, 6, -1, C::Signo, I::PorSigno, true},
    {"0CCCCCTTTTT", 1, 5, Valor::Importe, 6, 5, -1, C::Signo, I::PorSigno, true},
    {"CCCCCTTTTTT", 0, 5, Valor::Importe, 5, 6, 6, C::Signo, I::PorSigno, true},
    {"CCCC0TTTTTT", 0, 4, Valor::Ninguno, 0, 0, -1, C::Signo, I::Igual, false},
    {"CCCCCCTTTTT", 0, 6, Valor::Importe, 6, 5, -1, C::Signo, I::SinSigno, false},
    {"CCCCC0PPPPP", 0, 4, Valor::Ninguno, 0, 0, -1, C::Igual, I::Igual, false},
    {"CCCCC0QQQQQ", 0, 5, Valor::Ninguno, 0, 0, -1, C::Igual, I::Igual, false},
    {"CCCCCCPPPPP", 0, 6, Valor::Peso, 6, 5, -1, C::ValorPorSigno, I::Igual, false},
    {"CCCCCTTTTT", 1, 5, Valor::Importe, 6, 5, -1, C::Signo, I::SinSigno, false},
    {"CCCCTTTTT", 2, 4, Valor::Importe, 6, 5, -1, C::Signo, I::SinSigno, false},
    {"CCCCCCQQQQQ", 0, 6, Valor::Cantidad, 6, 5, -1, C::ValorPorSigno, I::Igual, false},
    {"00CCCCPPPPP", 2, 4, Valor::Peso, 6, 5, -1, C::ValorPorSigno, I::Igual, false},
    {"00CCCCQQQQQ", 2, 4, Valor::Cantidad, 6, 5, -1, C::ValorPorSigno, I::Igual, false},
    {"0CCCCCPPPPP", 1, 5, Valor::Peso, 6, 5, -1, C::ValorPorSigno, I::Igual, false},
    {"0CCCCCQQQQQ", 1, 5, Valor::Cantidad, 6, 5, -1, C::ValorPorSigno, I::Igual, false},
    {"CCCCCPPPPPP", 1, 5, Valor::Peso, 6, 5, -1, C::ValorPorSigno, I::Igual, false},
}};

const Forma* FormaConfigurada() {
  for (const Forma& f : kFormas)
    if (EsMascaraCodigoBarra(std::string(f.nombre))) return &f;
  return nullptr;
}

// `largo` characters from character `desde` (1-based); shorter or empty past the end.
std::string Medio(const std::string& texto, int desde, int largo) {
  // The byte size of the first desde - 1 characters is the offset of the cut, so a character of
  // several bytes before it is not split.
  const UtilesComunes& u = gUtilesComunes();
  size_t inicio = u.CortaTexto(texto, desde - 1).size();
  return u.CortaTexto(std::string_view(texto).substr(inicio), largo);
}

bool Empieza(std::string_view texto, std::string_view prefijo) { return texto.substr(0, prefijo.size()) == prefijo; }

// A code that may carry a sign or a layout.
bool EsCandidato(const std::string& codigo) {
  // The "2" and "-2" forms are measured with their blanks, the "0" and "-0" forms without them. A
  // text of 12 characters after trimming passes whatever it contains, so it may still hold
  // letters.
  size_t largo = LargoTexto(codigo);
  std::string t = Trim(codigo);
  size_t largoT = LargoTexto(t);
  bool numerico = IsNumeric(Variant(codigo));
  return (largo == 13 && Empieza(codigo, "2") && numerico) || (largo == 14 && Empieza(codigo, "-2") && numerico) ||
         (largoT == 13 && Empieza(t, "-0") && numerico) || (largoT == 13 && Empieza(t, "0") && numerico) ||
         largoT == 12;
}

}  // namespace

bool EsMascaraCodigoBarra(const std::string& forma) { return IgualSinCaso(Trim(gMascaraCodigoBarra), forma); }

long DivisorCodigoBarra() {
  std::string t = Trim(gDecimalesCodigoBarra);
  size_t n = 0;
  while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  std::string_view digitos = std::string_view(t).substr(0, n);
  while (digitos.size() > 1 && digitos.front() == '0') digitos.remove_prefix(1);
  // One digit must remain once leading zeros are gone: "03" gives 1000, "12" gives 1, and so does
  // an empty setting. The size is tested first because digitos[0] needs a character.
  if (digitos.size() != 1 || digitos[0] > '4') return 1;  // no number, or outside 0 to 4
  long d = 1;
  for (char c = '0'; c < digitos[0]; ++c) d *= 10;
  return d;
}

int DecodificaCodigoBarra(std::string& Codigo, double& Cantidad, Money& Importe) {
  int s = 1;
  if (!EsCandidato(Codigo)) return s;
  int p = 2;
  std::string t = Trim(Codigo);
  if (LargoTexto(t) == 13 && Empieza(t, "-")) {
    Codigo = t.substr(1);
    p = 1;
    s = -1;
  }
  t = Trim(Codigo);
  if (LargoTexto(t) == 13 && Empieza(t, "0")) {
    p = 2;
    s = 1;
  }
  t = Trim(Codigo);
  if (LargoTexto(t) == 14 && Empieza(t, "-")) {
    Codigo = t.substr(1);
    p = 2;
    s = -1;
  }
  if (LargoTexto(Codigo) == 12) p = 1;
  if (Trim(gMascaraCodigoBarra).empty()) return s;
  const Forma* f = FormaConfigurada();
  if (!f) return s;

  const Money signo = Money::FromLong(s);
  size_t largo = LargoTexto(Codigo);
  // A candidate has 12 or 13 characters once its minus is gone, so another length comes from
  // surrounding blanks. Codigo then stays whole.
  if (f->solo12o13 && largo != 12 && largo != 13) {
    Cantidad = s;
    Importe = Importe * signo;
    return s;
  }
  // Everything is read before anything is replaced.
  std::string articulo = Medio(Codigo, p + f->codigoDesde, f->codigoLargo);
  Money leido;
  if (f->valor != Valor::Ninguno) {
    int desde = largo == 13 && f->valorDesde13 >= 0 ? f->valorDesde13 : f->valorDesde;
    // The end is counted from valorDesde even when the start moves. For "CCCCCTTTTTT", 12
    // characters give positions 6 to 11, and 13 give 8 to 12, one digit fewer.
    int hasta = f->valorDesde + f->valorLargo - 1;
    leido = gUtilesComunes().TextoAMoneda(Medio(Codigo, p + desde, hasta - desde + 1));
  }
  double valor = 0;
  switch (f->valor) {
    case Valor::Importe: Importe = leido / Money::FromLong(DivisorCodigoBarra()); break;
    // Weights have three fixed decimals and ignore the configured divisor. With "CCCCCCPPPPP",
    // 2001234015006 gives article 001234 and 01500, which is 1.5; the last digit is not read.
    case Valor::Peso: valor = leido.ToDouble() / 1000; break;
    case Valor::Cantidad: valor = leido.ToDouble() / static_cast<double>(DivisorCodigoBarra()); break;
    case Valor::Ninguno: break;
  }
  Codigo = articulo;
  switch (f->cantidad) {
    case C::Signo: Cantidad = s; break;
    case C::ValorPorSigno: Cantidad = valor * s; break;
    case C::Igual: break;
  }
  if (f->importe == I::PorSigno) Importe = Importe * signo;
  return s;
}

}  // namespace kes
