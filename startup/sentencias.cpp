/*
 * Builds INSERT and UPDATE texts from column/value pairs and puts them on a statement list. Values
 * become SQL literals when a pair is added, so the later joining only concatenates and does no
 * quoting. Pairs without a column name are passed over, which keeps the placeholder of an empty
 * list out of the SQL.
 */
#include "startup/sentencias.h"

#include "common/utiles_comunes.h"
#include "common/error.h"
#include "data/sql_texto.h"
#include "common/texto.h"

namespace kes {

std::vector<CampoValorSQL> gCamposSQL(1);
std::vector<std::string> gSentenciasSQL(1);

namespace {

// The literal the data-access object writes for a value of the given kind. An amount that is no
// amount is refused rather than written as another one.
std::string Literal(const std::string& valor, const std::string& tipo) {
  if (tipo == "@") return LiteralMoneda(valor);
  return SQLValue(Variant(valor), tipo).ToText();
}

}  // namespace

void VaciarCamposSQL(std::vector<CampoValorSQL>& campos) { campos.assign(1, CampoValorSQL{}); }
void VaciarSentenciasSQL(std::vector<std::string>& sentencias) { sentencias.assign(1, std::string()); }

void AgregaCampoSQL(const std::string& Campo, const std::string& Valor, const std::string& Tipo, bool Nuevo) {
  CampoValorSQL par{Campo, TextoMayusculas(Valor) == "NULL" ? "Null" : Literal(Valor, Tipo)};
  // Without Nuevo the pair goes behind whatever is there, the empty placeholder included.
  if (Nuevo) gCamposSQL.clear();
  gCamposSQL.push_back(std::move(par));
}

void ArmaSentenciaSQL(std::vector<CampoValorSQL>& Campos, std::vector<std::string>& Sentencias,
                      const std::string& Tabla, bool EsUpdate, std::string& Where, bool Conservar) {
  std::string sql;
  if (EsUpdate) {
    // With Where "ID=5", table T and the pairs A = 1 and B = 2, the result is "UPDATE T SET A =
    // 1,B = 2  WHERE ID=5".
    if (!ContieneSinCaso(Where, "WHERE")) Where = " WHERE " + Where;
    sql = "UPDATE " + Tabla + " SET ";
    // A flag rather than the index decides on the comma, because the first element may be the
    // skipped placeholder.
    bool primero = true;
    for (const auto& p : Campos) {
      if (p.Campo.empty()) continue;  // the empty state's placeholder
      if (!primero) sql += ",";
      sql += p.Campo + " = " + p.Valor;
      primero = false;
    }
    sql += " " + Where;
  } else {
    std::string columnas, valores;
    for (const auto& p : Campos) {
      if (p.Campo.empty()) continue;
      if (!columnas.empty()) {
        columnas += ",";
        valores += ",";
      }
      columnas += p.Campo;
      valores += p.Valor;
    }
    sql = "INSERT INTO " + Tabla + " (" + columnas + ") VALUES (" + valores + ")";
  }
  Sentencias.push_back(std::move(sql));
  Sentencias.emplace_back();
  if (!Conservar) VaciarCamposSQL(Campos);
}

}  // namespace kes
