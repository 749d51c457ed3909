/*
 * Works on UTF-8 text byte by byte, without a locale: case changes touch ASCII letters and the
 * two-byte letters that start with 0xC3, and other bytes pass unchanged. CambiarCaso converts
 * whole texts, while Plegado gives the same lower-case byte one at a time, so that comparisons
 * need no copies. IgualSinCaso, BuscarSinCaso and ContieneSinCaso rest on EmpiezaSinCaso, which
 * compares equal byte counts; that works because a case change keeps the length.
 */
#include "common/texto.h"

namespace kes {
namespace {

std::string CambiarCaso(std::string_view s, bool mayusculas) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    auto b = static_cast<unsigned char>(r[i]);
    if (b < 0x80) {
      if (mayusculas && b >= 'a' && b <= 'z') r[i] = static_cast<char>(b - 32);
      if (!mayusculas && b >= 'A' && b <= 'Z') r[i] = static_cast<char>(b + 32);
    } else if (b == 0xC3 && i + 1 < r.size()) {
      auto c = static_cast<unsigned char>(r[i + 1]);
      // In this block the two cases lie 0x20 apart: á is C3 A1 and Á is C3 81. B7 and 97 are the
      // signs ÷ and ×, not letters, and BF (ÿ) stays because its capital lies outside the block.
      if (mayusculas && c >= 0xA0 && c <= 0xBE && c != 0xB7) r[i + 1] = static_cast<char>(c - 0x20);
      if (!mayusculas && c >= 0x80 && c <= 0x9E && c != 0x97) r[i + 1] = static_cast<char>(c + 0x20);
      ++i;
    }
  }
  return r;
}

// Byte i of s in lower case, as CambiarCaso would write it.
unsigned char Plegado(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
  // A lead byte before the start of the view is not seen, so a view that begins on a second byte
  // leaves it as it is.
  if (i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC3 && b >= 0x80 && b <= 0x9E && b != 0x97)
    return static_cast<unsigned char>(b + 0x20);
  return b;
}

}  // namespace

std::string LTrim(std::string_view t) {
  size_t a = t.find_first_not_of(' ');
  return a == std::string_view::npos ? std::string() : std::string(t.substr(a));
}
std::string RTrim(std::string_view t) {
  size_t b = t.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(t.substr(0, b + 1));
}
std::string Trim(std::string_view t) {
  size_t a = t.find_first_not_of(' ');
  return a == std::string_view::npos ? std::string() : std::string(t.substr(a, t.find_last_not_of(' ') + 1 - a));
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view VistaSinBlancos(std::string_view s) {
  while (!s.empty() && EsBlanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && EsBlanco(s.back())) s.remove_suffix(1);
  return s;
}

std::string RecortarBlancos(std::string_view s) { return std::string(VistaSinBlancos(s)); }

bool EnBlanco(std::string_view s) {
  for (char c : s)
    if (!EsBlanco(c)) return false;
  return true;
}

std::string TextoMayusculas(std::string_view texto) { return CambiarCaso(texto, true); }
std::string TextoMinusculas(std::string_view texto) { return CambiarCaso(texto, false); }

std::string NombrePropio(std::string_view texto) {
  std::string r = CambiarCaso(texto, false);
  bool inicio = true;
  for (size_t i = 0; i < r.size(); ++i) {
    const bool dosBytes = static_cast<unsigned char>(r[i]) == 0xC3 && i + 1 < r.size();
    // A two-byte letter goes to CambiarCaso whole, since its second byte alone would not be
    // recognised: "ñandú" becomes "Ñandú".
    if (inicio) r.replace(i, dosBytes ? 2 : 1, CambiarCaso(std::string_view(r).substr(i, dosBytes ? 2 : 1), true));
    inicio = EsBlanco(r[i]);
    if (dosBytes) ++i;
  }
  return r;
}

bool IgualSinCaso(std::string_view a, std::string_view b) { return a.size() == b.size() && EmpiezaSinCaso(a, 0, b); }

bool EmpiezaSinCaso(std::string_view texto, size_t pos, std::string_view buscado) {
  // Compared by subtraction, once pos is known to be in range, so that nothing wraps around.
  if (pos > texto.size() || texto.size() - pos < buscado.size()) return false;
  std::string_view t = texto.substr(pos, buscado.size());
  for (size_t i = 0; i < t.size(); ++i)
    if (Plegado(t, i) != Plegado(buscado, i)) return false;
  return true;
}

size_t BuscarSinCaso(std::string_view texto, std::string_view buscado, size_t desde) {
  if (buscado.empty() || texto.size() < buscado.size()) return std::string_view::npos;
  // The last start tried is where buscado still fits: 5 bytes of text and 3 sought give positions
  // 0 to 2.
  for (size_t i = desde; i + buscado.size() <= texto.size(); ++i)
    if (EmpiezaSinCaso(texto, i, buscado)) return i;
  return std::string_view::npos;
}

bool ContieneSinCaso(std::string_view texto, std::string_view parte) {
  return parte.empty() || BuscarSinCaso(texto, parte) != std::string_view::npos;
}

std::string Entrecomillar(std::string_view texto) {
  std::string r = "'";
  for (char c : texto) {
    r += c;
    if (c == '\'') r += '\'';
  }
  r += '\'';
  return r;
}

}  // namespace kes
