#pragma once
// Small lexical helpers shared by the SQL text rewriters: case-insensitive search and
// replacement, and the marking of quoted literals so that rewriting never touches them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/texto.h"

namespace kes::sqllex {

// Characters that can continue a name: letters, digits, "_", "@", "#", "$" and any
// non-ASCII byte.
bool EsCaracterNombre(char c);
// Blanks and case-insensitive search come from common/texto.h.

// One flag per character: true when it belongs to a single-quoted literal (quotes included;
// "''" inside a literal is an escaped quote). Quotes inside "--" and "/* */" comments open no
// literal. An unmatched quote marks the rest of the text; cerrado (when given) then becomes false.
std::vector<bool> MarcarLiterales(std::string_view texto, bool* cerrado = nullptr);

struct OpcionesBusqueda {
  bool palabraIzquierda = false;  // the character before the match must not continue a name
  bool palabraDerecha = false;    // the character after the match must not continue a name
};

// First occurrence outside literals (ignoring case) at or after desde; npos when none.
size_t BuscarFueraDeLiterales(std::string_view texto, const std::vector<bool>& literal, std::string_view buscado,
                              size_t desde = 0, OpcionesBusqueda op = {});
bool ContieneFueraDeLiterales(std::string_view texto, std::string_view buscado, OpcionesBusqueda op = {});
// Replaces every occurrence outside literals, ignoring case, scanning from the start.
std::string ReemplazarFueraDeLiterales(std::string_view texto, std::string_view buscar, std::string_view poner,
                                       OpcionesBusqueda op = {});

// Parenthesis depth before each character, literals ignored (entry size() is the final depth).
std::vector<int> Profundidades(std::string_view texto, const std::vector<bool>& literal);

}  // namespace kes::sqllex
