/*
 * Does decimal arithmetic on a 64-bit count of ten-thousandths, so 12.5 is held as 125000.
 * Products, scaled dividends and parsed digits are built in 128 bits, rounded once and only then
 * narrowed with a range check. Text goes through Parse into MoneyDesdeDecimal, and a double that
 * is too large or too near a half takes the same path as text. Operations with a double factor or
 * divisor go out to double and come back through FromDouble.
 */
#include "common/money.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/error.h"

namespace kes {
namespace {

[[noreturn]] void Desborde() { throw Error(err::Overflow, "Desbordamiento"); }

// Rounds n / d (d > 0) half to even, with 128-bit arithmetic.
int64_t DividirPar(__int128 n, __int128 d) {
  // Works on the magnitude so that ties behave alike for both signs: 25/10 gives 2, 35/10 gives 4
  // and -25/10 gives -2.
  bool neg = n < 0;
  if (neg) n = -n;
  __int128 q = n / d, r = n % d;
  if (2 * r > d || (2 * r == d && (q & 1))) ++q;
  if (neg) q = -q;
  if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min()) Desborde();
  return static_cast<int64_t>(q);
}

}  // namespace

std::optional<Money> MoneyDesdeDecimal(bool negativo, std::string_view enteros, std::string_view decimales,
                                       int exponente) {
  // digits = enteros + decimales, value = digits * 10^(exponente - decimales.size())
  std::string digitos(enteros);
  digitos += decimales;
  // "12.5" gives 0 - 1 + 4 = 3, so 125 becomes 125000. "0.00015" gives -1, so one digit must be
  // cut.
  int escala = exponente - static_cast<int>(decimales.size()) + 4;  // power of ten applied to digits for raw
  size_t p = digitos.find_first_not_of('0');
  // Zero returns before the range checks, so it is accepted with any exponent.
  if (p == std::string::npos) return Money();
  digitos.erase(0, p);
  __int128 limite = static_cast<__int128>(std::numeric_limits<int64_t>::max()) * 10;
  __int128 v = 0;
  if (escala >= 0) {
    // At most 21 digits in total keeps v far inside 128 bits; the exact 64-bit check comes at the
    // end.
    if (digitos.size() + escala > 21) Desborde();
    for (char c : digitos) v = v * 10 + (c - '0');
    for (int i = 0; i < escala; ++i) v *= 10;
    if (v > limite) Desborde();
  } else {
    // Splits the digits into those kept and those cut. For "0.00015" the digits 15 split into 1
    // and 5, an exact half, and the odd 1 goes up to 2, giving 0.0002.
    int cortar = -escala;
    std::string_view d(digitos);
    std::string_view cabeza = d.size() > static_cast<size_t>(cortar) ? d.substr(0, d.size() - cortar) : std::string_view();
    std::string_view cola = d.size() > static_cast<size_t>(cortar) ? d.substr(d.size() - cortar) : d;
    if (cabeza.size() > 20) Desborde();
    for (char c : cabeza) v = v * 10 + (c - '0');
    // Compare the tail with one half.
    std::string colacompleta(cortar - cola.size(), '0');
    // When fewer digits exist than are cut, leading zeros restore their place: with three to cut,
    // 7 becomes 007 and counts as below half.
    colacompleta += cola;
    int cmp;
    if (colacompleta[0] > '5') cmp = 1;
    else if (colacompleta[0] < '5') cmp = -1;
    else cmp = colacompleta.find_first_not_of('0', 1) == std::string::npos ? 0 : 1;
    if (cmp > 0 || (cmp == 0 && (v & 1))) ++v;
  }
  if (negativo) v = -v;
  // Checked after the sign is applied because the negative range reaches one unit further.
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) Desborde();
  return Money::Raw(static_cast<int64_t>(v));
}

Money Money::FromLong(int64_t v) {
  __int128 r = static_cast<__int128>(v) * kEscala;
  if (r > std::numeric_limits<int64_t>::max() || r < std::numeric_limits<int64_t>::min()) Desborde();
  return Raw(static_cast<int64_t>(r));
}

Money Money::FromDouble(double d) {
  if (!std::isfinite(d)) Desborde();
  // The amount is d's shortest decimal form rounded half to even at the fourth decimal. Below
  // 10^12 ten-thousandths, d * 10^4 lies within 2e-4 of that form's value, so away from a
  // half it rounds to the same whole number; a near half goes the exact way.
  const double x = d * kEscala;
  if (std::fabs(x) < 1e12) {
    const double piso = std::floor(x);
    const double resto = x - piso;
    if (std::fabs(resto - 0.5) > 1e-3) return Raw(static_cast<int64_t>(resto > 0.5 ? piso + 1 : piso));
  }
  // Without a precision, to_chars writes the shortest text that reads back as d. Its exponent is
  // why Parse accepts one.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view s(buf, res.ptr - buf);
  auto m = Parse(s, '.');
  if (!m) Desborde();
  return *m;
}

// Returns empty for malformed text, but a well-formed number out of range throws the overflow
// error instead.
std::optional<Money> Money::Parse(std::string_view t, char decimal) {
  char grupo = decimal == '.' ? ',' : '.';
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  while (i < t.size() && t[i] == ' ') ++i;
  std::string ent, dec;
  bool punto = false, alguno = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      (punto ? dec : ent) += c;
      alguno = true;
    } else if (c == decimal && !punto) {
      punto = true;
    } else if (c == grupo && !punto) {
      // Group positions are not checked, so "1,234.5" and "12,34.5" read alike. After the decimal
      // separator a grouping character ends the number.
      continue;
    } else {
      break;
    }
  }
  if (!alguno) return std::nullopt;
  int exp = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    bool eneg = false;
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) eneg = t[j++] == '-';
    int e = 0;
    bool dig = false;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
      // Stops growing at 99999 at most, so a long exponent cannot overflow int; its remaining
      // digits are still consumed.
      if (e < 10000) e = e * 10 + (t[j] - '0');
      dig = true;
      ++j;
    }
    if (!dig) return std::nullopt;
    exp = eneg ? -e : e;
    i = j;
  }
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i != t.size()) return std::nullopt;
  return MoneyDesdeDecimal(neg, ent, dec, exp);
}

double Money::ToDouble() const {
  // Up to 2^53 the count is exact as a double and one division rounds once; above, the
  // count itself would be rounded first, so the decimal text is read instead.
  constexpr int64_t kExacto = int64_t{1} << 53;
  if (raw_ >= -kExacto && raw_ <= kExacto) return static_cast<double>(raw_) / kEscala;
  const std::string t = ToString('.');
  double d = 0;
  std::from_chars(t.data(), t.data() + t.size(), d);
  return d;
}

std::string Money::ToString(char decimal) const {
  // Widened before negation because the lowest 64-bit value has no positive counterpart in 64
  // bits.
  __int128 v = raw_;
  bool neg = v < 0;
  if (neg) v = -v;
  int64_t ent = static_cast<int64_t>(v / kEscala);
  int frac = static_cast<int>(v % kEscala);
  char b[32];
  char* p = b;
  if (neg) *p++ = '-';
  p = std::to_chars(p, b + sizeof b, ent).ptr;
  if (frac) {
    *p++ = decimal;
    // Writes digits until nothing is left, which keeps inner zeros and drops trailing ones: a frac
    // of 500 gives 0 and then 5, so 10500 prints as 1.05.
    for (int d = static_cast<int>(kEscala / 10); frac; d /= 10) {
      *p++ = static_cast<char>('0' + frac / d);
      frac %= d;
    }
  }
  return std::string(b, p);
}

Money Money::Redondear(int decimales) const {
  if (decimales >= 4) return *this;
  if (decimales < 0) decimales = 0;
  // d is the raw size of one unit at the wanted decimal. For two decimals it is 100, so 12350
  // becomes 123.5, rounds to 124 and returns as 12400, or 1.24.
  int64_t d = 1;
  for (int i = decimales; i < 4; ++i) d *= 10;
  __int128 r = static_cast<__int128>(DividirPar(raw_, d)) * d;
  if (r > std::numeric_limits<int64_t>::max() || r < std::numeric_limits<int64_t>::min()) Desborde();
  return Raw(static_cast<int64_t>(r));
}

Money Money::operator-() const {
  if (raw_ == std::numeric_limits<int64_t>::min()) Desborde();
  return Raw(-raw_);
}
Money Money::operator+(Money o) const {
  int64_t r;
  if (__builtin_add_overflow(raw_, o.raw_, &r)) Desborde();
  return Raw(r);
}
Money Money::operator-(Money o) const {
  int64_t r;
  if (__builtin_sub_overflow(raw_, o.raw_, &r)) Desborde();
  return Raw(r);
}
// The raw product carries the scale twice, so one division by kEscala restores it.
Money Money::operator*(Money o) const { return Raw(DividirPar(static_cast<__int128>(raw_) * o.raw_, kEscala)); }
Money Money::operator*(double f) const { return FromDouble(ToDouble() * f); }
Money Money::Proporcion(Money a, Money b) const {
  if (b.raw_ == 0) throw Error(err::DivisionByZero, "División por cero");
  // Multiplying first avoids rounding the ratio: 100 times 1 over 3 gives 33.3333, while rounding
  // 1/3 to 0.3333 first would give 33.33.
  __int128 n = static_cast<__int128>(raw_) * a.raw_, d = b.raw_;
  // DividirPar needs a positive divisor, so the sign moves to the dividend.
  if (d < 0) n = -n, d = -d;
  return Raw(DividirPar(n, d));
}

// The lowest value has no positive counterpart, so it throws the overflow error.
Money Abs(Money m) { return m < Money() ? -m : m; }

Money Money::operator/(Money o) const {
  if (o.raw_ == 0) throw Error(err::DivisionByZero, "División por cero");
  __int128 n = static_cast<__int128>(raw_) * kEscala, d = o.raw_;
  if (d < 0) n = -n, d = -d;  // the sign goes to the dividend before the range check
  return Raw(DividirPar(n, d));
}
Money Money::operator/(double f) const {
  if (f == 0) throw Error(err::DivisionByZero, "División por cero");
  return FromDouble(ToDouble() / f);
}

}  // namespace kes
