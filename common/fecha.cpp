/*
 * Converts between calendar dates, texts and a serial day number whose fraction is the time of
 * day. Crear and Parse produce serials; Partes splits one back into fields, and the text methods
 * build on it, so they raise its overflow error for serials out of range. Both directions go
 * through a day count from 1970, shifted by kBase. Crear rolls excess months and days over,
 * whereas Parse rejects them.
 */
#include "common/fecha.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "common/error.h"
#include "common/texto.h"

namespace kes {
namespace {

// Days from 1970-01-01 (proleptic Gregorian), Howard Hinnant's algorithm.
long DiasDesdeCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. For 1970-01-01 y becomes 1969, era
  // 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// Inverse of DiasDesdeCivil. The month index mp starts at 0 for March, so 10 and 11 are January
// and February and belong to the next calendar year.
void CivilDesdeDias(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long yy = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Comes to -25569, the distance from 1970-01-01 back to serial 0.
const long kBase = DiasDesdeCivil(1899, 12, 30);

std::string Dos(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// Stops after maxdig digits and leaves the rest unread: "123" with a limit of 2 gives 12 and i
// stays on the "3". Callers notice leftovers by looking at the next character. The largest limit
// used, 8, keeps v within an int.
bool LeerEntero(std::string_view s, size_t& i, int& v, int maxdig) {
  size_t ini = i;
  v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && static_cast<int>(i - ini) < maxdig)
    v = v * 10 + (s[i++] - '0');
  return i > ini;
}

// Advances i even when it fails, and may then leave mi unset, so the outputs count only after
// true. Text after the time is left for the caller to reject.
bool LeerHora(std::string_view s, size_t& i, int& h, int& mi, int& se) {
  se = 0;
  if (!LeerEntero(s, i, h, 2) || i >= s.size() || s[i] != ':') return false;
  ++i;
  if (!LeerEntero(s, i, mi, 2)) return false;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!LeerEntero(s, i, se, 2)) return false;
    if (i < s.size() && s[i] == '.') {  // fractional seconds are dropped
      ++i;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
  }
  while (i < s.size() && s[i] == ' ') ++i;
  if (i + 1 < s.size() + 1 && s.size() - i >= 2) {
    std::string ap(s.substr(i, 2));
    ap = TextoMayusculas(ap);
    // "1:05 PM" gives 13:05, "12:05 PM" stays 12:05 and "12:30 AM" gives 0:30. An hour already
    // above 12 is kept, with the suffix consumed.
    if (ap == "PM" && h < 12) h += 12, i += 2;
    else if (ap == "AM") { if (h == 12) h = 0; i += 2; }
    else if (ap == "PM") i += 2;
  }
  return h < 24 && mi < 60 && se < 60;
}

}  // namespace

bool EsFechaValida(int y, int m, int d) {
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int max = dias[m - 1];
  // 2000 is a leap year by the 400 rule, 1900 is not.
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) max = 29;
  return d <= max;
}

Fecha Fecha::Crear(int y, int m, int d, int h, int mi, int s) {
  // Month overflow rolls into years as DateSerial does.
  y += (m - 1) / 12;
  // Month 14 becomes February of the next year. Month 0 leaves 0 here, which the next line turns
  // into December of the year before.
  m = (m - 1) % 12 + 1;
  if (m < 1) m += 12, --y;
  // Days are added to the first of the month, so day 0 is the last day of the previous month and
  // 31 February runs into March.
  double dias = static_cast<double>(DiasDesdeCivil(y, m, 1) - kBase + (d - 1));
  double frac = (h * 3600.0 + mi * 60.0 + s) / 86400.0;
  // VB: for dates before the base the time fraction counts away from zero.
  return DesdeSerial(dias >= 0 ? dias + frac : dias - frac);
}

Fecha Fecha::Ahora() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return Crear(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

Fecha Fecha::Hoy() { return Ahora().SoloFecha(); }

PartesFecha Fecha::Partes() const {
  // Outside VB's Date range (01/01/100 .. 31/12/9999) there is no calendar date to give.
  if (!(serial_ > -657435.0 && serial_ < 2958466.0)) throw Error(err::Overflow, "Desbordamiento");
  PartesFecha p;
  double ent = std::trunc(serial_);
  // The time is the distance from the whole part whatever the sign: -1.25 is 06:00 on 29/12/1899,
  // matching what Crear builds.
  double frac = std::fabs(serial_ - ent);
  long segs = std::lround(frac * 86400.0);
  if (segs >= 86400) {  // rounding reached midnight
    segs = 0;
    ent += serial_ >= 0 ? 1 : -1;
  }
  CivilDesdeDias(static_cast<long>(ent) + kBase, p.anio, p.mes, p.dia);
  p.hora = static_cast<int>(segs / 3600);
  p.minuto = static_cast<int>(segs / 60 % 60);
  p.segundo = static_cast<int>(segs % 60);
  return p;
}

// Truncating towards zero keeps the same day on both sides of the base; rounding down would move
// -1.25 to the day before.
Fecha Fecha::SoloFecha() const { return DesdeSerial(std::trunc(serial_)); }

// Judged after rounding to whole seconds, so a remainder under half a second does not count as a
// time.
bool Fecha::TieneHora() const {
  auto p = Partes();
  return p.hora || p.minuto || p.segundo;
}

std::optional<Fecha> Fecha::Parse(std::string_view texto) {
  const std::string s = RecortarBlancos(texto);
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  int y = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
  // Time only.
  {
    size_t j = 0;
    int hh, mm, ss;
    // Tried on its own index j, so a failed attempt leaves i at the start for the date forms.
    // "10:30" gives serial 0.4375.
    if (LeerHora(s, j, hh, mm, ss) && j == s.size()) return Crear(1899, 12, 30, hh, mm, ss);
  }
  int n1;
  size_t ini = i;
  if (!LeerEntero(s, i, n1, 8)) return std::nullopt;
  size_t largo1 = i - ini;
  if (largo1 == 8 && i == s.size()) {  // yyyymmdd
    // 20240531 splits into 2024, 05 and 31. This form takes no time after it.
    y = n1 / 10000, m = n1 / 100 % 100, d = n1 % 100;
  } else if (i < s.size() && (s[i] == '-' || s[i] == '/' || s[i] == '.') && largo1 == 4) {
    char sep = s[i++];
    y = n1;
    if (!LeerEntero(s, i, m, 2) || i >= s.size() || s[i] != sep) return std::nullopt;
    ++i;
    if (!LeerEntero(s, i, d, 2)) return std::nullopt;
  } else if (i < s.size() && (s[i] == '/' || s[i] == '-' || s[i] == '.') && largo1 <= 2) {
    char sep = s[i++];
    d = n1;
    if (!LeerEntero(s, i, m, 2)) return std::nullopt;
    if (i < s.size() && s[i] == sep) {
      ++i;
      size_t iy = i;
      if (!LeerEntero(s, i, y, 4)) return std::nullopt;
      // 29 becomes 2029 and 30 becomes 1930; a year typed with three or four digits is kept as it
      // is.
      if (i - iy <= 2) y += y < 30 ? 2000 : 1900;  // two-digit years as VB's window
    } else {
      // "5/3" and "5/3 10:30" take the current year.
      y = Hoy().Partes().anio;
    }
  } else {
    return std::nullopt;
  }
  if (i < s.size()) {
    if (s[i] != ' ' && s[i] != 'T') return std::nullopt;
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
    if (!LeerHora(s, i, h, mi, se)) return std::nullopt;
    if (i != s.size()) return std::nullopt;
  }
  // Needed before Crear, which would accept 31/02 and return a date in March.
  if (!EsFechaValida(y, m, d)) return std::nullopt;
  return Crear(y, m, d, h, mi, se);
}

// Walks the mask by runs of one letter, in either case. The mask has no quoting, so a field letter
// inside literal text is also replaced.
std::string Fecha::Formato(std::string_view mk) const {
  auto p = Partes();
  std::string out;
  bool tras_hora = false;
  for (size_t i = 0; i < mk.size();) {
    auto cuenta = [&](char c) {
      size_t n = 0;
      while (i + n < mk.size() && std::tolower(static_cast<unsigned char>(mk[i + n])) == c) ++n;
      return n;
    };
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mk[i])));
    size_t n = (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') ? cuenta(c) : 0;
    if (c == 'd' && n) {
      out += n >= 2 ? Dos(p.dia) : std::to_string(p.dia);
      tras_hora = false;
    } else if (c == 'm' && n) {
      // tras_hora is set by an hour and survives only colons: in "hh:mm" the second field is
      // minutes, in "hh mm" the blank clears the flag and it is the month.
      int v = tras_hora ? p.minuto : p.mes;
      out += n >= 2 ? Dos(v) : std::to_string(v);
      tras_hora = false;
    } else if (c == 'y' && n) {
      out += n >= 4 ? std::to_string(p.anio) : Dos(p.anio % 100);
      tras_hora = false;
    } else if (c == 'h' && n) {
      out += n >= 2 ? Dos(p.hora) : std::to_string(p.hora);
      tras_hora = true;
    } else if (c == 'n' && n) {
      out += n >= 2 ? Dos(p.minuto) : std::to_string(p.minuto);
      tras_hora = false;
    } else if (c == 's' && n) {
      out += n >= 2 ? Dos(p.segundo) : std::to_string(p.segundo);
      tras_hora = false;
    } else {
      out += mk[i];
      n = 1;
      if (mk[i] != ':') tras_hora = false;
    }
    i += n;
  }
  return out;
}

// Seconds decide whether the time is shown but are not printed: 00:00:30 appears as "00:00" after
// the date.
std::string Fecha::Texto() const { return TieneHora() ? Formato("dd/mm/yy hh:nn") : TextoFecha(); }
std::string Fecha::TextoFecha() const { return Formato("dd/mm/yy"); }
std::string Fecha::TextoHora() const { return Formato("hh:nn"); }
std::string Fecha::TextoLargo() const { return TieneHora() ? Formato("dd/mm/yyyy hh:nn:ss") : Formato("dd/mm/yyyy"); }
std::string Fecha::Iso() const {
  // Four-digit year whatever the year (0100-01-01).
  auto p = Partes();
  char b[32];
  if (p.hora || p.minuto || p.segundo)
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", p.anio, p.mes, p.dia, p.hora, p.minuto, p.segundo);
  else
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", p.anio, p.mes, p.dia);
  return b;
}

}  // namespace kes
