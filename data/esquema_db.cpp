/*
 * Answers whether a table or column is in the connection's schema and adds a missing column with
 * ALTER TABLE. VerCampoDB chains the pieces: table check, column check, then AddField. Each
 * database operation runs as steps of a Pasos sequence, whose failures go to the caller's
 * ManejadorErrores together with a routine name.
 */
#include "data/esquema_db.h"

#include "common/pasos.h"
#include "data/sql_lexico.h"
#include "data/sql_texto.h"

namespace kes {

namespace {

using namespace sqllex;

bool Buscar(const std::vector<std::string>& nombres, const std::string& buscado) {
  std::string b = RecortarBlancos(buscado);
  for (const auto& n : nombres)
    if (IgualSinCaso(RecortarBlancos(n), b)) return true;
  return false;
}

// The handler holds m by reference, so m must outlive the sequence using it. An empty
// ManejadorErrores answers 0, which leaves at the first failure.
Pasos::Manejador Con(const ManejadorErrores& m, const char* rutina) {
  return [&m, rutina](const Error& e) { return m ? m(e, rutina) : 0; };
}

}  // namespace

bool ExisteTablaDB(FuenteEsquema& db, const std::string& tabla, const ManejadorErrores& manejador) {
  std::vector<std::string> tablas;
  bool existe = false;
  Pasos p(Con(manejador, "VerificaCampos"));
  p([&] { tablas = db.Tablas(); });
  p([&] { existe = Buscar(tablas, tabla); });
  // Both ways past a failed read give false: leaving sets Salio, and going on searches a list that
  // is still empty.
  return !p.Salio() && existe;
}

bool ExisteCampoDB(FuenteEsquema& db, const std::string& tabla, const std::string& campo,
                   const std::string& catalogo, const std::string& proveedorPrincipal,
                   const ManejadorErrores& manejador) {
  // Decided before db is touched, so with Oracle VerCampoDB never reaches AddField.
  if (BuscarSinCaso(proveedorPrincipal, "ORACLE") != std::string::npos) return true;
  std::vector<std::string> columnas;
  bool existe = false;
  Pasos p(Con(manejador, "VerificaCampos"));
  p([&] { columnas = db.Columnas(catalogo, tabla); });
  p([&] { existe = Buscar(columnas, campo); });
  return !p.Salio() && existe;
}

std::string SentenciaAddField(const std::string& tabla, const std::string& campo, const std::string& tipo,
                              bool permiteNulos, const std::optional<Variant>& valorDefault) {
  std::string s = "ALTER TABLE dbo." + tabla + " ADD " + campo + " " + tipo + (permiteNulos ? " Null " : " Not Null ");
  if (valorDefault) {
    // A text is an SQL fragment of the program's; any other value goes in as an SQL literal
    // (numbers with ".", booleans as 1 and 0), whatever the regional settings.
    std::string v = valorDefault->EsTexto() ? valorDefault->str() : SQLValue(*valorDefault, "").Texto();
    // Only the constraint name uses trimmed names. Table "Clientes", column "Saldo" and text
    // default "0" give CONSTRAINT DF_Clientes_Saldo DEFAULT (0).
    s += " CONSTRAINT DF_" + RecortarBlancos(tabla) + "_" + RecortarBlancos(campo) + " DEFAULT (" + v + ")";
  }
  return s;
}

void AddField(FuenteEsquema& db, const std::string& tabla, const std::string& campo, const std::string& tipo,
              bool permiteNulos, const std::optional<Variant>& valorDefault, const ManejadorErrores& manejador) {
  std::string sentencia;
  Pasos p(Con(manejador, "errAddField"));
  p([&] { sentencia = SentenciaAddField(tabla, campo, tipo, permiteNulos, valorDefault); });
  p([&] { db.Ejecutar(sentencia); });
}

bool VerCampoDB(FuenteEsquema& db, const std::string& tabla, const std::string& campo, const std::string& catalogo,
                const std::string& proveedorPrincipal, const ManejadorErrores& manejador, bool agregar,
                const std::string& tipo, bool permiteNulos, const std::optional<Variant>& valorDefault) {
  // The order matters: columns are read only for an existing table, and agregar comes last, so
  // both checks run even when it is off.
  if (ExisteTablaDB(db, tabla, manejador) && !ExisteCampoDB(db, tabla, campo, catalogo, proveedorPrincipal, manejador) &&
      agregar)
    AddField(db, tabla, campo, tipo, permiteNulos, valorDefault, manejador);
  return true;
}

}  // namespace kes
