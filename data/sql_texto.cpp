/*
 * Turns values into SQL literals, classifies ADO field types, cuts object names and redirects
 * restricted tables to their views. SQLValue sends money through MonedaDe and other non-null
 * values through TextoLiteral, adding quotes where the requested kind or a date needs them. For
 * the synonyms, SinonimosEjecutaConsultaSQL decides whether a statement is rewritten;
 * SS_TSinonimos then replaces whole names, and QuitarMarcaAdmin runs last on either route.
 */
#include "data/sql_texto.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "common/ado/tipos_ado.h"
#include "common/error.h"
#include "common/regional.h"
#include "common/utiles_comunes.h"
#include "data/sql_lexico.h"

namespace kes {

// The synonym functions below do not read this flag; they take it as the parameter
// confidencialidad, so the caller has to pass it on.
bool gSSConfidencialidad = false;

namespace {

using namespace sqllex;

// The value as the text of an SQL literal (without quotes): numbers with ".", dates in ISO.
std::string TextoLiteral(const Variant& v) {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(Nulo) const { return ""; }
    std::string operator()(bool b) const { return b ? "1" : "0"; }
    std::string operator()(int16_t i) const { return std::to_string(i); }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      // Widening a float straight to double would show digits it never had: 0.1 would come out as
      // 0.100000001490116. Rounding to seven significant digits and reading the text back gives
      // 0.1.
      std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
      return NumeroConPunto(std::strtod(buf, nullptr));
    }
    std::string operator()(double d) const { return NumeroConPunto(d); }
    std::string operator()(Money m) const { return m.ToSql(); }
    std::string operator()(Fecha f) const { return f.Iso(); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(V{}, v.contenido());
}

// Money from a value as the utility component reads it: numbers as they are, texts with
// TextoAMoneda; an empty, blank or unreadable text gives 0. An amount outside the money range
// is error 6, never written as another amount.
Money MonedaDe(const Variant& v) {
  if (v.IsEmpty()) return Money();
  try {
    return v.EsTexto() ? gUtilesComunes().TextoAMoneda(v.str()) : v.ToMoney();
  } catch (const Error& e) {
    // Overflow has to escape: turned into 0 like the other failures, an amount too large would be
    // written as a different amount.
    if (e.Number == err::Overflow) throw;
    return Money();
  }
}

}  // namespace

std::string LiteralMoneda(std::string_view texto) { return gUtilesComunes().TextoAMoneda(texto).ToSql(); }

Variant SQLValue(const Variant& valor, std::string_view tipo) {
  // Money is decided before the general Null test because its Null is "0", while the other kinds
  // give NULL.
  if (tipo == "@") {
    if (valor.IsNull()) return Variant("0");
    return Variant(MonedaDe(valor).ToSql());
  }
  if (valor.IsNull()) return Variant("NULL");
  if (tipo == "'") return Variant(Entrecomillar(TextoLiteral(valor)));
  // Dates get quotes even when the caller asked for an unquoted value, since a bare ISO date would
  // be read as a subtraction.
  if (valor.Tipo() == VarTipo::Date) return Variant(Entrecomillar(TextoLiteral(valor)));
  return Variant(TextoLiteral(valor));
}

bool adodate(long q) { return ado::EsTipoFecha(q); }
bool ADOText(long q) { return ado::EsTipoTexto(q); }
bool ADONumeric(long q) {
  // Codes 6 and 11 lie outside these ranges, so a currency or boolean field is not also numeric.
  return (q >= 2 && q <= 5) || q == 14 || (q >= 16 && q <= 21) || q == 131;
}
bool ADOCurrency(long q) { return q == 6; }
bool ADOBoolean(long q) { return q == 11; }
std::string ADOComilla(long q) { return adodate(q) || ADOText(q) ? "'" : ""; }

// Changes the caller's string as well as returning it. Only the first part goes: "base.dbo.T"
// becomes "dbo.T".
std::string StripOwner(std::string& rsTblName) {
  auto p = rsTblName.find('.');
  if (p != std::string::npos) rsTblName = rsTblName.substr(p + 1);
  return rsTblName;
}

std::string stSTF(std::string& rsName, bool rnPart) {
  auto p = rsName.find('.');
  if (p == std::string::npos) return rsName;
  // This is the one path that changes rsName. "base.dbo.T" gives "dbo.T" whatever rnPart says,
  // while "dbo.T" gives "T" or "dbo" and stays as it was.
  if (rsName.find('.', p + 1) != std::string::npos) return StripOwner(rsName);
  return rnPart ? rsName.substr(p + 1) : rsName.substr(0, p);
}

std::string AddBrackets(const std::string& n) {
  if (n.find(' ') != std::string::npos && (n.empty() || n[0] != '[')) return "[" + n + "]";
  return n;
}

std::string StripConnect(const std::string& n) {
  auto p = n.find("->");
  if (p == std::string::npos) return n;
  // In "Clientes ->X" the arrow is at 9, so 8 characters are kept and the blank goes. An arrow at
  // 0 needs its own case, as 0 - 1 would wrap round and keep the whole text.
  return p == 0 ? std::string() : n.substr(0, p - 1);
}

std::string StripBrackets(const std::string& n) {
  if (n.empty() || n[0] != '[') return n;
  // A lone "[" gives an empty text; without the size test, size() - 2 would wrap round.
  return n.size() < 2 ? std::string() : n.substr(1, n.size() - 2);
}

std::string StripFileName(const std::string& f) {
  auto p = f.rfind('\\');
  return p == std::string::npos ? std::string() : f.substr(0, p);
}

// ---- Restricted-table synonyms ----

namespace {

struct TablaRestringida {
  const char* tabla;
  const char* vista;
  const char* programa1;  // programs for which the table is not rewritten
  const char* programa2;
};

constexpr TablaRestringida kRestringidas[] = {
    {"MA_CUENTAS", "SS_MA_CUENTAS", nullptr, nullptr},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO", "RP_ACOPIO", "V_CONS_CEDULA_ACOPIO"},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS", nullptr, nullptr},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS", "KSTRANS", "RXV"},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS", nullptr, nullptr},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO", nullptr, nullptr},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO", nullptr, nullptr},
};

// A null program entry means no exception, and must be tested before the comparison.
bool Exceptuada(const TablaRestringida& t, const std::string& programa) {
  return (t.programa1 && IgualSinCaso(programa, t.programa1)) || (t.programa2 && IgualSinCaso(programa, t.programa2));
}

}  // namespace

std::string QuitarMarcaAdmin(const std::string& sql) { return ReemplazarFueraDeLiterales(sql, "@Admin_", ""); }

std::string SS_TSinonimos(const std::string& sql, bool esAdmin, bool confidencialidad,
                          const std::string& nombrePrograma) {
  if (esAdmin) return QuitarMarcaAdmin(sql);
  auto lit = MarcarLiterales(sql);
  // With confidentiality off, a mention of this table leaves the whole statement on the real
  // tables, the other restricted names in it included.
  if (!confidencialidad && BuscarFueraDeLiterales(sql, lit, "MV_ASIENTOS") != std::string::npos)
    return QuitarMarcaAdmin(sql);

  // One pass over the names outside literals: a name is a maximal run of name characters;
  // a restricted table matches when the whole run is its name.
  std::string r;
  r.reserve(sql.size() + 16);
  size_t i = 0;
  while (i < sql.size()) {
    if (lit[i] || !EsCaracterNombre(sql[i])) {
      r += sql[i++];
      continue;
    }
    // "@" counts as a name character, so "@Admin_MA_CUENTAS" is a single run that equals no table
    // and escapes the rewriting. "SS_MA_CUENTAS" escapes it likewise, so a second pass adds no
    // second prefix. A dot ends a run: "dbo.MA_CUENTAS" becomes "dbo.SS_MA_CUENTAS".
    size_t j = i;
    while (j < sql.size() && !lit[j] && EsCaracterNombre(sql[j])) ++j;
    std::string_view nombre(sql.data() + i, j - i);
    const char* vista = nullptr;
    for (const auto& t : kRestringidas)
      if (IgualSinCaso(nombre, t.tabla) && !Exceptuada(t, nombrePrograma)) vista = t.vista;
    if (vista) r += vista;
    else r.append(nombre);
    i = j;
  }
  // The marked chart of accounts comes back in capitals, as the views do.
  return QuitarMarcaAdmin(ReemplazarFueraDeLiterales(r, "@Admin_MA_CUENTAS", "MA_CUENTAS"));
}

std::string SinonimosEjecutaConsultaSQL(const std::string& sql, bool devuelveRecordset, bool esAdmin,
                                        bool confidencialidad, const std::string& nombrePrograma) {
  auto lit = MarcarLiterales(sql);
  auto tiene = [&](std::string_view p) { return BuscarFueraDeLiterales(sql, lit, p) != std::string::npos; };
  // A marker stops the rewriting of a create-and-drop batch, but not of a record-set query: there
  // SS_TSinonimos keeps the real table for marked names and still redirects the others.
  bool sinonimos = devuelveRecordset || (tiene("CREATE") && tiene("DROP") && !tiene("DELETE") && !tiene("@Admin_"));
  return sinonimos ? SS_TSinonimos(sql, esAdmin, confidencialidad, nombrePrograma) : QuitarMarcaAdmin(sql);
}

}  // namespace kes
