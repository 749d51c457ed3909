#include "common/variant.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/error.h"
#include "common/regional.h"

namespace kes {
namespace {

[[noreturn]] void NoCoincide() { throw Error(err::TypeMismatch, "No coinciden los tipos"); }
[[noreturn]] void UsoNulo() { throw Error(err::InvalidUseOfNull, "Uso no válido de Null"); }
[[noreturn]] void Desborde() { throw Error(err::Overflow, "Desbordamiento"); }

std::string Minusculas(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string_view Recortar(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Regional number text -> double; nullopt when not a number.
std::optional<double> LeerNumeroRegional(std::string_view t) {
  t = Recortar(t);
  if (t.empty()) return std::nullopt;
  const auto& r = ConfigRegional();
  std::string limpio;
  bool decimal = false;
  for (char c : t) {
    if (c == r.decimal && !decimal) {
      limpio += '.';
      decimal = true;
    } else if (c == r.miles && !decimal) {
      continue;
    } else if (c == '$' ) {
      continue;
    } else {
      limpio += c;
    }
  }
  if (!limpio.empty() && limpio[0] == '+') limpio.erase(0, 1);
  if (limpio.empty()) return std::nullopt;
  double d = 0;
  auto res = std::from_chars(limpio.data(), limpio.data() + limpio.size(), d);
  if (res.ec != std::errc() || res.ptr != limpio.data() + limpio.size()) return std::nullopt;
  return d;
}

int64_t RedondearPar(double d) {
  double r = std::nearbyint(d);  // default rounding mode is to nearest even
  return static_cast<int64_t>(r);
}

}  // namespace

Variant::Variant(long i) {
  if (i > std::numeric_limits<int32_t>::max() || i < std::numeric_limits<int32_t>::min()) Desborde();
  v_ = static_cast<int32_t>(i);
}
Variant::Variant(long long i) {
  if (i > std::numeric_limits<int32_t>::max() || i < std::numeric_limits<int32_t>::min()) Desborde();
  v_ = static_cast<int32_t>(i);
}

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

std::string NumeroConPunto(double d) {
  if (d == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, res.ptr - buf);
  // VB shows up to 15 significant digits; to_chars gives the shortest round trip.
  if (s.find('e') == std::string::npos && s.size() > 16) {
    std::snprintf(buf, sizeof buf, "%.15g", d);
    s = buf;
  }
  return s;
}

std::string NumeroATexto(double d) {
  std::string s = NumeroConPunto(d);
  char dec = ConfigRegional().decimal;
  for (auto& c : s)
    if (c == '.') c = dec;
  return s;
}

double TextoANumero(std::string_view t) {
  auto d = LeerNumeroRegional(t);
  if (!d) NoCoincide();
  return *d;
}

std::string Variant::ToText() const {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(Nulo) const { UsoNulo(); }
    std::string operator()(bool b) const { return b ? "Verdadero" : "Falso"; }
    std::string operator()(int16_t i) const { return std::to_string(i); }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
      return NumeroATexto(std::strtod(buf, nullptr));
    }
    std::string operator()(double d) const { return NumeroATexto(d); }
    std::string operator()(Money m) const { return m.ToString(ConfigRegional().decimal); }
    std::string operator()(Fecha f) const {
      auto p = f.Partes();
      if (f.Serial() > -1 && f.Serial() < 1 && f.Serial() != 0) return f.Formato("hh:nn:ss");
      return (p.hora || p.minuto || p.segundo) ? f.Formato("dd/mm/yyyy hh:nn:ss") : f.Formato("dd/mm/yyyy");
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
  double d = ToDouble();
  if (!(d < 2147483647.5 && d > -2147483648.5)) Desborde();
  return static_cast<int32_t>(RedondearPar(d));
}

int16_t Variant::ToInteger() const {
  int32_t l = ToLong();
  if (l > 32767 || l < -32768) Desborde();
  return static_cast<int16_t>(l);
}

Money Variant::ToMoney() const {
  if (auto* m = std::get_if<Money>(&v_)) return *m;
  if (auto* s = std::get_if<std::string>(&v_)) {
    auto m = Money::Parse(Recortar(*s), ConfigRegional().decimal);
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
  return Fecha::DesdeSerial(ToDouble());
}

bool Variant::ToBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* s = std::get_if<std::string>(&v_)) {
    std::string t = Minusculas(Recortar(*s));
    if (t == "true" || t == "verdadero") return true;
    if (t == "false" || t == "falso") return false;
    auto d = LeerNumeroRegional(t);
    if (!d) NoCoincide();
    return *d != 0;
  }
  return ToDouble() != 0;
}

bool Variant::operator==(const Variant& o) const {
  if (IsNull() || o.IsNull()) return false;
  if (EsTexto() && o.EsTexto()) return str() == o.str();
  if (EsTexto() && o.IsEmpty()) return str().empty();
  if (IsEmpty() && o.EsTexto()) return o.str().empty();
  if (EsTexto() || o.EsTexto()) {
    const Variant& t = EsTexto() ? *this : o;
    const Variant& n = EsTexto() ? o : *this;
    auto d = LeerNumeroRegional(t.str());
    if (!d) return false;
    return *d == n.ToDouble();
  }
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
    if (c == ' ' || c == '\t') continue;
    if (std::isdigit(static_cast<unsigned char>(c))) s += c;
    else if (c == '.' && !punto && !exp) { s += c; punto = true; }
    else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exp && !s.empty()) {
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
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

bool IsNumeric(const Variant& v) {
  if (v.IsEmpty()) return true;
  if (v.IsNull()) return false;
  if (v.EsTexto()) return LeerNumeroRegional(v.str()).has_value();
  return v.Tipo() != VarTipo::Date;
}

bool IsDate(const Variant& v) {
  if (v.Tipo() == VarTipo::Date) return true;
  if (v.EsTexto()) return Fecha::Parse(v.str()).has_value();
  return false;
}

}  // namespace kes
