/*
 * Text, number, path and error helpers gathered in UtilesComunes, with one shared instance that
 * gUtilesComunes builds on first use. Number conversions share one path: Normalizar turns text in
 * the regional format into plain text with a "." decimal point, and Money or double is then parsed
 * from that. Text that is no number ends in a type mismatch error, and a whole number outside 32
 * bits in an overflow error. Character counts and cuts step through UTF-8 sequences, so lengths
 * are in characters and not bytes.
 */
#include "common/utiles_comunes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/cifrado.h"
#include "common/mensajes.h"
#include "common/regional.h"

namespace kes {
namespace {

[[noreturn]] void NoCoincide() { throw Error(err::TypeMismatch, "No coinciden los tipos"); }
[[noreturn]] void Desborde() { throw Error(err::Overflow, "Desbordamiento"); }

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Byte length of the UTF-8 sequence that starts with b (1 for stray bytes).
size_t LargoSecuencia(unsigned char b) {
  // The result is at least 1 for any byte, so loops that advance by it always end. Bytes from 0xF8
  // up fail this test and get 1 from the next.
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

// The code point of the well-formed UTF-8 sequence at s[i] of `largo` bytes; -1 otherwise.
long CodigoDe(std::string_view s, size_t i, size_t largo) {
  if (i + largo > s.size()) return -1;
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (largo == 1) return b0 < 0x80 ? b0 : -1;
  // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
  // For "ñ" (C3 B1) that gives 3, and the loop makes (3 << 6) | 0x31 = 0xF1.
  long c = b0 & (0x7F >> largo);
  for (size_t k = 1; k < largo; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return -1;
    c = (c << 6) | (b & 0x3F);
  }
  return c;
}

// A letter, digit or blank kept by LimpiaCadena: ASCII, and the Latin-1 letters (not × or ÷).
bool EsLetraDigitoOBlanco(long c) {
  if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

// Byte offset of the character number n (or the size when the text is shorter).
size_t BytesDe(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) i += LargoSecuencia(static_cast<unsigned char>(s[i]));
  // A sequence cut off at the end of the text can carry i past the size.
  return std::min(i, s.size());
}

// The mantissa of t (sign and blanks skipped, up to an exponent) written as thousands
// grouped by sep: "1.234", "12.345.678". A first group starting with 0 is no grouping.
bool AgrupacionValida(std::string_view t, char sep) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  while (i < t.size() && t[i] == ' ') ++i;
  size_t fin = t.find_first_of("eE", i);
  std::string_view m = t.substr(i, fin == std::string_view::npos ? std::string_view::npos : fin - i);
  size_t p = m.find(sep);
  if (p == std::string_view::npos || p == 0 || p > 3 || m[0] == '0') return false;
  for (size_t k = 0; k < m.size(); ++k) {
    // Separators must stand at p and every fourth place after it. In "12.345.678" p is 2, so they
    // fall at 2 and 6, and the 8 characters from p on make whole groups. "1.23" fails because 3 is
    // not a multiple of 4.
    bool separador = k >= p && (k - p) % 4 == 0;
    if (separador ? m[k] != sep : !EsDigito(m[k])) return false;
  }
  return (m.size() - p) % 4 == 0;
}

// Number text -> plain text with "." decimal point, no grouping, "-" sign and optional
// exponent; "0" for a blank text; nullopt when it is no number.
std::optional<std::string> Normalizar(std::string_view texto) {
  const std::string t = RecortarBlancos(texto);
  if (t.empty()) return std::string("0");
  const auto& r = ConfigRegional();
  char dec = r.decimal, grupo = r.miles;
  // Where "." groups thousands, a lone "." that cannot be grouping is read as the decimal point:
  // "1.5" stays 1.5 and "1234.567" keeps its decimals, while "1.234" means 1234. Setting grupo to
  // 0 turns grouping off for the rest of the parse.
  if (grupo == '.' && t.find(dec) == std::string_view::npos && std::count(t.begin(), t.end(), '.') == 1 &&
      !AgrupacionValida(t, '.')) {
    dec = '.';
    grupo = 0;
  }
  std::string n;
  size_t i = 0;
  if (t[i] == '-' || t[i] == '+') {
    // A leading "+" is dropped; only "-" is copied.
    if (t[i] == '-') n += '-';
    ++i;
    while (i < t.size() && t[i] == ' ') ++i;
  }
  bool punto = false, digitos = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (EsDigito(c)) {
      n += c;
      digitos = true;
    } else if (c == dec && !punto) {
      n += '.';
      // From here on a grouping or second decimal character stops the loop, and the leftover text
      // is rejected below. With "," as decimal and "." as grouping, "1.234,50" gives "1234.50" and
      // "1,2.3" gives nullopt.
      punto = true;
    } else if (grupo && c == grupo && !punto) {
      continue;
    } else {
      break;
    }
  }
  if (!digitos) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    n += 'e';
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) n += t[i++];
    // Remembers the length so that an exponent without digits, as in "1e" or "1e-", is rejected.
    size_t antes = n.size();
    while (i < t.size() && EsDigito(t[i])) n += t[i++];
    if (n.size() == antes) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return n;
}

// Matches are found in donde but copied from texto at the same offsets. The search resumes after
// each match, so inserted text is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
// An empty buscar returns early, since it would match without advancing.
std::string ReemplazarEn(std::string_view texto, std::string_view donde, std::string_view buscar,
                         std::string_view poner) {
  // donde is texto or a same-length case-folded copy of it.
  if (buscar.empty()) return std::string(texto);
  std::string r;
  size_t i = 0;
  for (;;) {
    size_t p = donde.find(buscar, i);
    if (p == std::string_view::npos) break;
    r.append(texto.substr(i, p - i));
    r.append(poner);
    i = p + buscar.size();
  }
  r.append(texto.substr(i));
  return r;
}

// Two texts compare without regard to case; any other pair uses Variant's own equality.
bool Iguales(const Variant& a, const Variant& b) {
  if (a.EsTexto() && b.EsTexto()) return IgualSinCaso(a.str(), b.str());
  return a == b;
}

std::unique_ptr<UtilesComunes> g_utiles;

}  // namespace

size_t LargoTexto(std::string_view texto) {
  size_t n = 0;
  for (size_t i = 0; i < texto.size(); i += LargoSecuencia(static_cast<unsigned char>(texto[i]))) ++n;
  return n;
}

// Cuts between characters: "año" cut to 2 gives "añ", which is 3 bytes.
std::string UtilesComunes::CortaTexto(std::string_view texto, int largo) const {
  if (largo <= 0) return {};
  return std::string(texto.substr(0, BytesDe(texto, static_cast<size_t>(largo))));
}

std::string UtilesComunes::LimpiaCadena(std::string_view texto) const {
  std::string r;
  for (size_t i = 0; i < texto.size();) {
    const size_t largo = LargoSecuencia(static_cast<unsigned char>(texto[i]));
    const long c = CodigoDe(texto, i, largo);
    if (c >= 0 && EsLetraDigitoOBlanco(c)) r.append(texto.substr(i, largo));
    // Limits the step to what is left when the last sequence is cut short.
    i += std::min(largo, texto.size() - i);
  }
  // Trimmed last, because dropping symbols can expose blanks at the ends: "(a) !" becomes "a " and
  // then "a".
  return Trim(r);
}

Money UtilesComunes::TextoAMoneda(std::string_view texto) const {
  auto n = Normalizar(texto);
  if (!n) NoCoincide();
  // The point is "." whatever the regional setting, because Normalizar has already converted it.
  auto m = Money::Parse(*n, '.');
  if (!m) NoCoincide();
  return *m;
}

double UtilesComunes::TextoADoble(std::string_view texto) const {
  auto n = Normalizar(texto);
  if (!n) NoCoincide();
  std::optional<double> d = DobleDePlano(*n);
  if (!d) NoCoincide();
  return *d;
}

int32_t UtilesComunes::TextoALong(std::string_view texto) const {
  double d = std::nearbyint(TextoADoble(texto));  // half to even in the default rounding mode
  // Rounding comes first, so 2147483647.4 fits and 2147483647.5 overflows. The negated test also
  // rejects NaN, which fails both comparisons.
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) Desborde();
  return static_cast<int32_t>(d);
}

Variant UtilesComunes::ValorSinNulo(const Variant& valor) const { return valor.IsNull() ? Variant("") : valor; }

// Counts the steps from blank to non-blank, so runs of blanks and blanks at the ends add nothing.
int UtilesComunes::CuentaPalabras(std::string_view texto) const {
  int n = 0;
  bool dentro = false;
  for (char c : texto) {
    if (EsBlanco(c)) {
      dentro = false;
    } else if (!dentro) {
      dentro = true;
      ++n;
    }
  }
  return n;
}

std::string UtilesComunes::QuitaCaracteres(std::string_view texto, std::string_view car1, std::string_view car2,
                                           std::string_view car3) const {
  std::string r(texto);
  // Each argument is removed as a whole string, not as a set of characters, and later passes see
  // the earlier result: removing "." and then "--" turns "x-.-y" into "xy". Empty arguments change
  // nothing.
  for (auto car : {car1, car2, car3}) r = Reemplaza(r, car, "");
  return r;
}

std::string UtilesComunes::Reemplaza(std::string_view texto, std::string_view buscar, std::string_view poner) const {
  return ReemplazarEn(texto, texto, buscar, poner);
}

std::string UtilesComunes::ReemplazaTexto(std::string_view texto, std::string_view buscar,
                                          std::string_view poner) const {
  // Only the search uses the lowered copy; the text kept in the result has its original case.
  std::string donde = TextoMinusculas(texto);
  return ReemplazarEn(texto, donde, TextoMinusculas(buscar), poner);
}

// Pads on the left to largo characters: "12" with 5 gives three blanks and "12". A code that is
// too long, or a negative largo, returns codigo itself.
std::string UtilesComunes::RellenaCodigo(std::string_view codigo, int largo) const {
  const std::string_view c = VistaSinBlancos(codigo);
  // A character takes at most 4 bytes: longer texts need no count.
  if (largo < 0 || c.size() > 4 * static_cast<size_t>(largo)) return std::string(codigo);
  size_t n = LargoTexto(c);
  if (n > static_cast<size_t>(largo)) return std::string(codigo);
  std::string r(static_cast<size_t>(largo) - n, ' ');
  r += c;
  return r;
}

// True as soon as one character is no digit, so "12A" and "-5" are text codes; an empty code is
// not.
bool UtilesComunes::EsCodigoTexto(std::string_view codigo) const {
  const std::string c = RecortarBlancos(codigo);
  return std::any_of(c.begin(), c.end(), [](char ch) { return !EsDigito(ch); });
}

bool UtilesComunes::EstaEnLista(const Variant& valor, std::initializer_list<Variant> lista) const {
  return std::any_of(lista.begin(), lista.end(), [&](const Variant& v) { return Iguales(valor, v); });
}

bool UtilesComunes::EstaEnLista(const Variant& valor, const std::vector<Variant>& lista) const {
  return std::any_of(lista.begin(), lista.end(), [&](const Variant& v) { return Iguales(valor, v); });
}

std::string UtilesComunes::AgregaBarra(std::string_view ruta) const {
  std::string r(ruta);
  // An empty path stays empty, as adding the slash would turn it into the root folder.
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

// "/a/b.tar.gz" gives "/a/", "b.tar" and "gz". The dot is looked for after the last slash only, so
// one in a folder name does not count.
PartesRuta UtilesComunes::DivideRuta(std::string_view ruta) const {
  PartesRuta partes;
  const size_t barra = ruta.find_last_of("/\\");
  const size_t inicio = barra == std::string_view::npos ? 0 : barra + 1;
  partes.Carpeta = std::string(ruta.substr(0, inicio));
  const std::string_view nombre = ruta.substr(inicio);
  const size_t punto = nombre.rfind('.');
  // Without a dot punto is npos, and substr then takes the whole name.
  partes.Archivo = std::string(nombre.substr(0, punto));
  if (punto != std::string_view::npos) partes.Extension = std::string(nombre.substr(punto + 1));
  return partes;
}

int UtilesComunes::ManejaError(const Error& error, std::optional<int> botones, const std::string& rutina) const {
  std::string titulo = "Aviso al Operador";
  const std::string r = RecortarBlancos(rutina);
  if (!r.empty()) titulo += " - " + std::string(r);
  std::string prompt = "Ha ocurrido el siguiente error (" + std::to_string(error.Number) + ") " + error.Description;
  // Returns the answer of the message box. A given botones replaces the default buttons and icon
  // together.
  return MsgBox(prompt, botones.value_or(vb::AbortRetryIgnore | vb::Critical), titulo);
}

// The kes:: qualifier is needed: without it the call would find this member and recurse.
std::string UtilesComunes::Cifrar(std::string_view texto) const { return kes::Cifrar(texto); }
std::string UtilesComunes::Descifrar(std::string_view texto) const { return kes::Descifrar(texto); }

// The reference is valid until LiberarUtilesComunes; a later call builds a new instance.
UtilesComunes& gUtilesComunes() {
  if (!g_utiles) g_utiles = std::make_unique<UtilesComunes>();
  return *g_utiles;
}

void LiberarUtilesComunes() { g_utiles.reset(); }

std::function<int(const Error&)> ManejaErrorEn(const char* rutina) {
  // Only the pointer is captured, so rutina must outlive the returned function, as a string
  // literal does. The instance is fetched at each call, so the handler still works after
  // LiberarUtilesComunes.
  return [rutina](const Error& e) { return gUtilesComunes().ManejaError(e, std::nullopt, rutina); };
}

}  // namespace kes
