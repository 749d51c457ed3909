/*
 * Answers which columns a table has, reading them through Abrir and keeping them in a map. The
 * read selects no rows, since only the field descriptions matter. Esquema() picks the installed
 * service or a shared direct one, and each service object has its own cache, so replacing the
 * service does not carry columns across.
 */
#include "common/ui/esquema.h"

#include <cctype>
#include <exception>

#include "common/error.h"
#include "common/texto.h"
#include "common/ui/exporta_planilla.h"
#include "common/utiles_comunes.h"

namespace kes::ui {
namespace {

ServicioEsquema* g_servicio = nullptr;

// A table or view name, optionally qualified or bracketed: nothing else enters the statement.
bool EsNombreTabla(const std::string& t) {
  // "dbo.[Clientes]" passes; a space, quote or semicolon is refused, even inside brackets.
  if (t.empty()) return false;
  for (char c : t)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '#' && c != '$' && c != '[' &&
        c != ']')
      return false;
  return true;
}

}  // namespace

const ServicioEsquema::Columnas& ServicioEsquema::ColumnasDe(const std::string& Tabla,
                                                             const std::string& ConnString) {
  const std::string tabla = Trim(Tabla);
  const std::string clave = ConnString + '\n' + TextoMayusculas(tabla);
  auto it = columnas_.find(clave);
  if (it != columnas_.end()) return it->second;
  if (!EsNombreTabla(tabla))
    throw Error(err::InvalidProcedureCall, "Nombre de tabla no válido: " + tabla, "ServicioEsquema");
  ado::Recordset rs = Consulta("SELECT * FROM " + tabla + " WHERE 1 = 0", ConnString);
  // Returned by reference for a read that came back closed; leaving it out of columnas_ is what
  // makes the next call try again.
  static const Columnas kNinguna;
  if (rs.State() != ado::adStateOpen) return kNinguna;
  Columnas cols;
  ado::Fields& campos = rs.GetFields();
  for (long i = 0; i < campos.Count(); ++i) {
    const ado::Field& f = campos.Item(i);
    cols[TextoMayusculas(f.Name())] = Columna{f.Type(), f.DefinedSize()};
  }
  rs.Close();
  // Map entries do not move on later insertions, so the returned reference stays valid while the
  // service lives.
  return columnas_.emplace(clave, std::move(cols)).first->second;
}

ado::Recordset EsquemaDirecto::Abrir(const std::string& Sentencia, const std::string& ConnString) {
  try {
    ado::Recordset rs;
    rs.Open(Sentencia, ConnString, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
    return rs;
  } catch (const Interrupcion&) {
    throw;
  } catch (...) {
    // The number and source are kept; only the description is masked.
    Error e = ErrorActual(std::current_exception());
    throw Error(e.Number, OcultarCadenaConexion(e.Description, ConnString), e.Source);
  }
}

ServicioEsquema* SetServicioEsquema(ServicioEsquema* s) {
  auto* previo = g_servicio;
  g_servicio = s;
  return previo;
}

ServicioEsquema& Esquema() {
  static EsquemaDirecto directo;
  return g_servicio ? *g_servicio : directo;
}

}  // namespace kes::ui
