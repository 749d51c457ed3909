// Collation, LIKE and SQL Server functions for the embedded engine.
#include "common/ado/funciones.h"
#include "common/texto.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kes::ado {

namespace {

// Decodes one UTF-8 code point (invalid bytes are taken as Latin-1).
char32_t Leer(std::string_view s, size_t& i) {
  // The caller guarantees i < s.size(); each call moves i forward by at least one byte, which is
  // what ends the loops built on it.
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // Continuation bytes announced by the lead byte: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3. A
  // stray continuation byte such as 0x91 gives 0 and is taken alone.
  size_t n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  // The second and third tests catch a sequence cut off by the end of the text; its lead byte is
  // then returned alone.
  if (n == 0 || i + n >= s.size() + 0 || i + n > s.size() - 1) {
    ++i;
    return c;
  }
  // The shifted mask keeps the payload bits of the lead byte. For Ñ (C3 91), n is 1 and the mask
  // 0x1F, leaving 3; the loop then gives 3 << 6 | 0x11 = 0xD1.
  char32_t cp = c & (0x3F >> n);
  for (size_t k = 1; k <= n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    // A broken sequence uses up only its lead byte, so the bytes after it are decoded afresh and
    // no valid character is swallowed.
    if ((d & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += n + 1;
  return cp;
}

// The inverse of Leer for valid text: 0xD1 becomes C3 91. A lone byte that Leer took as Latin-1
// comes out as proper two-byte UTF-8, so passing through both can lengthen a text.
void Escribir(std::string& out, char32_t cp) {
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Covers ASCII and Latin-1 only; other characters come back unchanged. 0xF7, the division sign,
// sits among the lower-case letters and is left out, and ÿ has its capital outside Latin-1, at
// U+0178.
char32_t Mayus(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  return c;
}

// Mirror of Mayus; the sign left out here is 0xD7, the multiplication sign.
char32_t Minus(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  return c;
}

// Base letter of an upper-case Latin-1 letter (0 when none).
char BaseLatina(char32_t c) {
  static const char* tabla =  // U+00C0 .. U+00DE
      "AAAAAAACEEEEIIII"      // C0-CF
      "DNOOOOO\0OUUUUYT";     // D0-DE (D7 is the multiplication sign)
  // Expects a letter already in upper case, as Primario passes it. The 0 for the multiplication
  // sign reads as "no base letter".
  if (c >= 0xC0 && c <= 0xDE) return tabla[c - 0xC0];
  if (c == 0x178) return 'Y';
  return 0;
}

// Primary weight: letters by their base letter (Ñ between N and O), everything else by code point.
uint32_t Primario(char32_t c) {
  // Folding first gives both cases the same weight.
  c = Mayus(c);
  // Steps of two leave a free odd weight after each letter: N is 0x101A, Ñ takes 0x101B and O is
  // 0x101C.
  if (c >= 'A' && c <= 'Z') return 0x1000 + (c - 'A') * 2;
  // Must come before the base-letter lookup, which would give Ñ the weight of N.
  if (c == 0xD1) return 0x1000 + ('N' - 'A') * 2 + 1;
  if (char b = BaseLatina(c)) return 0x1000 + (b - 'A') * 2;
  // Digits, punctuation and other low code points keep their value and sort before the letters.
  // Those from 0x1000 up are shifted past the letter weights so that they cannot collide with
  // them.
  if (c < 0x1000) return c;
  return 0x2000 + c;
}

// Length without trailing spaces; tabs and other white space count as text.
size_t SinBlancosFinales(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

int Signo(long long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

// Returns -1, 0 or 1, ignoring case and trailing spaces, so 'abc  ' equals 'ABC'. Accents matter
// only when the texts tie on everything else.
int CompararTexto(std::string_view a, std::string_view b) {
  a = a.substr(0, SinBlancosFinales(a));
  b = b.substr(0, SinBlancosFinales(b));
  // Fast path: plain ASCII on both sides.
  size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  for (; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // All bytes before this point are ASCII and equal but for case, so the general path can resume
    // at i in both texts without splitting a character.
    if ((x | y) & 0x80) break;
    if (x == y) continue;
    x = static_cast<unsigned char>(std::toupper(x));
    y = static_cast<unsigned char>(std::toupper(y));
    if (x == y) continue;
    // Compares weights, not bytes: '_' (0x5F) sorts before every letter, whichever case the letter
    // has.
    return Signo(static_cast<long long>(Primario(x)) - Primario(y));
  }
  // One text is a prefix of the other, so the shorter goes first; equal lengths mean equal texts.
  if (i == n) return Signo(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
  // General path: primary weights first, then the exact (case-folded) letters.
  size_t ia = i, ib = i;
  int secundario = 0;
  while (ia < a.size() && ib < b.size()) {
    char32_t x = Mayus(Leer(a, ia)), y = Mayus(Leer(b, ib));
    uint32_t px = Primario(x), py = Primario(y);
    if (px != py) return px < py ? -1 : 1;
    // Only the first accent difference is remembered, and a later primary difference overrides it.
    // 'Árbol' against 'Arca' is -1, decided by b against c, while 'Árbol' against 'arbol' ties
    // throughout and ends as 1.
    if (secundario == 0 && x != y) secundario = x < y ? -1 : 1;
  }
  // A longer text sorts after its prefix, before any accent difference is considered.
  if (ia < a.size()) return 1;
  if (ib < b.size()) return -1;
  return secundario;
}

std::string MayusculasSql(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  // The result can differ from the input in bytes: invalid bytes come out as valid UTF-8, so the
  // reserve above is only a first guess.
  for (size_t i = 0; i < s.size();) Escribir(r, Mayus(Leer(s, i)));
  return r;
}

std::string MinusculasSql(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) Escribir(r, Minus(Leer(s, i)));
  return r;
}

namespace {

// Ignores case but not accents: 'á' equals 'Á' and differs from 'a'.
bool IgualesLetra(char32_t a, char32_t b) { return Mayus(a) == Mayus(b); }

// Tells whether all of v from iv on fits p from ip on. Each pattern element uses up one character
// of the value, except '%', the only one that recurses.
bool ParecidoDesde(const std::u32string& v, size_t iv, const std::u32string& p, size_t ip, char32_t esc) {
  while (ip < p.size()) {
    char32_t c = p[ip];
    // The character after the escape is compared literally, so with escape '!' the pattern '!%'
    // asks for a percent sign. An escape at the very end has nothing to protect and is read as an
    // ordinary pattern character.
    if (c == esc && ip + 1 < p.size()) {
      if (iv >= v.size() || !IgualesLetra(v[iv], p[ip + 1])) return false;
      ip += 2, ++iv;
      continue;
    }
    if (c == '%') {
      while (ip < p.size() && p[ip] == '%') ++ip;
      // A closing '%' accepts whatever is left, even nothing, without trying positions.
      if (ip == p.size()) return true;
      // Tries the rest of the pattern at each position: 'casa' with '%sa' fails at 0 and 1 and
      // fits at 2. Runs of '%' were joined above, which saves a level of recursion for each extra
      // one.
      for (size_t k = iv; k <= v.size(); ++k)
        if (ParecidoDesde(v, k, p, ip, esc)) return true;
      return false;
    }
    if (iv >= v.size()) return false;
    if (c == '_') {
      ++ip, ++iv;
      continue;
    }
    if (c == '[') {
      // The search starts one place further on, so a ']' right after the '[' belongs to the set:
      // '[]]' matches a closing bracket. With no closing bracket at all, the '[' is compared as a
      // plain character below.
      size_t cierre = p.find(']', ip + 2);
      if (cierre != std::u32string::npos) {
        size_t k = ip + 1;
        bool niega = p[k] == '^';
        if (niega) ++k;
        bool dentro = false;
        char32_t x = Mayus(v[iv]);
        for (; k < cierre; ++k) {
          // A '-' makes a range only with a character on each side inside the brackets; in '[a-]'
          // it is a member like the others.
          if (k + 2 < cierre && p[k + 1] == '-') {
            // Ranges go by primary weight, so they follow the collation: '[a-n]' takes 'á' but not
            // 'ñ', while '[n-o]' takes 'ñ'. Single members need the exact accent.
            if (Primario(x) >= Primario(p[k]) && Primario(x) <= Primario(p[k + 2])) dentro = true;
            k += 2;
          } else if (IgualesLetra(x, p[k])) {
            dentro = true;
          }
        }
        // Fails in both bad cases: not found in a plain set, or found in a negated one.
        if (dentro == niega) return false;
        ip = cierre + 1, ++iv;
        continue;
      }
    }
    if (!IgualesLetra(v[iv], c)) return false;
    ++ip, ++iv;
  }
  // The pattern is used up, so the value must be too; LIKE without '%' has to cover the whole
  // text.
  return iv == v.size();
}

// One element per character, so that '_' and a bracket set take a whole accented letter and not
// one of its bytes.
std::u32string A32(std::string_view s) {
  std::u32string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) r += Leer(s, i);
  return r;
}

}  // namespace

bool Parecido(std::string_view valor, std::string_view patron, int escape) {
  // Trailing spaces are dropped from the value only; those in the pattern count. 'abc ' fits
  // 'abc', but 'abc' does not fit 'abc '.
  valor = valor.substr(0, SinBlancosFinales(valor));
  // Without an escape it passes a value that Leer cannot produce (its largest has 21 bits), so no
  // pattern character equals it.
  return ParecidoDesde(A32(valor), 0, A32(patron), 0,
                       escape < 0 ? static_cast<char32_t>(0xFFFFFFFF) : static_cast<char32_t>(escape));
}

// ---- dates ----

std::string FechaCanonica(Fecha f) {
  // Fixed width with the largest unit first, so these texts sort in date order when compared as
  // plain text.
  PartesFecha p = f.Partes();
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", p.anio, p.mes, p.dia, p.hora, p.minuto, p.segundo);
  return b;
}

namespace {
// Reads exactly n digits from position a and fails if the text is too short. v is already being
// written when a non-digit turns up, so it counts only on true.
bool Digitos(std::string_view s, size_t a, size_t n, int& v) {
  if (a + n > s.size()) return false;
  v = 0;
  for (size_t i = a; i < a + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  return true;
}
}  // namespace

bool PareceFechaCanonica(std::string_view s) {
  int v;
  // The length is tested first, which makes the fixed positions after it valid. Only the shape is
  // checked: '2024-99-99 00:00:00' passes, and LeerFechaGuardada is what refuses it.
  return s.size() == 19 && s[4] == '-' && s[7] == '-' && s[10] == ' ' && s[13] == ':' && s[16] == ':' &&
         Digitos(s, 0, 4, v) && Digitos(s, 5, 2, v) && Digitos(s, 8, 2, v) && Digitos(s, 11, 2, v) &&
         Digitos(s, 14, 2, v) && Digitos(s, 17, 2, v);
}

std::optional<Fecha> LeerFechaGuardada(std::string_view s) {
  int y, m, d, h = 0, mi = 0, se = 0;
  if (s.size() >= 10 && s[4] == '-' && s[7] == '-' && Digitos(s, 0, 4, y) && Digitos(s, 5, 2, m) &&
      Digitos(s, 8, 2, d)) {
    // The time is optional: '2024-05-01' means midnight and '2024-05-01 10:30' has zero seconds. A
    // time part without this shape is ignored.
    if (s.size() >= 16 && (s[10] == ' ' || s[10] == 'T') && s[13] == ':' && Digitos(s, 11, 2, h) &&
        Digitos(s, 14, 2, mi)) {
      if (s.size() >= 19 && s[16] == ':') Digitos(s, 17, 2, se);
    }
    if (EsFechaValida(y, m, d) && h < 24 && mi < 60 && se < 60) return Fecha::Crear(y, m, d, h, mi, se);
    // A text in year-month-day shape with an impossible value, such as month 13, stops here and is
    // not offered to the general parser.
    return std::nullopt;
  }
  return Fecha::Parse(s);
}

std::optional<Fecha> LeerFechaLiteral(std::string_view s) {
  // Only texts that look like dates: digits and date/time separators.
  if (s.size() < 8 || s.size() > 26) return std::nullopt;
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == ':' || c == ' ' ||
          c == '.' || c == 'T'))
      return std::nullopt;
  // Eight characters must be all digits (20240501) or contain a slash (1/5/2024). Otherwise a time
  // such as '10:30:00' would pass as a date.
  if (s.size() == 8 && s.find_first_not_of("0123456789") != std::string_view::npos &&
      s.find('/') == std::string_view::npos)
    return std::nullopt;
  std::string t(s);
  if (t.size() > 19 && t[19] == '.') t.resize(19);  // milliseconds
  // Brings the ISO form to the stored one: '2024-05-01T10:30:00.123' is now '2024-05-01 10:30:00'.
  if (t.size() >= 11 && t[10] == 'T') t[10] = ' ';
  if (auto f = LeerFechaGuardada(t)) return f;
  return std::nullopt;
}

// ---- SQL functions ----

namespace {

std::string_view Texto(sqlite3_value* v) {
  // The text is asked for before its length, because SQLite may convert the value here and the
  // byte count has to belong to the converted text. A NULL gives an empty view.
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v)))
           : std::string_view();
}

bool EsNulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

void DevolverTexto(sqlite3_context* c, const std::string& s) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the string usually dies when the calling
  // function returns.
  sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

int Colacion(void*, int na, const void* a, int nb, const void* b) {
  // SQLite passes collation texts with their lengths and no closing zero, hence the views.
  return CompararTexto(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                       std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

void FnLike(sqlite3_context* c, int argc, sqlite3_value** v) {
  // A NULL in any argument makes the result NULL, neither true nor false.
  if (EsNulo(v[0]) || EsNulo(v[1]) || (argc == 3 && EsNulo(v[2]))) return sqlite3_result_null(c);
  int esc = -1;
  if (argc == 3) {
    std::string_view e = Texto(v[2]);
    size_t i = 0;
    // Only the first character of the escape argument is used; an empty one means no escape.
    if (!e.empty()) esc = static_cast<int>(Leer(e, i));
  }
  // SQLite turns X LIKE Y into like(Y, X), so the pattern arrives first and the value second.
  sqlite3_result_int(c, Parecido(Texto(v[1]), Texto(v[0]), esc) ? 1 : 0);
}

// Number of characters of UTF-8 text.
size_t Caracteres(std::string_view s) {
  // Counts the bytes that are not UTF-8 continuation bytes: 'año' has four bytes and gives 3.
  size_t n = 0;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

// Byte offset of the character `k` (clamped).
size_t Byte(std::string_view s, size_t k) {
  size_t i = 0;
  // Walks with Leer so that the cut falls between characters: in 'año', k = 2 gives byte 3. A k
  // past the end gives the text's length.
  while (i < s.size() && k > 0) {
    Leer(s, i);
    --k;
  }
  return i;
}

void FnLen(sqlite3_context* c, int, sqlite3_value** v) {
  if (EsNulo(v[0])) return sqlite3_result_null(c);
  std::string_view s = Texto(v[0]);
  // Trailing spaces are not counted, as in SQL Server: len('ab  ') is 2.
  sqlite3_result_int64(c, static_cast<sqlite3_int64>(Caracteres(s.substr(0, SinBlancosFinales(s)))));
}

void FnLeft(sqlite3_context* c, int, sqlite3_value** v) {
  if (EsNulo(v[0]) || EsNulo(v[1])) return sqlite3_result_null(c);
  sqlite3_int64 n = sqlite3_value_int64(v[1]);
  // SQL Server treats a negative length as an error and not as an empty text.
  if (n < 0) return sqlite3_result_error(c, "Se pasó un parámetro de longitud no válido a la función left.", -1);
  std::string_view s = Texto(v[0]);
  DevolverTexto(c, std::string(s.substr(0, Byte(s, static_cast<size_t>(n)))));
}

void FnRight(sqlite3_context* c, int, sqlite3_value** v) {
  if (EsNulo(v[0]) || EsNulo(v[1])) return sqlite3_result_null(c);
  sqlite3_int64 n = sqlite3_value_int64(v[1]);
  if (n < 0) return sqlite3_result_error(c, "Se pasó un parámetro de longitud no válido a la función right.", -1);
  std::string_view s = Texto(v[0]);
  size_t total = Caracteres(s);
  // Counts how many characters to skip: for 'año' and 2 the total is 3, so it skips one and
  // returns 'ño'. Asking for more than there are returns the whole text.
  size_t desde = static_cast<size_t>(n) >= total ? 0 : total - static_cast<size_t>(n);
  DevolverTexto(c, std::string(s.substr(Byte(s, desde))));
}

void FnCharindex(sqlite3_context* c, int argc, sqlite3_value** v) {
  if (EsNulo(v[0]) || EsNulo(v[1])) return sqlite3_result_null(c);
  // Both texts are decoded so that positions count characters and not bytes.
  std::u32string aguja = A32(Texto(v[0])), pajar = A32(Texto(v[1]));
  sqlite3_int64 desde = argc == 3 && !EsNulo(v[2]) ? sqlite3_value_int64(v[2]) : 1;
  // A start of zero or less means the beginning; a NULL start has already become 1.
  if (desde < 1) desde = 1;
  if (aguja.empty()) return sqlite3_result_int(c, 0);
  // Positions are 1-based outside and 0-based here: charindex('b', 'abcb', 3) starts at i = 2,
  // finds the letter at i = 3 and returns 4. A start beyond the text never enters the loop and
  // gives 0.
  for (size_t i = static_cast<size_t>(desde - 1); i + aguja.size() <= pajar.size(); ++i) {
    bool ok = true;
    for (size_t k = 0; k < aguja.size() && ok; ++k) ok = IgualesLetra(pajar[i + k], aguja[k]);
    if (ok) return sqlite3_result_int64(c, static_cast<sqlite3_int64>(i + 1));
  }
  sqlite3_result_int(c, 0);
}

void FnUpper(sqlite3_context* c, int, sqlite3_value** v) {
  if (EsNulo(v[0])) return sqlite3_result_null(c);
  DevolverTexto(c, MayusculasSql(Texto(v[0])));
}

void FnLower(sqlite3_context* c, int, sqlite3_value** v) {
  if (EsNulo(v[0])) return sqlite3_result_null(c);
  DevolverTexto(c, MinusculasSql(Texto(v[0])));
}

void FnReplicate(sqlite3_context* c, int, sqlite3_value** v) {
  if (EsNulo(v[0]) || EsNulo(v[1])) return sqlite3_result_null(c);
  sqlite3_int64 n = sqlite3_value_int64(v[1]);
  if (n < 0) return sqlite3_result_null(c);
  std::string_view s = Texto(v[0]);
  // The size is worked out in floating point before anything is built, since the integer product
  // could overflow. The limit is in bytes.
  if (static_cast<double>(n) * static_cast<double>(s.size()) > 8000000.0)
    return sqlite3_result_error(c, "replicate: resultado demasiado largo", -1);
  std::string r;
  for (sqlite3_int64 i = 0; i < n; ++i) r += s;
  DevolverTexto(c, r);
}

void FnSpace(sqlite3_context* c, int, sqlite3_value** v) {
  if (EsNulo(v[0])) return sqlite3_result_null(c);
  sqlite3_int64 n = sqlite3_value_int64(v[0]);
  if (n < 0) return sqlite3_result_null(c);
  // Longer requests are cut to 8000 without an error, which also bounds the allocation.
  if (n > 8000) n = 8000;
  DevolverTexto(c, std::string(static_cast<size_t>(n), ' '));
}

std::optional<Fecha> FechaArg(sqlite3_value* v) {
  // NULL and unreadable texts both return no date. DATEADD, DATEDIFF and DATEPART turn that into
  // NULL, while convert, which has handled NULL earlier, reports an error.
  if (EsNulo(v)) return std::nullopt;
  int t = sqlite3_value_type(v);
  // Fecha counts from two days earlier, so SQL Server's day 0 becomes serial 2, which is
  // 1900-01-01.
  if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)  // SQL Server: days since 1900-01-01
    return Fecha::DesdeSerial(sqlite3_value_double(v) + 2.0);
  return LeerFechaGuardada(Texto(v));
}

RelojServidor& Reloj() {
  // One clock for the whole process, created on first use and shared by all databases that have
  // these functions registered.
  static RelojServidor reloj;
  return reloj;
}

void FnGetdate(sqlite3_context* c, int, sqlite3_value**) {
  // With no clock installed, the machine's own time is used.
  DevolverTexto(c, FechaCanonica(Reloj() ? Reloj()() : Fecha::Ahora()));
}

enum class Parte { Anio, Trimestre, Mes, DiaAnio, Dia, Semana, DiaSemana, Hora, Minuto, Segundo, Nada };

Parte LeerParte(std::string_view s) {
  // Case does not matter. Some short names mislead: 'y' is the day of the year, 'm' the month and
  // 'n' the minute. Unknown names give Nada, which the callers report as an error.
  std::string p = TextoMinusculas(s);
  if (p == "year" || p == "yy" || p == "yyyy") return Parte::Anio;
  if (p == "quarter" || p == "qq" || p == "q") return Parte::Trimestre;
  if (p == "month" || p == "mm" || p == "m") return Parte::Mes;
  if (p == "dayofyear" || p == "dy" || p == "y") return Parte::DiaAnio;
  if (p == "day" || p == "dd" || p == "d") return Parte::Dia;
  if (p == "week" || p == "wk" || p == "ww") return Parte::Semana;
  if (p == "weekday" || p == "dw" || p == "w") return Parte::DiaSemana;
  if (p == "hour" || p == "hh") return Parte::Hora;
  if (p == "minute" || p == "mi" || p == "n") return Parte::Minuto;
  if (p == "second" || p == "ss" || p == "s") return Parte::Segundo;
  return Parte::Nada;
}

int DiasDelMes(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 is a leap year, 1900 is not.
  bool bis = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && bis ? 29 : d[m - 1];
}

Fecha SumarMeses(Fecha f, long long meses) {
  PartesFecha p = f.Partes();
  // Counts months from year 0 with January as 0, so the carry into the year comes from the
  // division. 2024-01-31 plus one month is 24289, that is year 2024, remainder 1, February.
  long long total = static_cast<long long>(p.anio) * 12 + (p.mes - 1) + meses;
  int y = static_cast<int>(total / 12), m = static_cast<int>(total % 12) + 1;
  // The day is cut to the length of the target month: January 31 plus one month gives February 29
  // in 2024.
  int d = std::min(p.dia, DiasDelMes(y, m));
  return Fecha::Crear(y, m, d, p.hora, p.minuto, p.segundo);
}

void FnDateadd(sqlite3_context* c, int, sqlite3_value** v) {
  Parte parte = LeerParte(Texto(v[0]));
  // Tested before the arguments, so a wrong part name is an error even when the date is NULL.
  if (parte == Parte::Nada) return sqlite3_result_error(c, "dateadd: parte de fecha no válida", -1);
  auto f = FechaArg(v[2]);
  if (EsNulo(v[1]) || !f) return sqlite3_result_null(c);
  // A fractional amount loses its decimals toward zero: 1.9 adds 1 and -1.9 subtracts 1.
  long long n = static_cast<long long>(std::trunc(sqlite3_value_double(v[1])));
  Fecha r;
  switch (parte) {
    case Parte::Anio: r = SumarMeses(*f, n * 12); break;
    case Parte::Trimestre: r = SumarMeses(*f, n * 3); break;
    case Parte::Mes: r = SumarMeses(*f, n); break;
    case Parte::Semana: r = f->SumarDias(static_cast<double>(n) * 7); break;
    // Serials count days, so hours, minutes and seconds are added as fractions of one.
    case Parte::Hora: r = Fecha::DesdeSerial(f->Serial() + static_cast<double>(n) / 24.0); break;
    case Parte::Minuto: r = Fecha::DesdeSerial(f->Serial() + static_cast<double>(n) / 1440.0); break;
    case Parte::Segundo: r = Fecha::DesdeSerial(f->Serial() + static_cast<double>(n) / 86400.0); break;
    // Day, day of year and weekday all add whole days.
    default: r = f->SumarDias(static_cast<double>(n)); break;
  }
  DevolverTexto(c, FechaCanonica(r));
}

// Whole day number. Adding one half before floor rounds to the nearest integer, so a serial that
// arrives as 44999.9999 still counts as 45000.
long long DiaNumero(Fecha f) { return static_cast<long long>(std::floor(f.SoloFecha().Serial() + 0.5)); }
long long Segundos(Fecha f) {
  PartesFecha p = f.Partes();
  // Added up in integers from the date's parts, which avoids the rounding of fractional serials.
  return DiaNumero(f) * 86400 + p.hora * 3600 + p.minuto * 60 + p.segundo;
}
// Sunday = 1 (SQL Server's default first day of the week).
int DiaSemana(Fecha f) { return static_cast<int>(((DiaNumero(f) % 7) + 7 + 6) % 7) + 1; }

void FnDatediff(sqlite3_context* c, int, sqlite3_value** v) {
  Parte parte = LeerParte(Texto(v[0]));
  if (parte == Parte::Nada) return sqlite3_result_error(c, "datediff: parte de fecha no válida", -1);
  auto a = FechaArg(v[1]), b = FechaArg(v[2]);
  if (!a || !b) return sqlite3_result_null(c);
  PartesFecha pa = a->Partes(), pb = b->Partes();
  long long r = 0;
  // Counts boundaries crossed, not time elapsed: from 2023-12-31 23:59 to 2024-01-01 00:00 there
  // is one year, one month, one day, one hour and one minute. The result is negative when the
  // second date is earlier.
  switch (parte) {
    case Parte::Anio: r = pb.anio - pa.anio; break;
    // Quarters number 0 to 3 within the year: from November 2023 to February 2024 it is 4 + 0 - 3
    // = 1.
    case Parte::Trimestre: r = (pb.anio - pa.anio) * 4LL + (pb.mes - 1) / 3 - (pa.mes - 1) / 3; break;
    case Parte::Mes: r = (pb.anio - pa.anio) * 12LL + pb.mes - pa.mes; break;
    // Subtracting the weekday gives the same number from Sunday to Saturday, a multiple of 7.
    // Saturday 7 gives 0 and Sunday 8 gives 7, so one week boundary lies between them.
    case Parte::Semana: r = (DiaNumero(*b) - DiaSemana(*b)) / 7 - (DiaNumero(*a) - DiaSemana(*a)) / 7; break;
    case Parte::Hora: r = (DiaNumero(*b) - DiaNumero(*a)) * 24 + pb.hora - pa.hora; break;
    case Parte::Minuto:
      r = (DiaNumero(*b) - DiaNumero(*a)) * 1440 + (pb.hora * 60 + pb.minuto) - (pa.hora * 60 + pa.minuto);
      break;
    case Parte::Segundo: r = Segundos(*b) - Segundos(*a); break;
    default: r = DiaNumero(*b) - DiaNumero(*a); break;
  }
  sqlite3_result_int64(c, r);
}

int ParteDe(Fecha f, Parte parte) {
  PartesFecha p = f.Partes();
  switch (parte) {
    case Parte::Anio: return p.anio;
    case Parte::Trimestre: return (p.mes - 1) / 3 + 1;
    case Parte::Mes: return p.mes;
    // January 1 is day 1, hence the final addition.
    case Parte::DiaAnio: return static_cast<int>(DiaNumero(f) - DiaNumero(Fecha::Crear(p.anio, 1, 1))) + 1;
    case Parte::Dia: return p.dia;
    case Parte::Semana: {
      Fecha ini = Fecha::Crear(p.anio, 1, 1);
      // Week 1 is the one holding January 1, and each Sunday starts another. 2024 began on a
      // Monday, so January 7, a Sunday, is already in week 2.
      return static_cast<int>((DiaNumero(f) - DiaSemana(f)) / 7 - (DiaNumero(ini) - DiaSemana(ini)) / 7) + 1;
    }
    case Parte::DiaSemana: return DiaSemana(f);
    case Parte::Hora: return p.hora;
    case Parte::Minuto: return p.minuto;
    case Parte::Segundo: return p.segundo;
    default: return 0;
  }
}

void FnDatepart(sqlite3_context* c, int, sqlite3_value** v) {
  Parte parte = LeerParte(Texto(v[0]));
  if (parte == Parte::Nada) return sqlite3_result_error(c, "datepart: parte de fecha no válida", -1);
  auto f = FechaArg(v[1]);
  if (!f) return sqlite3_result_null(c);
  sqlite3_result_int(c, ParteDe(*f, parte));
}

void FnParteFija(sqlite3_context* c, int, sqlite3_value** v) {
  auto f = FechaArg(v[0]);
  if (!f) return sqlite3_result_null(c);
  // year, month and day share this function; the part comes from the pointer given when each was
  // registered.
  sqlite3_result_int(c, ParteDe(*f, *static_cast<Parte*>(sqlite3_user_data(c))));
}

std::string NumeroSql(double d) {
  // Whole numbers below 1e15 are written without decimals or exponent, so 5.0 gives '5'. The rest
  // keep 15 significant digits, which hides binary noise: 0.1 + 0.2 gives '0.3'.
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", d);
    return b;
  }
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", d);
  return b;
}

std::string FormatoEstilo(Fecha f, int estilo) {
  PartesFecha p = f.Partes();
  char b[48];
  static const char* meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The numbers are SQL Server's CONVERT styles. For most, adding 100 turns a two-digit year into
  // a four-digit one: May 1, 2024 is '05/01/24' in style 1 and '05/01/2024' in style 101.
  switch (estilo) {
    case 1: std::snprintf(b, sizeof b, "%02d/%02d/%02d", p.mes, p.dia, p.anio % 100); break;
    case 101: std::snprintf(b, sizeof b, "%02d/%02d/%04d", p.mes, p.dia, p.anio); break;
    case 2: std::snprintf(b, sizeof b, "%02d.%02d.%02d", p.anio % 100, p.mes, p.dia); break;
    case 102: std::snprintf(b, sizeof b, "%04d.%02d.%02d", p.anio, p.mes, p.dia); break;
    case 3: std::snprintf(b, sizeof b, "%02d/%02d/%02d", p.dia, p.mes, p.anio % 100); break;
    case 103: std::snprintf(b, sizeof b, "%02d/%02d/%04d", p.dia, p.mes, p.anio); break;
    case 4: std::snprintf(b, sizeof b, "%02d.%02d.%02d", p.dia, p.mes, p.anio % 100); break;
    case 104: std::snprintf(b, sizeof b, "%02d.%02d.%04d", p.dia, p.mes, p.anio); break;
    case 5: std::snprintf(b, sizeof b, "%02d-%02d-%02d", p.dia, p.mes, p.anio % 100); break;
    case 105: std::snprintf(b, sizeof b, "%02d-%02d-%04d", p.dia, p.mes, p.anio); break;
    case 8: case 108: std::snprintf(b, sizeof b, "%02d:%02d:%02d", p.hora, p.minuto, p.segundo); break;
    case 10: std::snprintf(b, sizeof b, "%02d-%02d-%02d", p.mes, p.dia, p.anio % 100); break;
    case 110: std::snprintf(b, sizeof b, "%02d-%02d-%04d", p.mes, p.dia, p.anio); break;
    case 11: std::snprintf(b, sizeof b, "%02d/%02d/%02d", p.anio % 100, p.mes, p.dia); break;
    case 111: std::snprintf(b, sizeof b, "%04d/%02d/%02d", p.anio, p.mes, p.dia); break;
    case 12: std::snprintf(b, sizeof b, "%02d%02d%02d", p.anio % 100, p.mes, p.dia); break;
    case 112: std::snprintf(b, sizeof b, "%04d%02d%02d", p.anio, p.mes, p.dia); break;
    case 20: case 120: return FechaCanonica(f);
    // The parts used here stop at seconds, so the milliseconds of this style are constant zeros.
    case 21: case 121: return FechaCanonica(f) + ".000";
    case 23: std::snprintf(b, sizeof b, "%04d-%02d-%02d", p.anio, p.mes, p.dia); break;
    case 126: std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", p.anio, p.mes, p.dia, p.hora, p.minuto, p.segundo); break;
    default: {
      // Twelve-hour clock: hours 0 and 12 both show as 12, and 15 as 3. This branch serves style 0
      // and the styles not listed, giving for example 'May  1 2024  3:05PM'.
      int h = p.hora % 12 == 0 ? 12 : p.hora % 12;
      std::snprintf(b, sizeof b, "%s %2d %04d %2d:%02d%s", meses[p.mes - 1], p.dia, p.anio, h, p.minuto,
                    p.hora < 12 ? "AM" : "PM");
    }
  }
  return b;
}

std::optional<Fecha> LeerConEstilo(std::string_view s, int estilo) {
  int y, m, d;
  std::string t(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if ((estilo == 101 || estilo == 1 || estilo == 110 || estilo == 10) && t.size() >= 8) {
    // month first
    size_t a = t.find_first_of("/-"), b = a == std::string::npos ? a : t.find_first_of("/-", a + 1);
    // Month, day and year are split at the first two separators, so they need no fixed width.
    if (b != std::string::npos) {
      m = std::atoi(t.substr(0, a).c_str());
      d = std::atoi(t.substr(a + 1, b - a - 1).c_str());
      y = std::atoi(t.substr(b + 1).c_str());
      // Two-digit years turn at 50: 49 is 2049 and 50 is 1950.
      if (y < 100) y += y < 50 ? 2000 : 1900;
      if (EsFechaValida(y, m, d)) return Fecha::Crear(y, m, d);
    }
    // A text that fails as month first is refused here; trying the other readings could swap day
    // and month without notice.
    return std::nullopt;
  }
  // Eight plain digits are read as year, month and day, whatever the style.
  if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos && Digitos(t, 0, 4, y) &&
      Digitos(t, 4, 2, m) && Digitos(t, 6, 2, d))
    return EsFechaValida(y, m, d) ? std::optional<Fecha>(Fecha::Crear(y, m, d)) : std::nullopt;
  if (auto f = LeerFechaGuardada(t)) return f;
  return std::nullopt;
}

void FnConvert(sqlite3_context* c, int argc, sqlite3_value** v) {
  // The type arrives as text, for example 'decimal(10,2)', followed by the value and an optional
  // style. A missing or NULL style counts as 0.
  std::string tipo = TextoMinusculas(Texto(v[0]));
  sqlite3_value* x = v[1];
  int estilo = argc >= 3 && !EsNulo(v[2]) ? sqlite3_value_int(v[2]) : 0;
  // NULL stays NULL for any type, before the type name is even checked.
  if (EsNulo(x)) return sqlite3_result_null(c);
  std::string base = tipo.substr(0, tipo.find('('));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  long largo = -1;
  // 'varchar(10)' gives 10, no parenthesis leaves -1, and 'varchar(max)' gives 0 because atol
  // finds no digits. With 0 the text is neither cut nor padded below.
  if (auto p = tipo.find('('); p != std::string::npos) largo = std::atol(tipo.c_str() + p + 1);
  int t = sqlite3_value_type(x);
  if (base == "varchar" || base == "nvarchar" || base == "char" || base == "nchar" || base == "text" ||
      base == "ntext") {
    std::string s;
    if (t == SQLITE_INTEGER) s = std::to_string(sqlite3_value_int64(x));
    else if (t == SQLITE_FLOAT) s = NumeroSql(sqlite3_value_double(x));
    else {
      s = std::string(Texto(x));
      // Dates travel as text, so one in the canonical form is taken for a date and written in the
      // requested style. Styles 20 and 120 are that same form and need no work.
      if (PareceFechaCanonica(s) && estilo != 120 && estilo != 20)
        if (auto f = LeerFechaGuardada(s)) s = FormatoEstilo(*f, estilo);
    }
    // Without a stated length SQL Server converts to 30 characters; text and ntext have no limit.
    if (largo < 0 && base != "text" && base != "ntext") largo = 30;
    // The length counts characters, so the cut goes through Byte and cannot split an accented
    // letter.
    if (largo > 0 && Caracteres(s) > static_cast<size_t>(largo)) s.resize(Byte(s, static_cast<size_t>(largo)));
    // The cut above guarantees that the text has at most largo characters, so the unsigned
    // subtraction cannot wrap. 'ab' as char(5) gets three spaces.
    if ((base == "char" || base == "nchar") && largo > 0) s.append(static_cast<size_t>(largo) - Caracteres(s), ' ');
    return DevolverTexto(c, s);
  }
  if (base == "int" || base == "integer" || base == "smallint" || base == "tinyint" || base == "bigint") {
    if (t == SQLITE_INTEGER) return sqlite3_result_int64(c, sqlite3_value_int64(x));
    // Decimals are dropped, not rounded: 2.9 gives 2 and -2.9 gives -2.
    if (t == SQLITE_FLOAT) return sqlite3_result_int64(c, static_cast<sqlite3_int64>(std::trunc(sqlite3_value_double(x))));
    std::string s(Texto(x));
    char* fin = nullptr;
    long long n = std::strtoll(s.c_str(), &fin, 10);
    while (fin && *fin == ' ') ++fin;
    // Apart from trailing spaces, the whole text must be an integer: '12 ' is accepted, '12.5' and
    // '12a' are conversion errors.
    if (s.empty() || (fin && *fin)) {
      std::string m = "Conversion failed when converting the varchar value '" + s + "' to data type int.";
      return sqlite3_result_error(c, m.c_str(), -1);
    }
    return sqlite3_result_int64(c, n);
  }
  if (base == "float" || base == "real" || base == "money" || base == "smallmoney" || base == "decimal" ||
      base == "numeric") {
    double d;
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) d = sqlite3_value_double(x);
    else {
      std::string s(Texto(x));
      char* fin = nullptr;
      d = std::strtod(s.c_str(), &fin);
      while (fin && *fin == ' ') ++fin;
      if (s.empty() || (fin && *fin)) {
        std::string m = "Error al convertir el tipo de datos varchar a " + base + ".";
        return sqlite3_result_error(c, m.c_str(), -1);
      }
    }
    // Money keeps four decimals; -1 means no rounding, as for float and real.
    int escala = base == "money" || base == "smallmoney" ? 4 : -1;
    if (base == "decimal" || base == "numeric") {
      auto coma = tipo.find(',');
      // Without a comma the scale is 0, so 'decimal(10)' rounds to a whole number, while
      // 'decimal(10,2)' gives 2.
      escala = coma == std::string::npos ? 0 : std::atoi(tipo.c_str() + coma + 1);
    }
    if (escala >= 0) {
      double f = std::pow(10.0, escala);
      // With scale 2, 12.3456 becomes 1234.56, rounds to 1235 and ends as 12.35. Halves go away
      // from zero.
      d = std::round(d * f) / f;
    }
    return sqlite3_result_double(c, d);
  }
  if (base == "datetime" || base == "smalldatetime" || base == "date" || base == "datetime2") {
    std::optional<Fecha> f;
    // Numbers are days since 1900-01-01; only texts depend on the style.
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) f = FechaArg(x);
    else f = LeerConEstilo(Texto(x), estilo);
    if (!f) {
      std::string m = "Conversion failed when converting date and/or time from character string ('" +
                      std::string(Texto(x)) + "').";
      return sqlite3_result_error(c, m.c_str(), -1);
    }
    // A date keeps the canonical form with its time at 00:00:00, so it still compares with the
    // other stored dates.
    if (base == "date") *f = f->SoloFecha();
    return DevolverTexto(c, FechaCanonica(*f));
  }
  if (base == "bit") {
    if (t == SQLITE_TEXT) {
      std::string s = TextoMinusculas(Texto(x));
      // 'true' and 'false' are known by name in any case; other texts count as 1 when their
      // numeric value is not zero.
      return sqlite3_result_int(c, s == "true" ? 1 : s == "false" ? 0 : (std::atof(s.c_str()) != 0));
    }
    return sqlite3_result_int(c, sqlite3_value_double(x) != 0);
  }
  std::string m = "convert: tipo de dato no soportado '" + tipo + "'";
  sqlite3_result_error(c, m.c_str(), -1);
}

// A text compared with a number: its value as a number, or SQL Server's conversion error.
void FnNum(sqlite3_context* c, int, sqlite3_value** v) {
  int t = sqlite3_value_type(v[0]);
  if (t == SQLITE_NULL) return sqlite3_result_null(c);
  if (t == SQLITE_INTEGER) return sqlite3_result_int64(c, sqlite3_value_int64(v[0]));
  if (t == SQLITE_FLOAT) return sqlite3_result_double(c, sqlite3_value_double(v[0]));
  std::string s(Texto(v[0]));
  std::string n = Trim(s);
  char* fin = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old value would spoil
  // the test below.
  errno = 0;
  long long entero = std::strtoll(n.c_str(), &fin, 10);
  // Integers are tried first to keep all their digits. One too large for 64 bits, such as
  // 9223372036854775808, fails on errno and goes on as a floating-point number.
  if (!n.empty() && fin && !*fin && errno == 0) return sqlite3_result_int64(c, entero);
  double d = std::strtod(n.c_str(), &fin);
  // strtod accepts more than SQL does, so the whole text must be used up, the result finite and
  // the letters of the special forms absent. '1e3' passes and gives 1000.
  bool valido = !n.empty() && fin && !*fin && std::isfinite(d) &&
                n.find_first_of("xXpPiInN") == std::string::npos;  // no hex, inf or nan forms
  if (valido) return sqlite3_result_double(c, d);
  std::string m = "Conversion failed when converting the varchar value '" + s + "' to data type int.";
  sqlite3_result_error(c, m.c_str(), -1);
}

// SQLite keeps the addresses of these for as long as the functions are registered, so they must
// have static lifetime. They are not const because the user data pointer is a plain void*.
Parte kAnio = Parte::Anio, kMes = Parte::Mes, kDia = Parte::Dia;

}  // namespace

// Returns the clock that was in place, so a caller can put it back later. An empty one returns
// getdate to the machine's time.
RelojServidor SetRelojServidor(RelojServidor reloj) {
  RelojServidor previo = std::move(Reloj());
  Reloj() = std::move(reloj);
  return previo;
}

void RegistrarFunciones(sqlite3* db) {
  // Deterministic functions may be computed once for constant arguments and used in indexes.
  // getdate is registered without the flag because its answer changes.
  constexpr int kDet = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  // Replaces SQLite's own NOCASE on this connection. Indexes on such columns are stored in this
  // order, so a change to CompararTexto requires rebuilding those in existing databases.
  sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, Colacion);
  // The LIKE operator calls these functions, so replacing them changes the operator itself; the
  // second form serves LIKE with ESCAPE.
  sqlite3_create_function(db, "like", 2, kDet, nullptr, FnLike, nullptr, nullptr);
  sqlite3_create_function(db, "like", 3, kDet, nullptr, FnLike, nullptr, nullptr);
  sqlite3_create_function(db, "len", 1, kDet, nullptr, FnLen, nullptr, nullptr);
  sqlite3_create_function(db, "kes_left", 2, kDet, nullptr, FnLeft, nullptr, nullptr);
  sqlite3_create_function(db, "kes_right", 2, kDet, nullptr, FnRight, nullptr, nullptr);
  sqlite3_create_function(db, "charindex", 2, kDet, nullptr, FnCharindex, nullptr, nullptr);
  sqlite3_create_function(db, "charindex", 3, kDet, nullptr, FnCharindex, nullptr, nullptr);
  sqlite3_create_function(db, "upper", 1, kDet, nullptr, FnUpper, nullptr, nullptr);
  sqlite3_create_function(db, "lower", 1, kDet, nullptr, FnLower, nullptr, nullptr);
  sqlite3_create_function(db, "replicate", 2, kDet, nullptr, FnReplicate, nullptr, nullptr);
  sqlite3_create_function(db, "space", 1, kDet, nullptr, FnSpace, nullptr, nullptr);
  sqlite3_create_function(db, "getdate", 0, SQLITE_UTF8, nullptr, FnGetdate, nullptr, nullptr);
  sqlite3_create_function(db, "dateadd", 3, kDet, nullptr, FnDateadd, nullptr, nullptr);
  sqlite3_create_function(db, "datediff", 3, kDet, nullptr, FnDatediff, nullptr, nullptr);
  sqlite3_create_function(db, "datepart", 2, kDet, nullptr, FnDatepart, nullptr, nullptr);
  sqlite3_create_function(db, "year", 1, kDet, &kAnio, FnParteFija, nullptr, nullptr);
  sqlite3_create_function(db, "month", 1, kDet, &kMes, FnParteFija, nullptr, nullptr);
  sqlite3_create_function(db, "day", 1, kDet, &kDia, FnParteFija, nullptr, nullptr);
  sqlite3_create_function(db, "kes_num", 1, kDet, nullptr, FnNum, nullptr, nullptr);
  sqlite3_create_function(db, "kes_convert", 2, kDet, nullptr, FnConvert, nullptr, nullptr);
  sqlite3_create_function(db, "kes_convert", 3, kDet, nullptr, FnConvert, nullptr, nullptr);
}

}  // namespace kes::ado
