#pragma once
// Money: a signed 64-bit count of 1/10000 units. Conversions round half to even at the
// fourth decimal; arithmetic detects overflow (error 6).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kes {

class Money {
 public:
  static constexpr int64_t kEscala = 10000;

  constexpr Money() = default;
  static constexpr Money Raw(int64_t r) { Money m; m.raw_ = r; return m; }
  static Money FromLong(int64_t v);
  // From the double's shortest decimal text, rounded half to even (0.00015 -> 0.0002).
  static Money FromDouble(double d);
  // Decimal text: optional blanks and sign, digits, one decimal separator, optional exponent.
  // Grouping characters (the other of "." and ",") are skipped. Empty optional when not a number.
  static std::optional<Money> Parse(std::string_view texto, char decimal = '.');

  constexpr int64_t raw() const { return raw_; }
  // The double nearest to the exact decimal value.
  double ToDouble() const;
  // Whole units truncated towards zero.
  int64_t Entero() const { return raw_ / kEscala; }
  // Plain text with "." as decimal point and no trailing zeros ("12.5", "-3", "0.0001").
  std::string ToString(char decimal = '.') const;
  // Numeric literal for SQL text: always "." and four decimals are not padded ("12.5").
  std::string ToSql() const { return ToString('.'); }
  // Rounded half to even to the given decimals (0..4).
  Money Redondear(int decimales) const;

  Money operator-() const;
  Money operator+(Money o) const;
  Money operator-(Money o) const;
  Money operator*(Money o) const;  // rounded half to even
  Money operator*(double f) const;
  Money operator/(Money o) const;  // error 11 on zero
  Money operator/(double f) const;
  // This amount times a over b, rounded once half to even at the fourth decimal (an exact
  // share of a whole); error 11 when b is 0, error 6 when the result is out of range.
  Money Proporcion(Money a, Money b) const;
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  int64_t raw_ = 0;
};

// The amount without its sign.
Money Abs(Money m);

// Round a decimal digit string exactly (half to even) and build a Money: internal helper
// shared with Variant's text conversions.
std::optional<Money> MoneyDesdeDecimal(bool negativo, std::string_view enteros, std::string_view decimales, int exponente);

}  // namespace kes
