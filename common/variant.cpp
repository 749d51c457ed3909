/*
 * Holds the conversions and comparison of a value that can carry any of VB's basic types, and
 * raises VB's error numbers when a value does not fit. Number text is first normalized from the
 * regional format and then read by LeerPlano; Val and DobleDePlano reach LeerPlano without the
 * regional step, and text converted to money is parsed by Money instead. LeerPlano tells bad text
 * from overflow, so callers can choose between raising 13, raising 6 or giving a default. Regional
 * separators are fetched from ConfigRegional during the call, so a change there affects later
 * conversions of the same text.
 */
#include "common/variant.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/error.h"
#include "common/regional.h"
#include "common/texto.h"

namespace kes {
namespace {

// These three helpers do not return, which is why value-returning functions below can end in a
// call to one of them without a return statement.
[[noreturn]] void NoCoincide() { throw Error(err::TypeMismatch, "No coinciden los tipos"); }
[[noreturn]] void UsoNulo() { throw Error(err::InvalidUseOfNull, "Uso no válido de Null"); }
[[noreturn]] void Desborde() { throw Error(err::Overflow, "Desbordamiento"); }

enum class Lectura { Numero, NoNumero, Desborde };

// A plain number text ("." decimal point) that from_chars found out of range: true when it is
// too large (VB's overflow), false when it is too small (VB reads it as 0).
bool DemasiadoGrande(std::string_view t) {
  // Compares powers of ten only, since from_chars reports both extremes with the same error.
  // "1e400" has magnitude 1 and exponent 400, so 401 > 0 means too large; "0.001e-400" has -2 and
  // -400, so -402 means too small.
  size_t e = t.find_first_of("eE");
  std::string_view mant = t.substr(0, e);
  long exp = 0;
  if (e != std::string_view::npos) {
    size_t i = e + 1;
    bool neg = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    // The loop stops once the exponent reaches 100000, so a very long run of digits cannot
    // overflow the long; the sign of the sum is settled well before that.
    for (; i < t.size() && exp < 100000; ++i) exp = exp * 10 + (t[i] - '0');
    if (neg) exp = -exp;
  }
  // Decimal magnitude of the mantissa: digits before the point, less the zeros after it.
  size_t punto = mant.find('.');
  std::string_view ent = mant.substr(0, punto);
  long mag = 0;
  size_t nz = ent.find_first_not_of("+-0");
  if (nz != std::string_view::npos) {
    mag = static_cast<long>(ent.size() - nz);
  } else if (punto != std::string_view::npos) {
    std::string_view frac = mant.substr(punto + 1);
    size_t f = frac.find_first_not_of('0');
    mag = f == std::string_view::npos ? -100000 : -static_cast<long>(f);
  }
  return mag + exp > 0;
}

// Plain number text -> double with from_chars' own checks.
Lectura LeerPlano(const std::string& limpio, double& d) {
  auto res = std::from_chars(limpio.data(), limpio.data() + limpio.size(), d);
  // This test comes before the range test: "1e999x" is bad text, not an overflow, because
  // from_chars stops at the "x".
  if (res.ptr != limpio.data() + limpio.size()) return Lectura::NoNumero;
  if (res.ec == std::errc::result_out_of_range) {
    if (DemasiadoGrande(limpio)) return Lectura::Desborde;
    d = 0;
    return Lectura::Numero;
  }
  // Empty text gets this far, as its end is also its start, and is turned down here by from_chars'
  // invalid-argument code.
  return res.ec == std::errc() ? Lectura::Numero : Lectura::NoNumero;
}

// Regional number text -> double: sign, digits, grouping before the decimal separator, an
// exponent, and the currency sign with the blanks after it. Nothing else ("inf", "nan").
Lectura LeerNumeroRegional(std::string_view texto, double& d) {
  // With "," as decimal and "." as grouping separator, "$ 1.234,50" becomes "1234.50". Grouping
  // marks are dropped without checking their positions, but only before the decimal separator; a
  // second decimal separator makes the text no number.
  const std::string t = RecortarBlancos(texto);
  const auto& r = ConfigRegional();
  std::string limpio;
  bool decimal = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == r.decimal && !decimal) {
      limpio += '.';
      decimal = true;
    } else if (c == r.miles && !decimal) {
      continue;
    } else if (c == '$') {
      while (i + 1 < t.size() && t[i + 1] == ' ') ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == 'e' || c == 'E') {
      limpio += c;
    } else {
      return Lectura::NoNumero;
    }
  }
  // from_chars does not accept a leading plus sign, though the regional format does.
  if (!limpio.empty() && limpio[0] == '+') limpio.erase(0, 1);
  if (limpio.empty()) return Lectura::NoNumero;
  return LeerPlano(limpio, d);
}

std::optional<double> LeerNumeroRegional(std::string_view t) {
  double d = 0;
  // Overflow and bad text both come out as an empty result here. Callers that must raise error 6
  // for overflow use the overload that returns Lectura.
  if (LeerNumeroRegional(t, d) != Lectura::Numero) return std::nullopt;
  return d;
}

// The currency sign and the blanks after it, removed (as CCur reads "$ 12,50").
std::string SinSimbolo(std::string_view t) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '$') {
      r += t[i];
      continue;
    }
    while (i + 1 < t.size() && t[i + 1] == ' ') ++i;
  }
  return r;
}

// printf's %G with the given significant digits, as VB turns numbers into text
// ("1E+15", "1E-05", "0,0001", "100000000000000"); negative zero is "0".
std::string FormatoG(double d, int digitos) {
  if (d == 0) return "0";
  char buf[64];
  // Whole numbers of up to 15 digits print as they are (the usual amounts and quantities).
  if (digitos >= 15 && std::fabs(d) < 1e15 && d == std::trunc(d))
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d)).ptr);
  // Otherwise as printf's %.*G, without its cost.
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, digitos);
  // to_chars writes the exponent in lower case; "1e+15" has to become "1E+15" to match VB.
  for (char* c = buf; c != r.ptr; ++c)
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  return std::string(buf, r.ptr);
}

std::string ConDecimalRegional(std::string s) {
  char dec = ConfigRegional().decimal;
  for (auto& c : s)
    if (c == '.') c = dec;
  return s;
}

// VB's Date range: 01/01/100 to 31/12/9999 23:59:59.
bool SerialValido(double s) { return s > -657435.0 && s < 2958466.0; }

}  // namespace

Variant::Variant(long i) {
  if (i > std::numeric_limits<int32_t>::max() || i < std::numeric_limits<int32_t>::min()) Desborde();
  v_ = static_cast<int32_t>(i);
}
Variant::Variant(long long i) {
  if (i > std::numeric_limits<int32_t>::max() || i < std::numeric_limits<int32_t>::min()) Desborde();
  v_ = static_cast<int32_t>(i);
}

// The indexes follow the order of the alternatives in Contenido and are not the VarType codes:
// Boolean has index 2 but code 11. A new or moved alternative also affects IsEmpty, IsNull and
// EsNumerico, which test indexes directly.
VarTipo Variant::Tipo() const {
  switch (v_.index()) {
    case 0: return VarTipo::Empty;
    case 1: return VarTipo::Null;
    case 2: return VarTipo::Boolean;
    case 3: return VarTipo::Integer;
    case 4: return VarTipo::Long;
    case 5: return VarTipo::Single;
    case 6: return VarTipo::Double;
    case 7: return VarTipo::Currency;
    case 8: return VarTipo::Date;
    default: return VarTipo::String;
  }
}

bool Variant::EsNumerico() const { return v_.index() >= 2 && v_.index() <= 7; }

std::string NumeroConPunto(double d) { return FormatoG(d, 15); }

std::string NumeroATexto(double d) { return ConDecimalRegional(FormatoG(d, 15)); }

// Empty or blank text raises error 13 here, unlike Val, which reads it as 0.
double TextoANumero(std::string_view t) {
  double d = 0;
  switch (LeerNumeroRegional(t, d)) {
    case Lectura::Numero: return d;
    case Lectura::Desborde: Desborde();
    default: NoCoincide();
  }
}

std::string Variant::ToText() const {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(Nulo) const { UsoNulo(); }
    std::string operator()(bool b) const { return b ? "Verdadero" : "Falso"; }
    std::string operator()(int16_t i) const { return std::to_string(i); }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    // Seven digits hide the noise of widening a float: 0.1f becomes 0.100000001490116 as a double
    // with 15 digits, but prints as 0.1 here.
    std::string operator()(float f) const { return ConDecimalRegional(FormatoG(f, 7)); }
    std::string operator()(double d) const { return NumeroATexto(d); }
    std::string operator()(Money m) const { return m.ToString(ConfigRegional().decimal); }
    std::string operator()(Fecha f) const {
      // A time on the base day shows only the time; the base day itself shows the date.
      auto p = f.Partes();
      bool hora = p.hora || p.minuto || p.segundo;
      if (hora && p.anio == 1899 && p.mes == 12 && p.dia == 30) return f.Formato("hh:nn:ss");
      return hora ? f.Formato("dd/mm/yyyy hh:nn:ss") : f.Formato("dd/mm/yyyy");
    }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(V{}, v_);
}

std::string Variant::Texto() const { return IsNull() ? std::string() : ToText(); }

double Variant::ToDouble() const {
  struct V {
    double operator()(std::monostate) const { return 0; }
    double operator()(Nulo) const { UsoNulo(); }
    // True is -1 as in VB, so it also converts to -1 in ToLong and compares equal to the number
    // -1, not to 1.
    double operator()(bool b) const { return b ? -1 : 0; }
    double operator()(int16_t i) const { return i; }
    double operator()(int32_t i) const { return i; }
    double operator()(float f) const { return f; }
    double operator()(double d) const { return d; }
    double operator()(Money m) const { return m.ToDouble(); }
    double operator()(Fecha f) const { return f.Serial(); }
    double operator()(const std::string& s) const { return TextoANumero(s); }
  };
  return std::visit(V{}, v_);
}

int32_t Variant::ToLong() const {
  if (auto* i = std::get_if<int32_t>(&v_)) return *i;
  if (auto* i = std::get_if<int16_t>(&v_)) return *i;
  double r = std::nearbyint(ToDouble());  // default rounding mode: half to even
  // The range is tested after rounding: 2147483647.4 rounds down and fits, 2147483647.5 rounds to
  // 2147483648 and raises error 6. The negated form also catches NaN, for which both comparisons
  // are false.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Desborde();
  return static_cast<int32_t>(r);
}

int16_t Variant::ToInteger() const {
  int32_t l = ToLong();
  if (l > 32767 || l < -32768) Desborde();
  return static_cast<int16_t>(l);
}

Money Variant::ToMoney() const {
  if (auto* m = std::get_if<Money>(&v_)) return *m;
  if (auto* s = std::get_if<std::string>(&v_)) {
    // Text goes straight to Money's parser, without a detour through double that could disturb the
    // decimals. The currency sign is removed before trimming, so blanks left beside it at either
    // end go as well.
    auto m = Money::Parse(RecortarBlancos(SinSimbolo(*s)), ConfigRegional().decimal);
    if (!m) NoCoincide();
    return *m;
  }
  if (auto* i = std::get_if<int32_t>(&v_)) return Money::FromLong(*i);
  return Money::FromDouble(ToDouble());
}

Fecha Variant::ToDate() const {
  if (auto* f = std::get_if<Fecha>(&v_)) return *f;
  if (IsNull()) UsoNulo();
  if (auto* s = std::get_if<std::string>(&v_)) {
    auto f = Fecha::Parse(*s);
    if (!f) NoCoincide();
    return *f;
  }
  // Empty converts to serial 0 and so gives the base day, 30/12/1899, instead of an error.
  double d = ToDouble();
  if (!SerialValido(d)) Desborde();
  return Fecha::DesdeSerial(d);
}

bool Variant::ToBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* s = std::get_if<std::string>(&v_)) {
    std::string t = TextoMinusculas(RecortarBlancos(*s));
    if (t == "true" || t == "verdadero") return true;
    if (t == "false" || t == "falso") return false;
    // Text other than the four words must be a number: "0" gives false, "-3" true. Blank text
    // raises error 13, and so does a number too large for a double, because this overload reports
    // no overflow.
    auto d = LeerNumeroRegional(t);
    if (!d) NoCoincide();
    return *d != 0;
  }
  return ToDouble() != 0;
}

bool Variant::operator==(const Variant& o) const {
  // Null differs even from another Null, so IsNull is the way to test for it. Equality is not
  // transitive either: Empty equals both "" and 0, yet "" does not equal 0, because blank text is
  // no number.
  if (IsNull() || o.IsNull()) return false;
  if (EsTexto() && o.EsTexto()) return str() == o.str();
  if (EsTexto() && o.IsEmpty()) return str().empty();
  if (IsEmpty() && o.EsTexto()) return o.str().empty();
  if (EsTexto() || o.EsTexto()) {
    const Variant& t = EsTexto() ? *this : o;
    const Variant& n = EsTexto() ? o : *this;
    // Text against a non-text value is compared by number: "1,0" equals 1 where the decimal
    // separator is ",", while the texts "1,0" and "1" differ. Text that is no number makes the
    // result false without raising an error.
    auto d = LeerNumeroRegional(t.str());
    if (!d) return false;
    return *d == n.ToDouble();
  }
  // Two amounts are compared as Money, so no rounding through double can blur the result.
  if (std::holds_alternative<Money>(v_) && std::holds_alternative<Money>(o.v_)) return std::get<Money>(v_) == std::get<Money>(o.v_);
  return ToDouble() == o.ToDouble();
}

double Val(std::string_view t) {
  std::string s;
  size_t i = 0;
  auto saltar = [&] { while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i; };
  saltar();
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') s += '-';
    ++i;
  }
  bool punto = false, exp = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == ' ' || c == '\t' || c == '\n') continue;  // Val skips blanks, tabs and line feeds
    if (std::isdigit(static_cast<unsigned char>(c))) s += c;
    else if (c == '.' && !punto && !exp) { s += c; punto = true; }
    else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exp && !s.empty()) {
      // An exponent letter counts only when a digit follows, directly or after one sign: "12e"
      // reads 12 and "1d3" reads 1000. The "d" is stored as "e", the form from_chars knows.
      size_t j = i + 1;
      if (j < t.size() && (t[j] == '-' || t[j] == '+')) ++j;
      if (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
        s += 'e';
        exp = true;
        if (t[i + 1] == '-' || t[i + 1] == '+') s += t[++i];
      } else break;
    } else break;
  }
  double d = 0;
  Lectura l = LeerPlano(s, d);
  // Bad text such as a lone "-" gives 0, but a number too large for a double is still an error.
  if (l == Lectura::Desborde) Desborde();
  return l == Lectura::Numero ? d : 0;
}

std::optional<double> DobleDePlano(const std::string& texto) {
  double d = 0;
  Lectura l = LeerPlano(texto, d);
  if (l == Lectura::Desborde) Desborde();
  if (l == Lectura::NoNumero) return std::nullopt;
  return d;
}

bool IsNumeric(const Variant& v) {
  if (v.IsEmpty()) return true;
  if (v.IsNull()) return false;
  // Text too large for a double counts as not numeric instead of raising error 6.
  if (v.EsTexto()) return LeerNumeroRegional(v.str()).has_value();
  return v.Tipo() != VarTipo::Date;
}

// A number is not a date here, even though ToDate would convert it as a serial.
bool IsDate(const Variant& v) {
  if (v.Tipo() == VarTipo::Date) return true;
  if (v.EsTexto()) return Fecha::Parse(v.str()).has_value();
  return false;
}

}  // namespace kes
