#pragma once
// The lookup-definition file consultas.kst: fixed records of 1202 bytes telling, per table or
// view, which columns a lookup shows (the first is the search column) and a fixed condition.
#include <optional>
#include <string>
#include <vector>

namespace kes {

struct RegMascaraConsulta {
  std::string Titulo;    // 100 bytes
  std::string Tabla;     // 100 bytes
  std::string Columnas;  // 500 bytes, "|COL1|COL2|"
  std::string Filtro;    // 500 bytes, a condition without WHERE
};

constexpr size_t kLargoMascaraConsulta = 1202;
constexpr const char* kArchivoMascaras = "consultas.kst";

// The eleven default records, in the order they are written.
const std::vector<RegMascaraConsulta>& MascarasPorDefecto();

// Record bytes (Windows-1252, blank-padded, cut at each width, ended by CR LF) and back.
std::string ArmarRegistroMascara(const RegMascaraConsulta& r);
RegMascaraConsulta LeerRegistroMascara(const std::string& bytes);

// Writes the default records after the last whole record of the file at `ruta` (the file is
// created when missing). The new content replaces the file in one step.
void CreaMascarasConsultas(const std::string& ruta);

// The first record, in file order, whose Tabla (without the characters 0 and 255, trimmed)
// equals `tabla` without regard to case. Empty when the file is missing or nothing matches.
std::optional<RegMascaraConsulta> BuscaMascaraConsulta(const std::string& ruta, const std::string& tabla);

}  // namespace kes
