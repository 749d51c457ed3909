#pragma once
// Column/value lists and the INSERT and UPDATE statements built from them.
#include <string>
#include <vector>

namespace kes {

struct CampoValorSQL {
  std::string Campo;
  std::string Valor;  // already an SQL literal, or "Null"
};

// The module's lists. Their empty state is one element with empty texts; empty statements
// are skipped when a list is run.
extern std::vector<CampoValorSQL> gCamposSQL;
extern std::vector<std::string> gSentenciasSQL;

void VaciarCamposSQL(std::vector<CampoValorSQL>& campos);
void VaciarSentenciasSQL(std::vector<std::string>& sentencias);

// Adds a pair to gCamposSQL (Nuevo: a new list holding only this pair). "NULL" in any case
// becomes Null; otherwise Tipo "'" gives a quoted text literal (quotes inside doubled),
// "@" a numeric literal from the amount text, and any other Tipo the text unchanged.
void AgregaCampoSQL(const std::string& Campo, const std::string& Valor, const std::string& Tipo, bool Nuevo);

// Appends to Sentencias an INSERT into Tabla, or with EsUpdate an UPDATE with the condition
// Where (" WHERE " is put in front when it lacks that word; the caller's text changes),
// followed by one empty element. Campos goes back to its empty state unless Conservar.
void ArmaSentenciaSQL(std::vector<CampoValorSQL>& Campos, std::vector<std::string>& Sentencias,
                      const std::string& Tabla, bool EsUpdate, std::string& Where, bool Conservar = false);

}  // namespace kes
