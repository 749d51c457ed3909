#pragma once
// Small lexical helpers shared by the SQL text rewriters: case-insensitive search and
// replacement, and the marking of quoted literals so that rewriting never touches them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kes::sqllex {

// Characters that can continue a name: letters, digits, "_", "@", "#", "$" and any
// non-ASCII byte.
bool EsCaracterNombre(char c);
bool EsBlanco(char c);  // blank, tab, CR, LF

std::string Mayusculas(std::string_view s);
bool IgualSinCaso(std::string_view a, std::string_view b);
bool EmpiezaSinCaso(std::string_view texto, size_t pos, std::string_view buscado);
// Position of the first occurrence at or after desde, ignoring case; npos when none.
size_t BuscarSinCaso(std::string_view texto, std::string_view buscado, size_t desde = 0);
std::string Recortar(std::string_view s);  // all blanks of EsBlanco
bool EnBlanco(std::string_view s);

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
