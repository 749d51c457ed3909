/*
 * Cuts SQL text into tokens and groups the tokens into statements. Tokenizar scans once from left
 * to right and keeps blanks and comments, so joining the tokens gives back the input, except for
 * `#date#` literals, which become quoted ones. Dividir walks that list and closes a statement at a
 * semicolon, at GO alone on its line, or at certain keywords that begin a line. Parenthesis depth
 * and the words already seen in the statement decide whether such a point really cuts. Tokens
 * emptied by later rewriting count as absent for EsSignificativo.
 */
#include "common/ado/reescritor_lexico.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "common/ado/funciones.h"
#include "common/texto.h"

namespace kes::ado::lexico {

namespace {

// `@` and `#` begin variables and temporary names. Bytes from 0x80 up count as letters, so a UTF-8
// letter does not break its word; the casts are needed because isalpha is undefined for negative
// values.
bool EsInicioPalabra(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' ||
         (static_cast<unsigned char>(c) & 0x80);
}
bool EsPalabra(char c) { return EsInicioPalabra(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$'; }

}  // namespace

std::vector<Token> Tokenizar(std::string_view s) {
  std::vector<Token> r;
  size_t i = 0, n = s.size();
  // Takes the text from `desde` up to the current `i`, so `i` must be moved past the token before
  // the call.
  auto agregar = [&](T t, size_t desde) { r.push_back({t, std::string(s.substr(desde, i - desde))}); };
  while (i < n) {
    size_t a = i;
    char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      agregar(T::Blanco, a);
    } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n' && s[i] != '\r') ++i;
      agregar(T::Comentario, a);
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t f = s.find("*/", i + 2);
      i = f == std::string_view::npos ? n : f + 2;
      agregar(T::Comentario, a);
    } else if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'')) {
      // N and its quote are skipped together. This branch stands before the one for words, which
      // would otherwise take the N alone. A doubled quote stays inside the literal; an unclosed
      // one runs to the end of the text.
      i += c == '\'' ? 1 : 2;
      while (i < n) {
        if (s[i] == '\'') {
          if (i + 1 < n && s[i + 1] == '\'') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      agregar(T::Texto, a);
    } else if (c == '[') {
      while (i < n) {
        if (s[i] == ']') {
          if (i + 1 < n && s[i + 1] == ']') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      agregar(T::Corchete, a);
    } else if (c == '"') {
      ++i;
      while (i < n) {
        if (s[i] == '"') {
          if (i + 1 < n && s[i + 1] == '"') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      agregar(T::Comillas, a);
    } else if (c == '#' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
      // Access-style date literal #dd/mm/yyyy#; anything else is a word (#temp).
      size_t f = s.find('#', i + 1);
      // The length limit and the successful reading keep two temporary names on one line, such as
      // `#1a` and `#2b`, from being taken for a date.
      if (f != std::string_view::npos && f - i <= 24 && LeerFechaLiteral(s.substr(i + 1, f - i - 1))) {
        i = f + 1;
        agregar(T::Texto, a);
        r.back().texto = "'" + FechaCanonica(*LeerFechaLiteral(s.substr(a + 1, f - a - 1))) + "'";
      } else {
        ++i;
        while (i < n && EsPalabra(s[i])) ++i;
        agregar(T::Palabra, a);
      }
    } else if (EsInicioPalabra(c)) {
      while (i < n && EsPalabra(s[i])) ++i;
      agregar(T::Palabra, a);
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      while (i < n && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      // The exponent is taken only if a digit follows: `1e-5` is one number, while `1em` gives the
      // number 1 and the word `em`.
      if (i < n && (s[i] == 'e' || s[i] == 'E') && i + 1 < n &&
          (std::isdigit(static_cast<unsigned char>(s[i + 1])) ||
           ((s[i + 1] == '+' || s[i + 1] == '-') && i + 2 < n && std::isdigit(static_cast<unsigned char>(s[i + 2]))))) {
        i += 2;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
      }
      agregar(T::Numero, a);
    } else {
      // Two-character operators must stay whole, because EsComparacion compares the full text of
      // the token.
      static const char* dobles[] = {"<=", ">=", "<>", "!=", "||", "!<", "!>", "==", "::"};
      i += 1;
      for (auto d : dobles)
        if (a + 1 < n && s[a] == d[0] && s[a + 1] == d[1]) {
          i = a + 2;
          break;
        }
      agregar(T::Simbolo, a);
    }
  }
  return r;
}

// Compares whole words without regard to case. Quoted names and literals never match, so
// `[select]` is not the keyword.
bool Igual(const Token& t, const char* palabra) {
  return t.tipo == T::Palabra && t.texto.size() == std::strlen(palabra) &&
         strncasecmp(t.texto.c_str(), palabra, t.texto.size()) == 0;
}

bool EsSignificativo(const Token& t) { return t.tipo != T::Blanco && t.tipo != T::Comentario && !t.texto.empty(); }

namespace {

// Looks at the preceding token alone: a word that follows a block comment on the same line does
// not begin the line.
bool HayLineaAntes(const std::vector<Token>& v, size_t i) {
  if (i == 0) return true;
  const Token& t = v[i - 1];
  if (t.tipo == T::Blanco) return t.texto.find_first_of("\r\n") != std::string::npos;
  return t.tipo == T::Comentario && t.texto.rfind("--", 0) == 0;
}

}  // namespace

std::vector<std::vector<Token>> Dividir(std::vector<Token> toks) {
  std::vector<std::vector<Token>> r;
  std::vector<Token> actual;
  int prof = 0;
  std::string primera;       // first word of the current statement
  bool vioValuesOSelect = false, vioSet = false, enTrigger = false;
  long ultimoSig = -1;       // index in `actual` of the last significant token
  // Stores the current statement unless it has nothing but blanks and comments, then resets the
  // state for the next one.
  auto cerrar = [&] {
    bool vacia = true;
    for (auto& t : actual)
      if (EsSignificativo(t)) vacia = false;
    if (!vacia) r.push_back(std::move(actual));
    actual.clear();
    primera.clear();
    vioValuesOSelect = vioSet = enTrigger = false;
    ultimoSig = -1;
  };
  for (size_t i = 0; i < toks.size(); ++i) {
    Token& t = toks[i];
    // Semicolons inside a trigger body belong to the trigger and do not cut.
    if (t.tipo == T::Simbolo && t.texto == ";" && prof == 0 && !enTrigger) {
      cerrar();
      continue;
    }
    if (prof == 0 && t.tipo == T::Palabra && !enTrigger) {
      bool linea = HayLineaAntes(toks, i);
      bool corta = false;
      std::string p = TextoMayusculas(t.texto);
      if (Igual(t, "GO") && linea) {
        size_t k = i + 1;
        // `GO` followed by something else on its line, such as an alias or a count, is not a
        // separator.
        bool solo = k >= toks.size() || (toks[k].tipo == T::Blanco && toks[k].texto.find_first_of("\r\n") != std::string::npos) ||
                    toks[k].tipo == T::Comentario;
        if (solo) {
          cerrar();
          continue;
        }
      }
      // Lets statements without semicolons be told apart by line. `INSERT INTO t` with SELECT on
      // the next line stays whole, since no VALUES or SELECT was seen yet; another SELECT
      // beginning a line after that one starts a new statement. The same holds for the first SET
      // of an UPDATE.
      if (linea && !primera.empty()) {
        const Token* ant = ultimoSig >= 0 ? &actual[static_cast<size_t>(ultimoSig)] : nullptr;
        bool despuesDeGatillo = ant && (Igual(*ant, "ON") || Igual(*ant, "OF") || Igual(*ant, "BEFORE") ||
                                        Igual(*ant, "AFTER") || Igual(*ant, "FOR") || Igual(*ant, "INSTEAD") ||
                                        Igual(*ant, "OR"));
        // After ON, OR, AFTER and the like the word continues a clause, as in `ON DELETE CASCADE`
        // broken after ON.
        if (p == "INSERT" || p == "DELETE" || p == "UPDATE") corta = !despuesDeGatillo;
        else if (p == "BEGIN" || p == "COMMIT" || p == "ROLLBACK" || p == "CREATE" || p == "DROP" ||
                 p == "ALTER" || p == "TRUNCATE" || p == "DECLARE" || p == "EXEC" || p == "EXECUTE" ||
                 p == "PRINT" || p == "USE")
          corta = true;
        else if (p == "SELECT")
          corta = !(ant && (Igual(*ant, "UNION") || Igual(*ant, "ALL") || Igual(*ant, "EXCEPT") ||
                            Igual(*ant, "INTERSECT") || Igual(*ant, "AS"))) &&
                  !(primera == "INSERT" && !vioValuesOSelect);
        else if (p == "SET")
          corta = !(primera == "UPDATE" && !vioSet);
        if (corta) cerrar();
      }
      if (primera.empty()) primera = p;
      if (p == "VALUES" || p == "SELECT") vioValuesOSelect = true;
      if (p == "SET") vioSet = true;
      if (p == "TRIGGER" && primera == "CREATE") enTrigger = true;
    }
    // An END outside parentheses leaves the trigger state, so the next semicolon cuts again.
    if (enTrigger && Igual(t, "END") && prof == 0) {
      actual.push_back(t);
      enTrigger = false;
      ultimoSig = static_cast<long>(actual.size()) - 1;
      continue;
    }
    if (t.tipo == T::Simbolo && t.texto == "(") ++prof;
    // Never goes below zero: a stray closing parenthesis would otherwise keep the depth from being
    // 0 and stop further cuts.
    if (t.tipo == T::Simbolo && t.texto == ")" && prof > 0) --prof;
    actual.push_back(t);
    if (EsSignificativo(actual.back())) ultimoSig = static_cast<long>(actual.size()) - 1;
  }
  cerrar();
  return r;
}

}  // namespace kes::ado::lexico
