/*
 * Rewrites SQL Server statements into Oracle syntax and runs batches of them one statement at a
 * time. The translation is a chain of text rules, each taking the previous rule's output and
 * computing its literal marks afresh, because the positions shift; the marks keep the rules from
 * rewriting quoted text by mistake. The batch runner first normalizes separators and transaction
 * words, then cuts the text at statement keywords, resolves IF EXISTS guards by querying the
 * connection, and passes each remaining statement through the translation before executing it.
 * Transaction statements go to the connection's own methods instead. The caller's text and record
 * counter are updated in place, so both carry results back.
 */
#include "data/oracle_dicc.h"

#include <optional>
#include <regex>

#include "common/error.h"
#include "common/fecha.h"
#include "data/sql_lexico.h"

namespace kes {

namespace {

using namespace sqllex;
constexpr size_t npos = std::string::npos;

[[noreturn]] void Malformado() {
  throw Error(err::InvalidProcedureCall, "Llamada a procedimiento o argumento no válido", "ORACLE_Dicc");
}

// Counts a word at each step from blank to non-blank, so runs of blanks and blanks at either end
// add nothing: "  a   b " gives 2 and an empty text gives 0.
int CuentaPalabras(std::string_view t) {
  int n = 0;
  bool en = false;
  for (char c : t) {
    bool b = EsBlanco(c);
    if (!b && !en) ++n;
    en = !b;
  }
  return n;
}

// The second option asks for a word end as well. Patterns ending in "(" or "," cannot meet that,
// and RenombrarFuncion checks for itself what follows the name, so those searches use
// kInicioPalabra.
constexpr OpcionesBusqueda kPalabra{true, true};
constexpr OpcionesBusqueda kInicioPalabra{true, false};

// A whole word at parenthesis depth 0, outside literals.
size_t BuscarPalabraNivel0(std::string_view t, std::string_view palabra, size_t desde = 0) {
  // Depth is measured within the text received, not the whole statement. ReglaTop relies on this:
  // it passes the text of one query, so depth 0 means that query's own level and clauses inside
  // its sub-queries are not seen.
  auto lit = MarcarLiterales(t);
  auto prof = Profundidades(t, lit);
  for (size_t p = BuscarFueraDeLiterales(t, lit, palabra, desde, kPalabra); p != npos;
       p = BuscarFueraDeLiterales(t, lit, palabra, p + 1, kPalabra))
    if (prof[p] == 0) return p;
  return npos;
}

// "ORDER BY", "GROUP BY" at depth 0.
bool HayClausula(std::string_view t, std::string_view w1, std::string_view w2) {
  for (size_t p = BuscarPalabraNivel0(t, w1); p != npos; p = BuscarPalabraNivel0(t, w1, p + 1)) {
    size_t q = p + w1.size();
    while (q < t.size() && EsBlanco(t[q])) ++q;
    // At least one blank must separate the two words, and the second must end there: "ORDER   BY
    // x" counts, "ORDERBY" and "ORDER BYTE" do not.
    if (q > p + w1.size() && EmpiezaSinCaso(t, q, w2) && (q + w2.size() == t.size() || !EsCaracterNombre(t[q + w2.size()])))
      return true;
  }
  return false;
}

// Rule 1: TOP n. Without ORDER BY, GROUP BY or DISTINCT the limit joins the WHERE clause;
// with them the query becomes a sub-query limited by ROWNUM.
std::string ReglaTop(std::string t) {
  // Each pass rewrites one TOP and starts over, since the new text invalidates the marks and
  // depths. The loop ends because a rewritten query no longer holds its TOP.
  for (;;) {
    auto lit = MarcarLiterales(t);
    size_t p = npos;
    for (size_t q = BuscarFueraDeLiterales(t, lit, "TOP", 0, kPalabra); q != npos;
         q = BuscarFueraDeLiterales(t, lit, "TOP", q + 1, kPalabra))
      if (q + 3 < t.size() && EsBlanco(t[q + 3])) {
        p = q;
        break;
      }
    if (p == npos) return t;
    auto prof = Profundidades(t, lit);
    int d = prof[p];
    size_t a = p + 3;
    while (a < t.size() && EsBlanco(t[a])) ++a;
    size_t b = a;
    while (b < t.size() && !EsBlanco(t[b])) ++b;
    // Something must follow the row limit. A text that ends at "TOP 5", or right after TOP, raises
    // an error instead of being turned into a query without columns.
    if (b >= t.size()) Malformado();
    std::string limite = t.substr(a, b - a);
    while (b < t.size() && EsBlanco(t[b])) ++b;

    // The SELECT that owns the TOP, and the end of that query (its closing parenthesis).
    size_t s = npos;
    // The last SELECT before the TOP at the same depth is its owner; one inside a deeper sub-query
    // has another depth and is passed over.
    for (size_t q = BuscarFueraDeLiterales(t, lit, "SELECT", 0, kPalabra); q != npos && q < p;
         q = BuscarFueraDeLiterales(t, lit, "SELECT", q + 1, kPalabra))
      if (prof[q] == d) s = q;
    // Without such a SELECT, the query is taken to start just after the enclosing parenthesis, or
    // at the start of the text. The depth tests here and below count an opening parenthesis at the
    // outer depth and a closing one at the inner depth.
    if (s == npos) {
      s = 0;
      for (size_t q = p; q-- > 0;)
        if (!lit[q] && t[q] == '(' && prof[q] == d - 1) {
          s = q + 1;
          break;
        }
    }
    size_t e = t.size();
    if (d > 0)
      for (size_t q = b; q < t.size(); ++q)
        if (!lit[q] && t[q] == ')' && prof[q] == d) {
          e = q;
          break;
        }

    // The text before TOP keeps its blanks; one blank joins it to the rest, and the row limit
    // stands between one blank before and two after.
    std::string antes = t.substr(s, p - s);
    std::string resto = RecortarBlancos(t.substr(b, e - b));
    std::string consulta = antes + " " + resto;
    std::string nueva;
    // DISTINCT stands between SELECT and TOP, hence the search in the text before TOP. Oracle
    // numbers rows before it sorts, groups or removes duplicates, so a ROWNUM test in the same
    // WHERE would cut the rows too early; the outer SELECT applies it to the finished result.
    bool distinct = BuscarPalabraNivel0(antes, "DISTINCT") != npos;
    if (distinct || HayClausula(resto, "ORDER", "BY") || HayClausula(resto, "GROUP", "BY")) {
      nueva = "SELECT * FROM (" + consulta + ")  WHERE ROWNUM <= " + limite + "  ";
    } else {
      size_t w = BuscarPalabraNivel0(consulta, "WHERE");
      if (w == npos) {
        nueva = consulta + "  WHERE ROWNUM <= " + limite + "  ";
      } else {
        std::string cond = RecortarBlancos(consulta.substr(w + 5));
        // AND binds tighter than OR, so the old condition needs parentheses or the limit would
        // apply to its last alternative alone. With TOP 5, "WHERE x=1 OR y=2" becomes "WHERE (x=1
        // OR y=2)  AND ROWNUM <= 5". An OR already inside parentheses needs none.
        if (BuscarPalabraNivel0(cond, "OR") != npos) consulta = consulta.substr(0, w) + "WHERE (" + cond + ")";
        nueva = consulta + "  AND ROWNUM <= " + limite + "  ";
      }
    }
    t = t.substr(0, s) + nueva + t.substr(e);
  }
}

// NAME( with optional blanks before the parenthesis, as a whole name, becomes NUEVO(.
std::string RenombrarFuncion(const std::string& t, std::string_view nombre, std::string_view nuevo) {
  auto lit = MarcarLiterales(t);
  std::string r;
  size_t desde = 0;
  for (size_t p = BuscarFueraDeLiterales(t, lit, nombre, 0, kInicioPalabra); p != npos;
       p = BuscarFueraDeLiterales(t, lit, nombre, p + 1, kInicioPalabra)) {
    if (p < desde) continue;
    size_t q = p + nombre.size();
    while (q < t.size() && (t[q] == ' ' || t[q] == '\t')) ++q;
    // The parenthesis test is what makes the name whole: in "LENGTH(x)" the letters LEN are
    // followed by G, so text that is already translated stays as it is. "LEN (x)" becomes
    // "LENGTH(x)", losing the blank.
    if (q >= t.size() || t[q] != '(') continue;
    r.append(t, desde, p - desde);
    r.append(nuevo);
    r += '(';
    desde = q + 1;
  }
  r.append(t, desde);
  return r;
}

// Rule 3: brackets become double quotes.
std::string ReglaCorchetes(std::string t) {
  // The marks stay valid while t changes because each replacement swaps one character for one.
  auto lit = MarcarLiterales(t);
  for (size_t i = 0; i < t.size(); ++i)
    if (!lit[i] && (t[i] == '[' || t[i] == ']')) t[i] = '"';
  return t;
}

// ---- Rule 4: quoted dates in date positions ----

enum class Tk { Palabra, Literal, Op, Abre, Cierra, Coma, Otro };
// A token covers the half-open range [ini, fin) of the text, with no copy of it.
struct Token {
  Tk k;
  size_t ini, fin;
};

// Splits the text so that date positions can be judged by neighbouring tokens. Blanks yield no
// token, a run of operator characters such as "<=" is one token, and a literal with doubled quotes
// inside is also one. Numbers come out as Palabra.
std::vector<Token> Tokens(const std::string& t, const std::vector<bool>& lit) {
  std::vector<Token> v;
  size_t i = 0;
  while (i < t.size()) {
    char c = t[i];
    if (EsBlanco(c)) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    Tk k = Tk::Otro;
    if (lit[i]) {
      while (j < t.size() && lit[j]) ++j;
      k = Tk::Literal;
    } else if (EsCaracterNombre(c) || c == '.' || c == '"') {
      // Scanning restarts at i because the first character may itself be a double quote, which
      // must be skipped up to its partner. So dbo."Fecha Alta" is one word, blank included; an
      // unclosed quote takes the rest of the text.
      j = i;
      while (j < t.size() && !lit[j] && (EsCaracterNombre(t[j]) || t[j] == '.' || t[j] == '"')) {
        if (t[j] == '"') {
          auto f = t.find('"', j + 1);
          j = f == npos ? t.size() : f + 1;
        } else {
          ++j;
        }
      }
      k = Tk::Palabra;
    } else if (c == '<' || c == '>' || c == '=' || c == '!') {
      while (j < t.size() && (t[j] == '<' || t[j] == '>' || t[j] == '=' || t[j] == '!')) ++j;
      k = Tk::Op;
    } else if (c == '(') {
      k = Tk::Abre;
    } else if (c == ')') {
      k = Tk::Cierra;
    } else if (c == ',') {
      k = Tk::Coma;
    }
    v.push_back({k, i, j});
    i = j;
  }
  return v;
}

// Words that cannot be a column name. Columna rejects them, so in "CASE ... END = '01/02/2024'"
// END is not taken for a date column.
bool EsClave(std::string_view w) {
  static const char* const kClaves[] = {"AND",  "OR",   "NOT",  "WHERE",  "SET",    "ON",   "WHEN",
                                        "THEN", "ELSE", "END",  "CASE",   "LIKE",   "IN",   "BETWEEN",
                                        "SELECT", "FROM", "IS", "NULL", "VALUES", "AS", "BY", "HAVING",
                                        "UNION", "ALL", "EXISTS", "ANY", "SOME"};
  for (auto k : kClaves)
    if (IgualSinCaso(w, k)) return true;
  return false;
}

// The literal's text when it reads as a whole date (day/month/year with "/" or "-", or
// year-month-day), with an optional time.
std::optional<Fecha> LiteralFecha(std::string_view lit) {
  if (lit.size() < 2) return std::nullopt;
  std::string s;
  // Drops the enclosing quotes and reduces each doubled quote inside to one.
  for (size_t i = 1; i + 1 < lit.size(); ++i) {
    s += lit[i];
    if (lit[i] == '\'') ++i;
  }
  // Checks the shape only: "1/2/24" and "2024-02-01 10:30" fit, while "1-2-24" does not, as a
  // two-digit year needs slashes. Whether the day and month exist is left to Fecha::Parse.
  static const std::regex kForma(
      R"(\s*(\d{1,2}/\d{1,2}/(\d{2}|\d{4})|\d{1,2}-\d{1,2}-\d{4}|\d{4}-\d{1,2}-\d{1,2})([ T]\s*\d{1,2}:\d{2}(:\d{2})?)?\s*)");
  if (!std::regex_match(s, kForma)) return std::nullopt;
  return Fecha::Parse(s);
}

// The two masks must describe the same text: Fecha writes minutes as nn, Oracle reads them as MI.
// A change to one needs the matching change to the other.
std::string ATo_Date(const Fecha& f) {
  if (f.TieneHora()) return "TO_DATE('" + f.Formato("dd/mm/yyyy hh:nn:ss") + "','DD/MM/YYYY HH24:MI:SS')";
  return "TO_DATE('" + f.Formato("dd/mm/yyyy") + "','DD/MM/YYYY')";
}

// Decides whether the literal at token k is compared with, or stored in, a date column. It keeps
// references to the text, the tokens and the predicate, so all three must outlive it. Es checks
// the bounds, so offsets such as k - 5 may fall outside the list and simply fail to match.
class PosicionesFecha {
 public:
  PosicionesFecha(const std::string& t, const std::vector<Token>& v, const EsColumnaFecha& pred)
      : t_(t), v_(v), pred_(pred) {}

  bool EnPosicionFecha(int k) const {
    // A literal already inside TO_DATE( is left alone; this test comes first because the list test
    // further down also accepts a preceding parenthesis.
    if (Es(k - 1, Tk::Abre) && EsPalabra(k - 2, "TO_DATE")) return false;
    if (EsComparacion(k - 1)) return Columna(k - 2);
    if (EsComparacion(k + 1)) return Columna(k + 2);
    if (EsPalabra(k - 1, "BETWEEN")) return Columna(EsPalabra(k - 2, "NOT") ? k - 3 : k - 2);
    // Upper bound of a range. In "f BETWEEN '01/01/2024' AND '31/01/2024'" it is token 4, with
    // BETWEEN at k - 3 and f at k - 4; a NOT before BETWEEN moves the column one further back.
    if (EsPalabra(k - 1, "AND") && EsPalabra(k - 3, "BETWEEN")) return Columna(EsPalabra(k - 4, "NOT") ? k - 5 : k - 4);
    if (Es(k - 1, Tk::Abre) || Es(k - 1, Tk::Coma)) return EnLista(k);
    return false;
  }

 private:
  std::string_view Texto(int j) const { return std::string_view(t_).substr(v_[j].ini, v_[j].fin - v_[j].ini); }
  bool Es(int j, Tk k) const { return j >= 0 && j < static_cast<int>(v_.size()) && v_[j].k == k; }
  bool EsPalabra(int j, std::string_view w) const { return Es(j, Tk::Palabra) && IgualSinCaso(Texto(j), w); }
  bool EsComparacion(int j) const {
    if (!Es(j, Tk::Op)) return false;
    auto o = Texto(j);
    return o == "=" || o == "<>" || o == "!=" || o == "<" || o == ">" || o == "<=" || o == ">=";
  }
  // An empty predicate accepts every column. A call with "" means that the column's name is not
  // known, and the predicate settles that case too.
  bool Pred(std::string_view col) const { return !pred_ || pred_(col); }
  // A column (or a parenthesized expression) at j, and whether it holds dates.
  bool Columna(int j) const {
    if (Es(j, Tk::Cierra)) return Pred("");
    if (!Es(j, Tk::Palabra)) return false;
    auto w = Texto(j);
    // Numbers are word tokens as well, so a leading digit rules out a column.
    if (EsClave(w) || std::isdigit(static_cast<unsigned char>(w[0]))) return false;
    return Pred(w);
  }
  // An element of "col IN (...)" or of "INSERT ... (cols) VALUES (...)".
  bool EnLista(int k) const {
    // Walks back to the parenthesis that opens the list, skipping nested pairs. The commas met at
    // the list's own level give the element's zero-based position.
    int dep = 0, comas = 0, j = k - 1;
    for (; j >= 0; --j) {
      if (v_[j].k == Tk::Cierra) ++dep;
      else if (v_[j].k == Tk::Abre && dep-- == 0) break;
      else if (v_[j].k == Tk::Coma && dep == 0) ++comas;
    }
    if (j < 0) return false;
    if (EsPalabra(j - 1, "IN")) return Columna(EsPalabra(j - 2, "NOT") ? j - 3 : j - 2);
    if (!EsPalabra(j - 1, "VALUES")) return false;
    if (!Es(j - 2, Tk::Cierra)) return Pred("");
    // Finds the start of the column list to pair values with names by position. In "INSERT INTO t
    // (a, f) VALUES (1, '01/02/2024')" one comma precedes the literal, so comas is 1 and
    // columnas[1], f, is asked about. A value beyond the last column is asked about with "".
    int m = j - 3;
    for (int d = 0; m >= 0; --m) {
      if (v_[m].k == Tk::Cierra) ++d;
      else if (v_[m].k == Tk::Abre && d-- == 0) break;
    }
    if (m < 0) return Pred("");
    std::vector<std::string_view> columnas;
    for (int q = m + 1; q < j - 2; ++q)
      if (v_[q].k == Tk::Palabra) columnas.push_back(Texto(q));
    return comas < static_cast<int>(columnas.size()) ? Pred(columnas[comas]) : Pred("");
  }

  const std::string& t_;
  const std::vector<Token>& v_;
  const EsColumnaFecha& pred_;
};

std::string ReglaFechas(const std::string& t, const EsColumnaFecha& pred) {
  auto lit = MarcarLiterales(t);
  auto v = Tokens(t, lit);
  PosicionesFecha pos(t, v, pred);
  std::string r;
  size_t desde = 0;
  // Tokens and positions refer to the untouched t while the result grows in r, so converting one
  // literal does not disturb the test of the next; desde marks how far t has been copied.
  for (int k = 0; k < static_cast<int>(v.size()); ++k) {
    if (v[k].k != Tk::Literal) continue;
    auto f = LiteralFecha(std::string_view(t).substr(v[k].ini, v[k].fin - v[k].ini));
    if (!f || !pos.EnPosicionFecha(k)) continue;
    r.append(t, desde, v[k].ini - desde);
    r += ATo_Date(*f);
    desde = v[k].fin;
  }
  r.append(t, desde);
  while (ContieneFueraDeLiterales(r, "TO_DATE(TO_DATE(")) {
    r = ReemplazarFueraDeLiterales(r, "TO_DATE(TO_DATE(", "TO_DATE(");
    r = ReemplazarFueraDeLiterales(r, "'DD/MM/YYYY'),'DD/MM/YYYY')", "'DD/MM/YYYY')");
  }
  return r;
}

// Rule 5: CHARINDEX(a, b[, inicio]) becomes InStr(b, a[, inicio]).
std::string ReglaCharindex(std::string t) {
  for (;;) {
    auto lit = MarcarLiterales(t);
    size_t p = npos, abre = npos;
    for (size_t q = BuscarFueraDeLiterales(t, lit, "CHARINDEX", 0, kPalabra); q != npos;
         q = BuscarFueraDeLiterales(t, lit, "CHARINDEX", q + 1, kPalabra)) {
      size_t a = q + 9;
      while (a < t.size() && (t[a] == ' ' || t[a] == '\t')) ++a;
      if (a < t.size() && t[a] == '(') {
        p = q;
        abre = a;
        break;
      }
    }
    if (p == npos) return t;
    std::vector<std::string> args;
    size_t ini = abre + 1, cierra = npos;
    int dep = 0;
    // Only commas at the call's own level separate arguments, so those in nested calls or literals
    // do not. The closing parenthesis stores the last argument through the same branch.
    // CHARINDEX('-', cod, 3) yields three and becomes InStr(cod, '-', 3).
    for (size_t i = ini; i < t.size() && cierra == npos; ++i) {
      if (lit[i]) continue;
      if (t[i] == '(') ++dep;
      else if (t[i] == ')' && dep-- == 0) cierra = i;
      if ((t[i] == ',' && dep == 0) || cierra == i) {
        args.push_back(RecortarBlancos(t.substr(ini, i - ini)));
        ini = i + 1;
      }
    }
    std::string nueva;
    if (cierra != npos && (args.size() == 2 || args.size() == 3)) {
      nueva = "InStr(" + args[1] + ", " + args[0] + (args.size() == 3 ? ", " + args[2] : "") + ")";
    } else {
      // Pointing cierra at the opening parenthesis keeps the arguments as written. The name still
      // has to change, or the next pass would find the same CHARINDEX again and never end.
      cierra = abre;  // not a call it can read: only the name changes
      nueva = "InStr(";
    }
    t = t.substr(0, p) + nueva + t.substr(cierra + 1);
  }
}

// Rule 7: after the WHERE, "= ''" becomes " IS NULL ".
std::string ReglaVacios(const std::string& t) {
  auto lit = MarcarLiterales(t);
  // Starting at the first WHERE leaves assignments such as "SET nota = ''" in an UPDATE alone.
  // Oracle treats '' as null, so a comparison with it is never true and has to become a null test.
  size_t w = BuscarFueraDeLiterales(t, lit, "WHERE", 0, kPalabra);
  if (w == npos) return t;
  std::string r = t.substr(0, w);
  size_t i = w;
  while (i < t.size()) {
    if (t[i] == '=' && !lit[i] && (i == 0 || (t[i - 1] != '<' && t[i - 1] != '>' && t[i - 1] != '!' && t[i - 1] != '='))) {
      size_t j = i + 1;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
      // The literal must end after its two quotes. In '''a' the second and third quotes are an
      // escaped quote inside a longer literal, so lit[j + 2] is still set and the text is kept.
      if (j + 1 < t.size() && t[j] == '\'' && t[j + 1] == '\'' && lit[j] && (j + 2 == t.size() || !lit[j + 2])) {
        r += " IS NULL ";
        i = j + 2;
        continue;
      }
    }
    r += t[i++];
  }
  return r;
}

// Rule 8: style 103 inside TO_CHAR( becomes 'DD/MM/YYYY'.
std::string Regla103(const std::string& t) {
  auto lit = MarcarLiterales(t);
  std::string r;
  size_t desde = 0;
  for (size_t p = BuscarFueraDeLiterales(t, lit, "103", 0, kPalabra); p != npos;
       p = BuscarFueraDeLiterales(t, lit, "103", p + 3, kPalabra)) {
    // Looks backwards for the parenthesis that encloses this 103, skipping closed pairs, so the
    // number is replaced only as an argument of TO_CHAR itself; "id = 103" stays.
    int dep = 0;
    size_t abre = npos;
    for (size_t q = p; q-- > 0;) {
      if (lit[q]) continue;
      if (t[q] == ')') ++dep;
      else if (t[q] == '(' && dep-- == 0) {
        abre = q;
        break;
      }
    }
    // TO_CHAR has 7 letters. Testing abre < 7 first keeps the unsigned subtraction from wrapping
    // round.
    if (abre == npos || abre < 7 || !EmpiezaSinCaso(t, abre - 7, "TO_CHAR(")) continue;
    r.append(t, desde, p - desde);
    r += "'DD/MM/YYYY'";
    desde = p + 3;
  }
  r.append(t, desde);
  return r;
}

}  // namespace

std::string ORACLE_Dicc(const std::string& valor, const std::string& connString, const EsColumnaFecha& esColumnaFecha) {
  if (BuscarSinCaso(connString, "ORACLE") == npos) return valor;
  // A single word is no statement, but it may be a function name passed alone; LEN is the one
  // translated here.
  if (CuentaPalabras(valor) < 2) return IgualSinCaso(valor, "LEN") ? "LENGTH" : valor;
  bool cerrado = true;
  // With an unclosed literal the marks could not tell text from code, so the statement is refused
  // before any rule runs.
  MarcarLiterales(valor, &cerrado);
  if (!cerrado) Malformado();

  // Some rules depend on the order. Brackets must already be double quotes when dates are sought,
  // so that a name with blanks is one token, and Regla103 needs the TO_CHAR( that the CONVERT
  // replacement produces: "CONVERT(NVARCHAR, f, 103)" ends as "TO_CHAR( f, 'DD/MM/YYYY')".
  std::string t = ReglaTop(valor);
  t = RenombrarFuncion(t, "LEN", "LENGTH");
  t = ReglaCorchetes(t);
  t = ReglaFechas(t, esColumnaFecha);
  t = ReglaCharindex(t);
  t = ReemplazarFueraDeLiterales(t, "CONVERT(NVARCHAR,", "TO_CHAR(", kInicioPalabra);
  t = ReemplazarFueraDeLiterales(t, "CONVERT(INT,", "TO_NUMBER(", kInicioPalabra);
  t = ReglaVacios(t);
  t = Regla103(t);
  t = RenombrarFuncion(t, "SUBSTRING", "SUBSTR");
  t = RenombrarFuncion(t, "ISNULL", "NVL");
  return t;
}

// Empties the whole statement if either phrase occurs outside literals, wherever it stands. The
// batch runner removes a leading guard beforehand, so the guarded statement is not discarded along
// with it.
std::string& DescartaSentenciaNoOracle(std::string& s) {
  if (ContieneFueraDeLiterales(s, "SET NOCOUNT") || ContieneFueraDeLiterales(s, "IF NOT EXIST")) s.clear();
  return s;
}

// ---- Batches ----

namespace {

// A line holding only GO (blanks aside) becomes one blank.
std::string QuitarLineasGo(const std::string& t) {
  auto lit = MarcarLiterales(t);
  std::string r;
  size_t i = 0;
  while (i <= t.size()) {
    size_t f = t.find('\n', i);
    while (f != npos && lit[f]) f = t.find('\n', f + 1);
    size_t fin = f == npos ? t.size() : f;
    std::string_view linea(t.data() + i, fin - i);
    bool enLiteral = i < t.size() && lit[i];
    if (!enLiteral && IgualSinCaso(RecortarBlancos(linea), "GO")) r += ' ';
    else r.append(linea);
    if (f == npos) break;
    r += '\n';
    i = f + 1;
  }
  return r;
}

std::string Normalizar(std::string t) {
  // SET NOCOUNT is not a keyword that splits the batch. Left in, it would stick to the statement
  // before it, and DescartaSentenciaNoOracle would then empty that statement.
  t = ReemplazarFueraDeLiterales(t, "SET NOCOUNT ON", "");
  t = ReemplazarFueraDeLiterales(t, "SET NOCOUNT OFF", "");
  t = ReemplazarFueraDeLiterales(t, " GO ", " ");
  t = ReemplazarFueraDeLiterales(t, "\r\nGO ", " ");
  t = ReemplazarFueraDeLiterales(t, "\r\nGO\r\n", " ");
  t = QuitarLineasGo(t);
  // Has to follow the GO replacements above, which look for "\r\n".
  t = ReemplazarFueraDeLiterales(t, "\r", " ");
  // Longer forms go first: replacing "BEGIN TRANS" earlier would turn "BEGIN TRANSACTION" into
  // "SET TRANSACTIONACTION". The same holds for COMMIT and ROLLBACK.
  t = ReemplazarFueraDeLiterales(t, "BEGIN TRANSACTION", "SET TRANSACTION");
  t = ReemplazarFueraDeLiterales(t, "BEGIN TRANS", "SET TRANSACTION");
  t = ReemplazarFueraDeLiterales(t, "COMMIT TRANSACTION", "COMMIT");
  t = ReemplazarFueraDeLiterales(t, "COMMIT TRANS", "COMMIT");
  t = ReemplazarFueraDeLiterales(t, "ROLLBACK TRANSACTION", "ROLLBACK");
  t = ReemplazarFueraDeLiterales(t, "ROLLBACK TRANS", "ROLLBACK");
  return t;
}

struct Clave {
  std::string_view texto;
  bool blancoFinal;    // the keyword is followed by a blank (any blank character)
  bool palabraFinal;   // the keyword must end a word
};
// Words at which a batch is cut. A statement of a kind not listed does not start a piece of its
// own: it stays attached to the one before it. The order of entries is irrelevant, as only the
// position found is returned. IF EXIST has no end condition, so it also matches IF EXISTS.
constexpr Clave kClaves[] = {
    {"INSERT", true, false},  {"DELETE", true, false},         {"UPDATE", true, false},
    {"CREATE", true, false},  {"DROP", true, false},           {"ALTER", true, false},
    {"SET TRANSACTION", false, true}, {"COMMIT", false, true}, {"ROLLBACK", false, true},
    {"IF NOT EXIST", false, false},   {"IF EXIST", false, false}, {"GRANT", true, false},
};

// Nearest keyword at or after desde, outside literals and at the start of a word.
size_t BuscarClave(const std::string& t, const std::vector<bool>& lit, size_t desde) {
  for (size_t p = desde; p < t.size(); ++p) {
    if (lit[p] || (p > 0 && EsCaracterNombre(t[p - 1]))) continue;
    for (const auto& c : kClaves) {
      if (!EmpiezaSinCaso(t, p, c.texto)) continue;
      size_t f = p + c.texto.size();
      if (c.blancoFinal && !(f < t.size() && EsBlanco(t[f]))) continue;
      if (c.palabraFinal && f < t.size() && EsCaracterNombre(t[f])) continue;
      return p;
    }
  }
  return npos;
}

struct Guardia {
  bool niega;
  std::string consulta;
  std::string resto;  // text after the condition
};

// Splits "IF [NOT] EXISTS (query) rest" into its parts. Gives nothing when the statement has no
// guard, and raises an error when the parenthesis is absent or never closes.
std::optional<Guardia> LeerGuardia(const std::string& s) {
  bool niega = EmpiezaSinCaso(s, 0, "IF NOT EXIST");
  if (!niega && !EmpiezaSinCaso(s, 0, "IF EXIST")) return std::nullopt;
  // 12 and 8 are the lengths of "IF NOT EXIST" and "IF EXIST"; the final S is optional.
  size_t i = niega ? 12 : 8;
  if (i < s.size() && (s[i] == 'S' || s[i] == 's')) ++i;
  while (i < s.size() && EsBlanco(s[i])) ++i;
  if (i >= s.size() || s[i] != '(')
    throw Error(err::InvalidProcedureCall, "Condición IF EXISTS sin consulta: " + s, "EjecutaLoteOracle");
  auto lit = MarcarLiterales(s);
  int dep = 0;
  for (size_t j = i; j < s.size(); ++j) {
    if (lit[j]) continue;
    if (s[j] == '(') ++dep;
    else if (s[j] == ')' && --dep == 0)
      return Guardia{niega, RecortarBlancos(s.substr(i + 1, j - i - 1)), RecortarBlancos(s.substr(j + 1))};
  }
  throw Error(err::InvalidProcedureCall, "Condición IF EXISTS sin cerrar: " + s, "EjecutaLoteOracle");
}

// Runs single statements for EjecutaLoteOracle. It holds only references, the caller's counter
// among them, so it must not outlive that call.
class Lote {
 public:
  Lote(long& registros, EjecutorLote& cnn, const std::string& cs, const EsColumnaFecha& pred)
      : registros_(registros), cnn_(cnn), cs_(cs), pred_(pred) {}

  void Ejecutar(const std::string& st) {
    // The comparison is with the entire statement, so these three words reach the connection's
    // transaction methods only when nothing else accompanies them.
    if (IgualSinCaso(st, "SET TRANSACTION")) return cnn_.BeginTrans();
    if (IgualSinCaso(st, "COMMIT")) return cnn_.CommitTrans();
    if (IgualSinCaso(st, "ROLLBACK")) return cnn_.RollbackTrans();
    std::string s = ORACLE_Dicc(st, cs_, pred_);
    DescartaSentenciaNoOracle(s);
    if (EnBlanco(s)) return;
    long n = cnn_.Execute(s);
    // The counter is added to, not reset, so the caller chooses its starting value; zero or
    // negative results leave it unchanged.
    if (n > 0) registros_ += n;
  }

  bool CumpleGuardia(const Guardia& g) {
    bool filas = cnn_.DevuelveFilas(ORACLE_Dicc(g.consulta, cs_, pred_));
    return g.niega ? !filas : filas;
  }

 private:
  long& registros_;
  EjecutorLote& cnn_;
  const std::string& cs_;
  const EsColumnaFecha& pred_;
};

}  // namespace

// On return sentenciaSQL holds what has not been run: nothing after a complete batch, or the whole
// normalized text if it has no keyword.
void EjecutaLoteOracle(std::string& sentenciaSQL, long& recordsAffected, EjecutorLote& cnn,
                       const std::string& connString, const EsColumnaFecha& esColumnaFecha) {
  Lote lote(recordsAffected, cnn, connString, esColumnaFecha);
  const std::string t = Normalizar(sentenciaSQL);
  const auto lit = MarcarLiterales(t);
  size_t hecho = 0;  // the batch up to here has run
  try {
    for (size_t ini = BuscarClave(t, lit, hecho); ini != npos; ini = BuscarClave(t, lit, hecho)) {
      size_t fin = BuscarClave(t, lit, ini + 1);
      if (fin == npos) fin = t.size();
      std::string st = RecortarBlancos(t.substr(ini, fin - ini));
      if (auto g = LeerGuardia(st)) {
        // The guarded statement is the rest of this one or, when nothing follows the
        // condition, the next statement of the batch.
        std::string guardada = g->resto;
        // The usual case: in "IF EXISTS (SELECT ...) DELETE FROM t" the batch is cut at DELETE,
        // leaving the guard with nothing behind it. The next piece is then taken as the guarded
        // one and fin moves past it, so the main loop does not run it again unguarded.
        if (EnBlanco(guardada) && fin < t.size()) {
          size_t fin2 = BuscarClave(t, lit, fin + 1);
          if (fin2 == npos) fin2 = t.size();
          guardada = RecortarBlancos(t.substr(fin, fin2 - fin));
          fin = fin2;
        }
        if (!EnBlanco(guardada) && lote.CumpleGuardia(*g)) lote.Ejecutar(guardada);
      } else {
        lote.Ejecutar(st);
      }
      // Advances only once the piece has run or its guard has ruled it out, which is what makes
      // the text handed back after an error correct.
      hecho = fin;
    }
  } catch (...) {
    // The text handed back starts with the statement that failed, or with its guard, in normalized
    // but untranslated form. Statements before it have already run and are not repeated if the
    // caller submits the rest.
    sentenciaSQL = t.substr(hecho);
    throw;
  }
  sentenciaSQL = t.substr(hecho);
  auto errores = cnn.Errores();
  // Errors are cleared only when this code is the sole entry; alongside others it stays, so the
  // caller sees the full list.
  if (errores.size() == 1 && errores[0] == 265929) cnn.LimpiarErrores();
}

}  // namespace kes
