/*
 * Finds how two units of an article relate in S_TA_EQUIV and converts an amount with the result.
 * IdArticuloTieneEquivalencias settles the base unit, searches the table in both directions and
 * gives back an operator and a coefficient in the form AplicaEquivalencia takes. Nothing is kept
 * between calls.
 */
#include "pricing/stock.h"

#include "common/ado/ado.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"

namespace kes::Stock {

namespace {

constexpr int kLargoArticulo = 25;
constexpr int kLargoUnidad = 4;

// The order of the units decides the direction: swapping them asks for the reverse row. Codes are
// trimmed before padding, so outer blanks in an argument do not change the statement.
std::string SentenciaEquivalencia(const std::string& articulo, const std::string& unidad,
                                  const std::string& unidadEquiv) {
  UtilesComunes& u = gUtilesComunes();
  return "SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = " +
         Entrecomillar(u.RellenaCodigo(Trim(articulo), kLargoArticulo)) +
         " AND IDUNIDAD = " + Entrecomillar(u.RellenaCodigo(Trim(unidad), kLargoUnidad)) +
         " AND IDUNIDAD_EQUIV = " + Entrecomillar(u.RellenaCodigo(Trim(unidadEquiv), kLargoUnidad));
}

}  // namespace

std::string ObtieneUnidadArticulo(const std::string& IdArticulo) {
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  db.AbrirRecordset("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = " +
                        Entrecomillar(gUtilesComunes().RellenaCodigo(IdArticulo, kLargoArticulo)),
                    rs);
  std::string unidad;
  if (!rs.Eof()) unidad = Trim(gUtilesComunes().ValorSinNulo(rs("IdUnidad").Value()).ToText());
  db.CierraRecordset(rs);
  return unidad;
}

bool IdArticuloTieneEquivalencias(const std::string& IdArticulo, const std::string& IdUnidad, std::string& Operador,
                                  std::string& UnidadBase, double& Coeficiente, bool& SinUnidad) {
  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  bool resultado = false;
  std::string base;
  bool hayFila = false;

  Pasos p([&db](const Error& e) { return db.TratamientoErrores(e, std::nullopt, "IdArticuloTieneEquivalencias"); });
  p([&] { Coeficiente = 0; });
  p([&] { SinUnidad = false; });
  // Worked on in a local, so a blank base unit returns below with the caller's UnidadBase
  // untouched.
  p([&] { base = UnidadBase.empty() ? ObtieneUnidadArticulo(IdArticulo) : UnidadBase; });
  bool sinUnidad = false;
  p([&] { sinUnidad = Trim(base).empty(); });
  if (sinUnidad) {
    SinUnidad = true;
    return false;
  }
  p([&] { UnidadBase = base; });

  // The direct row first; the reverse one only when there is none.
  auto buscar = [&](const std::string& unidad, const std::string& unidadEquiv, const char* operador) {
    // Reset for each direction, so a step that fails before setting it counts as no row.
    hayFila = false;
    p([&] { db.AbrirRecordset(SentenciaEquivalencia(IdArticulo, unidad, unidadEquiv), rs); });
    p([&] { hayFila = !rs.Eof(); });
    if (!hayFila) return;
    p([&] { Coeficiente = rs("Coeficiente").Value().ToDouble(); });
    p([&] { Operador = operador; });
    p([&] { resultado = true; });
  };
  // With a row CJ to UN of 12 and base CJ, 120 per CJ becomes 120 / 12 = 10 per UN. With base UN
  // the same row is found in reverse, and 10 * 12 = 120 per CJ.
  buscar(base, IdUnidad, "/");
  if (!resultado && !p.Salio()) buscar(IdUnidad, base, "*");
  db.CierraRecordset(rs);
  return resultado;
}

Money AplicaEquivalencia(Money Importe, const std::string& Operador, double Coeficiente) {
  // Tested before the operator, so a zero coefficient never reaches the division.
  if (Coeficiente == 0 || Importe == Money()) return Importe;
  if (Operador == "*") return Money::FromDouble(Importe.ToDouble() * Coeficiente);
  if (Operador == "/") return Money::FromDouble(Importe.ToDouble() / Coeficiente);
  return Money();
}

}  // namespace kes::Stock
