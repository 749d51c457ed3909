#pragma once
// Rewrites statement text in SQL Server's dialect into SQLite's. Token based: text inside quotes and
// comments is never touched, and rewriting the result again changes nothing. What it does not know
// passes through unchanged, so that SQLite rejects it loudly.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kes::ado {

// What the rewriter knows of the schema: column kinds by upper-case name.
struct CatalogoSql {
  enum : unsigned { Fecha = 1, Texto = 2 };
  // Upper-case table -> its columns in order (upper-case name, kind).
  std::unordered_map<std::string, std::vector<std::pair<std::string, unsigned>>> tablas;
  // Upper-case column -> kinds it has in any table.
  std::unordered_map<std::string, unsigned> columnas;

  void Agregar(const std::string& tabla, const std::string& columna, unsigned tipo);
  unsigned TipoColumna(std::string_view columna) const;
};

struct SentenciaSql {
  enum class Tipo { Normal, Definicion, Iniciar, Confirmar, Deshacer };
  std::string texto;
  Tipo tipo = Tipo::Normal;
};

// The statements of a batch, rewritten, in order (statements that SQLite has no use for, such as
// GO and SET NOCOUNT, are left out).
std::vector<SentenciaSql> Reescribir(std::string_view sql, const CatalogoSql* catalogo = nullptr);
// The batch joined back into one text with "; " between statements (for messages and tests).
std::string ReescribirTexto(std::string_view sql, const CatalogoSql* catalogo = nullptr);

}  // namespace kes::ado
