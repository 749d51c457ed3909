#pragma once
// The suite's text toolkit. Two kinds of blank: VB's Trim family removes spaces only;
// the Blancos routines also remove tabs, carriage returns and line feeds. Letter case covers
// ASCII and the Latin-1 letters of UTF-8 text (á, Ñ, ü, ...); byte lengths never change.
#include <cstddef>
#include <string>
#include <string_view>

namespace kes {

// VB's Trim, LTrim, RTrim: leading and trailing spaces removed.
std::string Trim(std::string_view texto);
std::string LTrim(std::string_view texto);
std::string RTrim(std::string_view texto);

// Space, tab, CR or LF.
bool EsBlanco(char c);
// Leading and trailing blanks of EsBlanco removed.
std::string RecortarBlancos(std::string_view texto);
// The same, as a view into texto.
std::string_view VistaSinBlancos(std::string_view texto);
// True when the text is empty or holds only blanks of EsBlanco.
bool EnBlanco(std::string_view texto);

std::string TextoMayusculas(std::string_view texto);
std::string TextoMinusculas(std::string_view texto);
bool IgualSinCaso(std::string_view a, std::string_view b);
// VB's proper case: the first letter of every word (after a blank of EsBlanco) upper case, the
// rest lower case: "MATERIAL ELECTRICO" reads "Material Electrico".
std::string NombrePropio(std::string_view texto);
// True when parte occurs in texto, letter case ignored (an empty parte always does).
bool ContieneSinCaso(std::string_view texto, std::string_view parte);
// Byte position of the first occurrence at or after desde, letter case ignored; npos when none
// (also for an empty buscado).
size_t BuscarSinCaso(std::string_view texto, std::string_view buscado, size_t desde = 0);
// True when buscado stands at byte position pos of texto, letter case ignored.
bool EmpiezaSinCaso(std::string_view texto, size_t pos, std::string_view buscado);

// An SQL text literal: the text between single quotes, every quote inside doubled.
std::string Entrecomillar(std::string_view texto);

}  // namespace kes
