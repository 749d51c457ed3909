/*
 * Finds and replaces SQL text without touching quoted literals. MarcarLiterales first gives one
 * flag per character; the searches and Profundidades read those flags, so the flags must come from
 * exactly the text being scanned and be marked again after any edit.
 */
#include "data/sql_lexico.h"

#include <cctype>

namespace kes::sqllex {

bool EsCaracterNombre(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '@' || c == '#' || c == '$' || u >= 0x80;
}

std::vector<bool> MarcarLiterales(std::string_view t, bool* cerrado) {
  std::vector<bool> m(t.size(), false);
  bool dentro = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!dentro) {
      if (t[i] == '\'') {
        dentro = true;
        m[i] = true;
      } else if (t.substr(i, 2) == "--") {  // comments: quotes in them open no literal
        // The jump lands on the line end, and the loop's own step moves past it. Comment
        // characters stay unmarked, so searches do look inside comments.
        i = t.find('\n', i);
        if (i == std::string_view::npos) break;
      } else if (t.substr(i, 2) == "/*") {
        i = t.find("*/", i + 2);
        if (i == std::string_view::npos) break;
        ++i;
      }
      continue;
    }
    m[i] = true;
    if (t[i] == '\'') {
      // In 'it''s' the first inner quote sees another quote next to it, so both are marked and the
      // literal goes on; the last quote has none after it and closes it.
      if (i + 1 < t.size() && t[i + 1] == '\'') {
        m[++i] = true;  // escaped quote
      } else {
        dentro = false;
      }
    }
  }
  if (cerrado) *cerrado = !dentro;
  return m;
}

static bool Aislada(std::string_view t, size_t pos, size_t largo, OpcionesBusqueda op) {
  if (op.palabraIzquierda && pos > 0 && EsCaracterNombre(t[pos - 1])) return false;
  if (op.palabraDerecha && pos + largo < t.size() && EsCaracterNombre(t[pos + largo])) return false;
  return true;
}

size_t BuscarFueraDeLiterales(std::string_view t, const std::vector<bool>& lit, std::string_view b, size_t desde,
                              OpcionesBusqueda op) {
  for (size_t i = BuscarSinCaso(t, b, desde); i != std::string_view::npos; i = BuscarSinCaso(t, b, i + 1)) {
    bool fuera = true;
    // One marked character is enough to reject a match, so text that straddles the edge of a
    // literal is not found.
    for (size_t k = i; k < i + b.size() && fuera; ++k) fuera = !lit[k];
    if (fuera && Aislada(t, i, b.size(), op)) return i;
  }
  return std::string_view::npos;
}

bool ContieneFueraDeLiterales(std::string_view t, std::string_view b, OpcionesBusqueda op) {
  return BuscarFueraDeLiterales(t, MarcarLiterales(t), b, 0, op) != std::string_view::npos;
}

std::string ReemplazarFueraDeLiterales(std::string_view t, std::string_view buscar, std::string_view poner,
                                       OpcionesBusqueda op) {
  auto lit = MarcarLiterales(t);
  std::string r;
  size_t desde = 0;
  for (size_t i = BuscarFueraDeLiterales(t, lit, buscar, 0, op); i != std::string_view::npos;
       i = BuscarFueraDeLiterales(t, lit, buscar, desde, op)) {
    r.append(t.substr(desde, i - desde));
    r.append(poner);
    // Searching resumes after the replaced text in the original, so the flags stay aligned and the
    // inserted text is never searched again.
    desde = i + buscar.size();
  }
  r.append(t.substr(desde));
  return r;
}

// For "a(b)" the depths are 0, 0, 1, 1, 0: an opening parenthesis has the depth outside it, its
// closing one the depth inside. A closing parenthesis without a partner leaves the depth at 0.
std::vector<int> Profundidades(std::string_view t, const std::vector<bool>& lit) {
  std::vector<int> p(t.size() + 1, 0);
  int d = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    p[i] = d;
    if (lit[i]) continue;
    if (t[i] == '(') ++d;
    else if (t[i] == ')' && d > 0) --d;
  }
  p[t.size()] = d;
  return p;
}

}  // namespace kes::sqllex
