#pragma once
// A value of any type, as VB's Variant: Empty, Null, Boolean, Integer, Long, Single,
// Double, Currency (Money), Date and String. Empty, Null and "" are three different values.
// Conversions raise Error 13 (type mismatch) or 94 (invalid use of Null) where VB does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/fecha.h"
#include "common/money.h"

namespace kes {

// VarType codes.
enum class VarTipo : int {
  Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5, Currency = 6, Date = 7, String = 8,
  Boolean = 11
};

struct Nulo {
  bool operator==(const Nulo&) const = default;
};

class Variant {
 public:
  Variant() = default;  // Empty
  Variant(Nulo) : v_(Nulo{}) {}
  Variant(bool b) : v_(b) {}
  Variant(int16_t i) : v_(i) {}
  Variant(int i) : v_(static_cast<int32_t>(i)) {}
  Variant(long i);  // Long; error 6 when out of the 32-bit range
  Variant(long long i);
  Variant(float f) : v_(f) {}
  Variant(double d) : v_(d) {}
  Variant(Money m) : v_(m) {}
  Variant(Fecha f) : v_(f) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}

  static Variant Null() { return Variant(Nulo{}); }

  VarTipo Tipo() const;
  bool IsEmpty() const { return v_.index() == 0; }
  bool IsNull() const { return v_.index() == 1; }
  bool EsTexto() const { return std::holds_alternative<std::string>(v_); }
  bool EsNumerico() const;  // Boolean, integer, floating or money type (not text)

  // CStr: Empty gives "", Null raises 94; numbers use the regional decimal separator.
  std::string ToText() const;
  // Text or "" for Empty and Null (the null-safe read callers use).
  std::string Texto() const;
  double ToDouble() const;   // CDbl
  int32_t ToLong() const;    // CLng (half to even)
  int16_t ToInteger() const; // CInt
  Money ToMoney() const;     // CCur
  Fecha ToDate() const;      // CDate (error 6 outside 01/01/100 .. 31/12/9999)
  bool ToBool() const;       // CBool

  // Direct access; undefined type gives std::bad_variant_access.
  const std::string& str() const { return std::get<std::string>(v_); }

  // VB "=" between two values: numbers numerically, texts exactly, Empty as 0 or "".
  // Null on either side is never equal.
  bool operator==(const Variant& o) const;

  using Contenido = std::variant<std::monostate, Nulo, bool, int16_t, int32_t, float, double, Money, Fecha, std::string>;
  const Contenido& contenido() const { return v_; }

 private:
  Contenido v_;
};

// Val: reads the leading number of a text ("." decimal point, blanks skipped), 0 when none;
// error 6 when it is too large for a double.
double Val(std::string_view texto);
// IsNumeric: a number in the regional format (or a numeric value); Empty is numeric, Null is not.
bool IsNumeric(const Variant& v);
// IsDate: a date value or a text that parses as a date in day-month-year order.
bool IsDate(const Variant& v);
// Number to text as CStr does: up to 15 significant digits, "1E+15" and "1E-05" style
// exponents as printf's %G, regional decimal separator.
std::string NumeroATexto(double d);
// The same digits with "." as decimal point whatever the region (numeric literals for SQL).
std::string NumeroConPunto(double d);
// Text to double in the regional format; error 13 when not a number, 6 when too large.
double TextoANumero(std::string_view t);
// A plain number text ("." decimal point, optional exponent, nothing else) as the nearest
// double: one too small for a double reads 0, one too large is error 6. Empty when the text
// is no such number.
std::optional<double> DobleDePlano(const std::string& texto);

}  // namespace kes
