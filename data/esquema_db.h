#pragma once
// Schema checks of the data-access object: whether a table or a column exists, and the
// addition of a missing column. They work on what the connection's schema gives.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/variant.h"

namespace kes {

// What the checks need of a connection.
class FuenteEsquema {
 public:
  virtual ~FuenteEsquema() = default;
  // TABLE_NAME of every table and view (schema of tables, without restrictions).
  virtual std::vector<std::string> Tablas() = 0;
  // COLUMN_NAME of every column of a table, restricted by catalog and table.
  virtual std::vector<std::string> Columnas(const std::string& catalogo, const std::string& tabla) = 0;
  // Runs a statement as EjecutaConsultaSQL does (failures stay in the connection's errors).
  virtual void Ejecutar(const std::string& sentencia) = 0;
};

// The error dialog of the object: receives the error and the routine name, gives the answer
// (4 repeats the failed step, 5 goes on with the next one, any other leaves).
using ManejadorErrores = std::function<int(const Error&, const std::string& rutina)>;

// True when a table or view of that name exists (trimmed, case ignored).
bool ExisteTablaDB(FuenteEsquema& db, const std::string& tabla, const ManejadorErrores& manejador);

// True when the column exists in the table of catalog; always True when proveedorPrincipal
// (the main connection's provider) names Oracle.
bool ExisteCampoDB(FuenteEsquema& db, const std::string& tabla, const std::string& campo,
                   const std::string& catalogo, const std::string& proveedorPrincipal,
                   const ManejadorErrores& manejador);

// "ALTER TABLE dbo.<tabla> ADD <campo> <tipo> Null|Not Null [CONSTRAINT DF_.. DEFAULT (..)]".
// Type and a text default are SQL fragments supplied by the program; any other default is
// written as an SQL literal.
std::string SentenciaAddField(const std::string& tabla, const std::string& campo, const std::string& tipo,
                              bool permiteNulos, const std::optional<Variant>& valorDefault);

void AddField(FuenteEsquema& db, const std::string& tabla, const std::string& campo, const std::string& tipo,
              bool permiteNulos, const std::optional<Variant>& valorDefault, const ManejadorErrores& manejador);

// Adds the column when the table exists, the column does not and agregar is on. Always True.
bool VerCampoDB(FuenteEsquema& db, const std::string& tabla, const std::string& campo, const std::string& catalogo,
                const std::string& proveedorPrincipal, const ManejadorErrores& manejador, bool agregar = true,
                const std::string& tipo = "", bool permiteNulos = false,
                const std::optional<Variant>& valorDefault = std::nullopt);

}  // namespace kes
