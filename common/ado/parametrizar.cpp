/*
 * Scans a SQL statement once from left to right, copying it to a new text in which eligible
 * literals become ?1, ?2 and so on, with their values stored in the same order. Each pass of the
 * loop consumes one token and records it in previo, except blanks and comments, which leave previo
 * as it was. That last token, together with visto, decides whether a literal is taken or copied as
 * written. Input it does not handle ends the scan with no result, never a partial one.
 */
#include "common/ado/parametrizar.h"

#include <cctype>
#include <charconv>

#include "common/texto.h"

namespace kes::ado {

namespace {

// Bytes with the high bit set count as letters, so a name with accented UTF-8 characters stays one
// word.
bool LetraDeNombre(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80);
}

}  // namespace

std::optional<Parametrizada> Parametrizar(const std::string& sql) {
  constexpr size_t kMaximo = 100;
  Parametrizada r;
  r.texto.reserve(sql.size());
  const size_t n = sql.size();
  size_t i = 0, profundidad = 0;
  bool primera = true, visto = false;
  std::string previo;  // the last operator or word, upper case
  while (i < n) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      r.texto += c, ++i;
      continue;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      size_t f = sql.find('\n', i);
      f = f == std::string::npos ? n : f;
      r.texto.append(sql, i, f - i), i = f;
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t f = sql.find("*/", i + 2);
      f = f == std::string::npos ? n : f + 2;
      r.texto.append(sql, i, f - i), i = f;
      continue;
    }
    // Literals in an IN list or after LIKE follow "(" or a word, so they stay in the text; so does
    // the 5 of "= -5", which follows "-".
    const bool comparacion = previo == "=" || previo == "==" || previo == "<>" || previo == "!=" ||
                             previo == "<" || previo == ">" || previo == "<=" || previo == ">=";
    // Past the hundredth value the remaining literals are simply copied.
    const bool tomar = visto && comparacion && r.valores.size() < kMaximo;
    if (c == '\'') {
      std::string v;
      size_t j = i + 1;
      for (;; ++j) {
        if (j >= n) return std::nullopt;  // unterminated: left to the engine
        if (sql[j] == '\'') {
          if (j + 1 < n && sql[j + 1] == '\'') {
            // A doubled quote stands for one: 'it''s' is stored as it's.
            v += '\'', ++j;
            continue;
          }
          break;
        }
        v += sql[j];
      }
      if (tomar) {
        r.valores.push_back(ValorTomado{ValorTomado::Texto, std::move(v)});
        r.texto += "?" + std::to_string(r.valores.size());
      } else {
        r.texto.append(sql, i, j + 1 - i);
      }
      i = j + 1, previo = "'";
      continue;
    }
    // Quoted names are copied whole so that a "?" or quote inside them is not read as a token.
    if (c == '"' || c == '[' || c == '`') {
      const char cierre = c == '[' ? ']' : c;
      size_t f = sql.find(cierre, i + 1);
      if (f == std::string::npos) return std::nullopt;
      r.texto.append(sql, i, f + 1 - i), i = f + 1, previo = "N";
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
      size_t j = i, digitos = 0, puntos = 0;
      while (j < n && (std::isdigit(static_cast<unsigned char>(sql[j])) || sql[j] == '.')) {
        if (sql[j] == '.') ++puntos;
        else ++digitos;
        ++j;
      }
      // In "1e5" or "0x1F" a letter follows the digits, so the number is copied and the rest is
      // read as a word.
      const bool plano = j >= n || !LetraDeNombre(sql[j]);  // no exponent, no hexadecimal, no name
      ValorTomado v{puntos == 0 ? ValorTomado::Entero : ValorTomado::Real, {}};
      bool exacto = false;
      // Eighteen digits always fit a long long, and fifteen significant digits survive a double.
      if (plano && puntos == 0 && digitos <= 18)
        exacto = std::from_chars(sql.data() + i, sql.data() + j, v.entero).ec == std::errc();
      else if (plano && puntos == 1 && digitos <= 15)
        exacto = std::from_chars(sql.data() + i, sql.data() + j, v.real).ec == std::errc();
      if (tomar && exacto) {
        r.valores.push_back(std::move(v));
        r.texto += "?" + std::to_string(r.valores.size());
      } else {
        r.texto.append(sql, i, j - i);
      }
      i = j, previo = "0";
      continue;
    }
    if (LetraDeNombre(c)) {
      // Only a leading "$" ends the scan; inside a word, as in a$b, it is part of the name.
      if (c == '$') return std::nullopt;  // a parameter of its own
      size_t j = i;
      while (j < n && LetraDeNombre(sql[j])) ++j;
      std::string palabra = TextoMayusculas(std::string_view(sql).substr(i, j - i));
      if (primera) {
        if (palabra != "SELECT" && palabra != "UPDATE" && palabra != "DELETE" && palabra != "INSERT" &&
            palabra != "WITH")
          return std::nullopt;
        primera = false;
      }
      // A WHERE inside parentheses does not count, but once visto is set it stays set, so later
      // subqueries have their literals taken too.
      if (profundidad == 0 && (palabra == "WHERE" || palabra == "SET")) visto = true;
      r.texto.append(sql, i, j - i), i = j, previo = std::move(palabra);
      continue;
    }
    if (c == '?' || c == ':' || c == '@' || c == '#') return std::nullopt;  // parameters of its own
    if (c == '(') ++profundidad;
    if (c == ')' && profundidad > 0) --profundidad;
    // Two-character operators are kept together so that previo holds "<=" or "<>" whole.
    size_t largo = 1;
    if (i + 1 < n && std::string_view("<>=!|").find(c) != std::string_view::npos &&
        std::string_view("<>=|").find(sql[i + 1]) != std::string_view::npos)
      largo = 2;
    previo = sql.substr(i, largo);
    r.texto.append(sql, i, largo), i += largo;
  }
  if (r.valores.empty()) return std::nullopt;
  return r;
}

}  // namespace kes::ado
