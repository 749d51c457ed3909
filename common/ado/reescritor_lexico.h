// Tokens of a T-SQL batch and its split into statements, for the statement rewriter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kes::ado::lexico {

enum class T { Blanco, Comentario, Palabra, Corchete, Comillas, Texto, Numero, Simbolo };

struct Token {
  T tipo;
  std::string texto;
  bool generado = false;  // a literal the rewriter wrote (part names, type names): no collation
};

// The tokens of a text, blanks and comments included.
std::vector<Token> Tokenizar(std::string_view s);
// A word equal to `palabra`, case ignored.
bool Igual(const Token& t, const char* palabra);
// Neither blank nor comment.
bool EsSignificativo(const Token& t);
// The statements of a batch, in order.
std::vector<std::vector<Token>> Dividir(std::vector<Token> toks);

}  // namespace kes::ado::lexico
