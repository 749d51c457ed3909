// SQL Server -> SQLite statement rewriting.
#include "common/ado/reescritor.h"

#include <cctype>
#include <cstring>

#include "common/ado/funciones.h"
#include "common/ado/reescritor_lexico.h"
#include "common/texto.h"

namespace kes::ado {

namespace {

using namespace lexico;

// Positions are longs and -1 means no token. At, Es and Sim accept -1 (null or false), so lookups
// can be chained and tested once at the end. The vector is held by reference, so edits reach the
// statement's own tokens.
struct Vista {
  std::vector<Token>& v;
  // Passes over blanks, comments and tokens emptied by Borrar. Starting from -1 gives the first
  // significant token, which is how Sentencia finds the opening word.
  long Sig(long i) const {
    for (long k = i + 1; k < static_cast<long>(v.size()); ++k)
      if (EsSignificativo(v[static_cast<size_t>(k)])) return k;
    return -1;
  }
  // Given the size of the vector it returns the last significant token; CambiarTop relies on this
  // when a SELECT runs to the end.
  long Ant(long i) const {
    for (long k = i - 1; k >= 0; --k)
      if (EsSignificativo(v[static_cast<size_t>(k)])) return k;
    return -1;
  }
  Token* At(long i) { return i < 0 || i >= static_cast<long>(v.size()) ? nullptr : &v[static_cast<size_t>(i)]; }
  bool Es(long i, const char* palabra) { return At(i) && Igual(*At(i), palabra); }
  bool Sim(long i, const char* s) { return At(i) && At(i)->tipo == T::Simbolo && At(i)->texto == s; }
  // Index of the parenthesis that closes the one at `i`; -1 when none.
  long Cierre(long i) {
    // The scan has to start on the opening parenthesis itself: in `(a (b) c)` the depth goes 1, 2,
    // 1 and the match is where it falls to 0.
    int prof = 0;
    for (long k = i; k < static_cast<long>(v.size()); ++k) {
      if (Sim(k, "(")) ++prof;
      else if (Sim(k, ")") && --prof == 0) return k;
    }
    return -1;
  }
  // Mirror of Cierre: starts on a closing parenthesis and walks back to its partner; -1 when none.
  long Apertura(long i) {
    int prof = 0;
    for (long k = i; k >= 0; --k) {
      if (Sim(k, ")")) ++prof;
      else if (Sim(k, "(") && --prof == 0) return k;
    }
    return -1;
  }
  // Empties the token but keeps its slot, so positions held by the caller stay valid. An empty
  // token is no longer significant, and Unir adds nothing for it.
  void Borrar(long i) { v[static_cast<size_t>(i)].texto.clear(); }
};

// Gives the form used as key in CatalogoSql: `[Fecha Alta]` and `"Fecha Alta"` both become FECHA
// ALTA.
std::string Nombre(const Token& t) {
  std::string s = t.texto;
  if ((t.tipo == T::Corchete || t.tipo == T::Comillas) && s.size() >= 2) s = s.substr(1, s.size() - 2);
  return TextoMayusculas(s);
}

// Keywords are word tokens too and pass this test; callers that need a real identifier also ask
// EsReservada.
bool EsNombre(const Token* t) { return t && (t->tipo == T::Palabra || t->tipo == T::Corchete || t->tipo == T::Comillas); }

const char* kPalabrasReservadas[] = {"SELECT", "FROM",  "WHERE", "AND",   "OR",   "NOT",    "ON",    "SET",
                                     "VALUES", "WHEN",  "THEN",  "ELSE",  "CASE", "END",    "AS",    "IN",
                                     "LIKE",   "IS",    "BY",    "HAVING", "UNION", "JOIN", "INTO",  "RETURN",
                                     "EXISTS", "BETWEEN", "DISTINCT", "ALL", "TOP", "ORDER", "GROUP", "INSERT",
                                     "UPDATE", "DELETE", "WITH", "NULL", "ESCAPE", "COLLATE"};

// Only bare words can be reserved: `[Order]` is a column or table name, while `Order` is the
// keyword.
bool EsReservada(const Token& t) {
  if (t.tipo != T::Palabra) return false;
  for (auto p : kPalabrasReservadas)
    if (Igual(t, p)) return true;
  return false;
}

bool EsComparacion(const Token* t) {
  if (!t || t->tipo != T::Simbolo) return false;
  return t->texto == "=" || t->texto == "<>" || t->texto == "!=" || t->texto == "<" || t->texto == ">" ||
         t->texto == "<=" || t->texto == ">=" || t->texto == "==" || t->texto == "!<" || t->texto == "!>";
}

// ---- rewriting of one statement ----

const char* kOpcionesSet[] = {"NOCOUNT", "ANSI_NULLS", "ANSI_PADDING", "ANSI_WARNINGS", "QUOTED_IDENTIFIER",
                              "ARITHABORT", "XACT_ABORT", "DATEFORMAT", "CONCAT_NULL_YIELDS_NULL",
                              "NUMERIC_ROUNDABORT", "LOCK_TIMEOUT", "TRANSACTION", "IMPLICIT_TRANSACTIONS",
                              "DEADLOCK_PRIORITY", "LANGUAGE", "DATEFIRST", "ANSI_NULL_DFLT_ON"};

const char* kSugerencias[] = {"NOLOCK", "READUNCOMMITTED", "READCOMMITTED", "ROWLOCK", "PAGLOCK", "TABLOCK",
                              "TABLOCKX", "UPDLOCK", "XLOCK", "HOLDLOCK", "NOWAIT", "READPAST", "SERIALIZABLE",
                              "REPEATABLEREAD", "NOEXPAND", "FASTFIRSTROW"};

// Igual matches bare words only, so a bracketed `[NOLOCK]` is not taken for a hint.
bool EsSugerencia(const Token& t) {
  for (auto s : kSugerencias)
    if (Igual(t, s)) return true;
  return false;
}

// Table hints: WITH (NOLOCK, ...) and a bare (NOLOCK) after a name.
void QuitarSugerencias(Vista& x) {
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    long abre = -1, desde = -1;
    if (x.Es(i, "WITH")) {
      long s = x.Sig(i);
      if (x.Sim(s, "(")) abre = s, desde = i;
    } else if (x.Sim(i, "(")) {
      long a = x.Ant(i);
      // A reserved word before the parenthesis, as in `IN (`, means a list or an expression, not a
      // table followed by hints.
      if (a >= 0 && EsNombre(x.At(a)) && !EsReservada(*x.At(a))) abre = i, desde = i;
    }
    if (abre < 0) continue;
    long k = x.Sig(abre);
    bool alguna = false, ok = true;
    while (k >= 0 && !x.Sim(k, ")")) {
      if (EsSugerencia(x.v[static_cast<size_t>(k)])) alguna = true;
      else if (!x.Sim(k, ",")) {
        ok = false;
        break;
      }
      k = x.Sig(k);
    }
    // The list goes only if it holds at least one known hint and nothing else but commas. So `f()`
    // and `COUNT(id)` survive, and `WITH (INDEX(ix), NOLOCK)` stays whole for SQLite to reject.
    if (!ok || !alguna || k < 0) continue;
    for (long j = desde; j <= k; ++j)
      if (EsSignificativo(x.v[static_cast<size_t>(j)])) x.Borrar(j);
    i = k;
  }
}

// dbo. and db.dbo. / db..name prefixes.
void QuitarPropietario(Vista& x) {
  auto& v = x.v;
  for (long i = 0; i < static_cast<long>(v.size()); ++i) {
    Token* t = x.At(i);
    if (!EsNombre(t) || t->texto.empty()) continue;
    bool punto = x.Sim(i + 1, ".");
    // Works on adjacent slots, not on Sig, so the dots must touch the names. In
    // `ventas.dbo.pedidos` the match happens at `dbo`, and the dot and name before it are cleared
    // as well, leaving `pedidos`.
    if (Nombre(*t) == "DBO" && punto && EsNombre(x.At(i + 2))) {
      x.Borrar(i);
      x.Borrar(i + 1);
      if (x.Sim(i - 1, ".") && EsNombre(x.At(i - 2))) {
        x.Borrar(i - 1);
        x.Borrar(i - 2);
      }
    } else if (punto && x.Sim(i + 2, ".") && EsNombre(x.At(i + 3))) {  // db..name
      x.Borrar(i);
      x.Borrar(i + 1);
      x.Borrar(i + 2);
    }
  }
}

// Shifts every later position by one and may move the whole vector, so a Token* taken before the
// call must not be used after it.
void InsertarDespues(Vista& x, long i, Token t) { x.v.insert(x.v.begin() + i + 1, std::move(t)); }

// TOP n / TOP (n) / TOP 100 PERCENT -> LIMIT n at the end of that SELECT.
void CambiarTop(Vista& x) {
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    if (!x.Es(i, "SELECT")) continue;
    long k = x.Sig(i);
    while (x.Es(k, "DISTINCT") || x.Es(k, "ALL")) k = x.Sig(k);
    if (!x.Es(k, "TOP")) continue;
    long top = k;
    long num = x.Sig(top), finNum = num;
    if (x.Sim(num, "(")) {
      long dentro = x.Sig(num);
      // Parentheses are accepted around a single number; `TOP (@n)` or `TOP (5 + 1)` is left as it
      // is.
      if (!x.At(dentro) || x.At(dentro)->tipo != T::Numero || !x.Sim(x.Sig(dentro), ")")) continue;
      finNum = x.Sig(dentro);
      num = dentro;
    }
    if (!x.At(num) || x.At(num)->tipo != T::Numero) continue;
    std::string n = x.At(num)->texto;
    long tras = x.Sig(finNum);
    bool porciento = x.Es(tras, "PERCENT");
    if (porciento && n != "100") continue;  // unknown: left for SQLite to reject
    // WITH TIES may return more rows than n, which LIMIT cannot express, so the statement keeps
    // its TOP.
    if (x.Es(porciento ? x.Sig(tras) : tras, "WITH")) {
      long w = porciento ? x.Sig(tras) : tras;
      if (x.Es(x.Sig(w), "TIES")) continue;
    }
    long ultimo = porciento ? tras : finNum;
    for (long j = top; j <= ultimo; ++j)
      if (EsSignificativo(x.v[static_cast<size_t>(j)])) x.Borrar(j);
    // All the rows are wanted, so dropping the words is enough and no LIMIT is written.
    if (porciento) continue;
    // End of this SELECT: its closing parenthesis, a compound operator or the end.
    int prof = 0;
    long fin = static_cast<long>(x.v.size());
    for (long j = ultimo + 1; j < static_cast<long>(x.v.size()); ++j) {
      if (x.Sim(j, "(")) ++prof;
      else if (x.Sim(j, ")")) {
        if (prof == 0) {
          fin = j;
          break;
        }
        --prof;
      } else if (prof == 0 && (x.Es(j, "UNION") || x.Es(j, "EXCEPT") || x.Es(j, "INTERSECT"))) {
        fin = j;
        break;
      }
    }
    // Goes after the last significant token, so that a trailing comment cannot swallow the LIMIT.
    // In `(SELECT TOP 1 a FROM t)` it lands before the closing parenthesis; an inner SELECT gets
    // its own LIMIT when the loop reaches it.
    long antes = x.Ant(fin);
    InsertarDespues(x, antes, Token{T::Palabra, " LIMIT " + n});
  }
}

void DeleteSinFrom(Vista& x) {
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    if (!x.Es(i, "DELETE")) continue;
    long s = x.Sig(i);
    Token* t = x.At(s);
    // The word is joined to the target's own token instead of being inserted, so no position
    // moves.
    if (EsNombre(t) && !x.Es(s, "FROM") && !x.Es(s, "TOP")) t->texto = "FROM " + t->texto;
  }
}

// INSERT INTO t [(columns)] (SELECT ...): SQLite takes the select without its parentheses.
void InsertSelectSinParentesis(Vista& x, long p) {
  if (!x.Es(p, "INSERT")) return;
  long k = x.Sig(p);
  if (x.Es(k, "INTO")) k = x.Sig(k);
  if (!EsNombre(x.At(k))) return;
  while (x.Sim(x.Sig(k), ".") && EsNombre(x.At(x.Sig(x.Sig(k))))) k = x.Sig(x.Sig(k));
  long abre = x.Sig(k);
  // A first parenthesis that does not open a SELECT is the column list; the candidate is then
  // whatever follows its end. If the list is never closed, the next test fails and nothing
  // changes.
  if (x.Sim(abre, "(") && !x.Es(x.Sig(abre), "SELECT")) abre = x.Sig(x.Cierre(abre));
  if (!x.Sim(abre, "(") || !x.Es(x.Sig(abre), "SELECT")) return;
  long cierra = x.Cierre(abre);
  // Anything after the closing parenthesis means the pair does not enclose the whole source, so it
  // stays.
  if (cierra < 0 || x.Sig(cierra) >= 0) return;
  x.Borrar(abre);
  x.Borrar(cierra);
}

// UPDATE t SET t.a = ...: SQLite takes no qualifier on an assigned column; one naming the
// updated table is dropped (any other is left for SQLite to reject).
void UpdateSinCalificar(Vista& x, long p) {
  if (!x.Es(p, "UPDATE")) return;
  long t = x.Sig(p);
  if (!EsNombre(x.At(t))) return;
  // This is the bare table name because QuitarPropietario has already cleared a `dbo.` prefix.
  const std::string tabla = Nombre(*x.At(t));
  long k = x.Sig(t);
  while (k >= 0 && !x.Es(k, "SET")) k = x.Sig(k);
  if (k < 0) return;
  int prof = 0;
  bool destino = true;  // at the start of an assignment
  for (long i = x.Sig(k); i >= 0; i = x.Sig(i)) {
    if (x.Sim(i, "(")) ++prof;
    else if (x.Sim(i, ")")) --prof;
    if (prof == 0 && (x.Es(i, "WHERE") || x.Es(i, "FROM") || x.Es(i, "OUTPUT"))) break;
    if (destino && EsNombre(x.At(i))) {
      long punto = x.Sig(i), col = x.Sig(punto);
      if (x.Sim(punto, ".") && EsNombre(x.At(col)) && Nombre(*x.At(i)) == tabla) {
        x.Borrar(i);
        x.Borrar(punto);
      }
    }
    // Only a comma outside parentheses starts another assignment. In `UPDATE t SET t.a = f(t.b,
    // t.c), t.d = 1` the qualifiers of a and d go, while those of b and c, which are read and not
    // assigned, stay.
    destino = prof == 0 && x.Sim(i, ",");
  }
}

void Funciones(Vista& x) {
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    Token* t = x.At(i);
    if (!t || t->tipo != T::Palabra) continue;
    // Written without parentheses in the source, so it is handled before the test for a call. The
    // result stays one token, which Colacion recognises by its full text.
    if (Igual(*t, "@@IDENTITY")) {
      t->texto = "last_insert_rowid()";
      continue;
    }
    long abre = x.Sig(i);
    if (!x.Sim(abre, "(")) continue;
    long a = x.Ant(i);
    if (a >= 0 && x.Sim(a, ".")) continue;  // a qualified name, not a function
    // The parenthesis required above is what tells the function LEFT from the one in `LEFT JOIN`.
    if (Igual(*t, "ISNULL")) t->texto = "IFNULL";
    else if (Igual(*t, "SUBSTRING")) t->texto = "substr";
    else if (Igual(*t, "LEFT")) t->texto = "kes_left";
    else if (Igual(*t, "RIGHT")) t->texto = "kes_right";
    else if (Igual(*t, "SCOPE_IDENTITY")) t->texto = "last_insert_rowid";
    else if (Igual(*t, "DATEADD") || Igual(*t, "DATEDIFF") || Igual(*t, "DATEPART")) {
      long p = x.Sig(abre);
      Token* parte = x.At(p);
      // Already quoted, as when a rewritten text comes in again. Marking it keeps Colacion from
      // adding a collation to the date part.
      if (parte && parte->tipo == T::Texto) parte->generado = true;
      if (parte && parte->tipo == T::Palabra && x.Sim(x.Sig(p), ",")) {
        parte->texto = "'" + parte->texto + "'";
        parte->tipo = T::Texto;
        parte->generado = true;
      }
    } else if (Igual(*t, "kes_convert")) {
      Token* tipo = x.At(x.Sig(abre));
      if (tipo && tipo->tipo == T::Texto) tipo->generado = true;
    } else if (Igual(*t, "CONVERT")) {
      long p = x.Sig(abre);
      std::string tipo;
      long k = p;
      int prof = 0;
      for (; k >= 0; k = x.Sig(k)) {
        // Only a comma outside parentheses ends the type. `CONVERT(decimal(10,2), x)` collects
        // `decimal(10,2)` and gives `kes_convert('decimal(10,2)', x)`.
        if (prof == 0 && (x.Sim(k, ",") || x.Sim(k, ")"))) break;
        if (x.Sim(k, "(")) ++prof;
        if (x.Sim(k, ")")) --prof;
        if (x.At(k)->tipo == T::Texto) {
          tipo.clear();
          break;
        }
        tipo += x.At(k)->texto;
      }
      // No type, or no second argument after it: the call is left unchanged.
      if (tipo.empty() || !x.Sim(k, ",")) continue;
      for (long j = p; j < k; ++j) x.Borrar(j);
      // Reuses the first slot of the cleared type, so nothing is inserted and no position moves.
      x.v[static_cast<size_t>(p)] = Token{T::Texto, "'" + tipo + "'", true};
      t = x.At(i);
      t->texto = "kes_convert";
    } else if (Igual(*t, "CAST")) {
      long cierre = x.Cierre(abre);
      if (cierre < 0) continue;
      long as = -1;
      int prof = 0;
      for (long k = abre + 1; k < cierre; ++k) {
        if (x.Sim(k, "(")) ++prof;
        if (x.Sim(k, ")")) --prof;
        // Depth 0 skips the AS of a nested CAST, which the outer loop rewrites when it gets there.
        if (prof == 0 && x.Es(k, "AS")) as = k;
      }
      if (as < 0) continue;
      std::string tipo;
      for (long k = as + 1; k < cierre; ++k)
        if (EsSignificativo(x.v[static_cast<size_t>(k)])) tipo += x.v[static_cast<size_t>(k)].texto;
      for (long k = as; k < cierre; ++k) x.Borrar(k);
      // Has to come before the insertions below, which may move the tokens and leave `t` dangling.
      t->texto = "kes_convert";
      // Each token is inserted right after the parenthesis, so they are added in reverse: blank,
      // comma, type. `CAST(a AS int)` becomes `kes_convert('int', a )`.
      InsertarDespues(x, abre, Token{T::Blanco, " "});
      InsertarDespues(x, abre, Token{T::Simbolo, ","});
      InsertarDespues(x, abre, Token{T::Texto, "'" + tipo + "'", true});
    }
  }
}

bool EsColumnaFecha(Vista& x, long i, const CatalogoSql* cat) {
  Token* t = x.At(i);
  // Tests one bit, so a name that is a date column in at least one table counts, even if it has
  // another kind elsewhere.
  return cat && EsNombre(t) && (cat->TipoColumna(Nombre(*t)) & CatalogoSql::Fecha);
}

void CanonizarLiteral(Token& t) {
  // Needs the quote as first character, so Sentencia must have removed the N prefix already. Type
  // names and date parts carry `generado` and are skipped; text that does not read as a date stays
  // as written.
  if (t.tipo != T::Texto || t.generado || t.texto.size() < 2 || t.texto[0] != '\'') return;
  std::string cuerpo = t.texto.substr(1, t.texto.size() - 2);
  if (auto f = LeerFechaLiteral(cuerpo)) t.texto = "'" + FechaCanonica(*f) + "'";
}

// Date literals compared with, or stored into, date columns take the stored form.
void Fechas(Vista& x, const CatalogoSql* cat) {
  if (!cat) return;
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    Token* t = x.At(i);
    if (!t || t->tipo != T::Texto) continue;
    long a = x.Ant(i), s = x.Sig(i);
    bool fecha = false;
    // Since `=` counts as a comparison, this also covers `SET f = '...'` in an UPDATE.
    if (EsComparacion(x.At(a)) && EsColumnaFecha(x, x.Ant(a), cat)) fecha = true;
    if (EsComparacion(x.At(s)) && EsColumnaFecha(x, x.Sig(s), cat)) fecha = true;
    if (x.Es(a, "BETWEEN") && EsColumnaFecha(x, x.Ant(a), cat)) fecha = true;
    // The upper bound of a range: from the second literal in `f BETWEEN 'a' AND 'b'` it steps back
    // over AND, the first literal and BETWEEN to reach `f`. The first bound must be a literal too.
    if (x.Es(a, "AND")) {
      long l = x.Ant(a), b = x.Ant(l);
      if (x.At(l) && x.At(l)->tipo == T::Texto && x.Es(b, "BETWEEN") && EsColumnaFecha(x, x.Ant(b), cat)) fecha = true;
    }
    if (fecha) CanonizarLiteral(*t);
  }
  // INSERT INTO t [(columns)] VALUES (...), (...)
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    if (!x.Es(i, "INSERT")) continue;
    long k = x.Sig(i);
    if (x.Es(k, "INTO")) k = x.Sig(k);
    if (!EsNombre(x.At(k))) return;
    long ultimo = k;
    while (x.Sim(x.Sig(ultimo), ".") && EsNombre(x.At(x.Sig(x.Sig(ultimo))))) ultimo = x.Sig(x.Sig(ultimo));
    auto it = cat->tablas.find(Nombre(*x.At(ultimo)));
    if (it == cat->tablas.end()) return;
    // One flag per value position, in the order of the column list or, without a list, of the
    // table. A column unknown to the catalog still adds a false, or the later flags would slip by
    // one.
    std::vector<bool> esFecha;
    long p = x.Sig(ultimo);
    if (x.Sim(p, "(")) {
      long c = x.Cierre(p);
      for (long j = x.Sig(p); j >= 0 && j < c; j = x.Sig(j)) {
        if (x.Sim(j, ",")) continue;
        unsigned tipo = 0;
        for (auto& col : it->second)
          if (col.first == Nombre(*x.At(j))) tipo = col.second;
        esFecha.push_back(tipo & CatalogoSql::Fecha);
      }
      p = x.Sig(c);
    } else {
      for (auto& col : it->second) esFecha.push_back(col.second & CatalogoSql::Fecha);
    }
    if (!x.Es(p, "VALUES")) return;
    for (long g = x.Sig(p); x.Sim(g, "("); g = x.Sig(x.Sig(g))) {
      long c = x.Cierre(g);
      if (c < 0) return;
      size_t n = 0;
      long inicio = x.Sig(g);
      int prof = 0;
      for (long j = inicio; j >= 0 && j <= c; j = x.Sig(j)) {
        if (x.Sim(j, "(")) ++prof;
        // The group's own closing parenthesis does not lower the depth, so the last value ends at
        // depth 0 like those closed by a comma.
        if (x.Sim(j, ")") && j != c) --prof;
        if (prof == 0 && (x.Sim(j, ",") || j == c)) {
          long u = x.Ant(j);
          // A literal is changed only when it is the whole value: one inside a call or an
          // expression does not start and end at the same token.
          if (u == inicio && x.At(u)->tipo == T::Texto && n < esFecha.size() && esFecha[n]) CanonizarLiteral(*x.At(u));
          ++n;
          inicio = x.Sig(j);
        }
      }
      if (!x.Sim(x.Sig(c), ",")) break;
    }
    return;
  }
}

const char* kFuncionesTexto[] = {"kes_left", "kes_right", "substr", "ltrim", "rtrim", "trim", "upper", "lower",
                                 "replace", "replicate", "space", "char", "nchar"};

// Tells whether an operand of `+` is known to be text. With `izquierda` the position is the
// operand's last token, otherwise its first, so a call is recognised by its closing parenthesis on
// the left and by its name on the right.
bool EsTexto(Vista& x, long i, bool izquierda, const CatalogoSql* cat) {
  Token* t = x.At(i);
  if (!t) return false;
  if (t->tipo == T::Texto) return true;
  if (izquierda && x.Sim(i, ")")) {
    long a = x.Apertura(i);
    long f = x.Ant(a);
    Token* fn = x.At(f);
    if (!fn || fn->tipo != T::Palabra) return false;
    for (auto n : kFuncionesTexto)
      if (Igual(*fn, n)) return true;
    if (Igual(*fn, "kes_convert")) {
      Token* tipo = x.At(x.Sig(a));
      if (tipo && tipo->tipo == T::Texto) {
        std::string m = TextoMayusculas(tipo->texto);
        return m.find("CHAR") != std::string::npos || m.find("TEXT") != std::string::npos;
      }
    }
    if (Igual(*fn, "IFNULL") || Igual(*fn, "COALESCE")) {
      // Judged by the last argument: `IFNULL(x, '')` is text because its fallback is a literal.
      long u = x.Ant(i);
      return x.At(u) && x.At(u)->tipo == T::Texto;
    }
    return false;
  }
  if (!izquierda && t->tipo == T::Palabra && x.Sim(x.Sig(i), "(")) {
    for (auto n : kFuncionesTexto)
      if (Igual(*t, n)) return true;
    if (Igual(*t, "kes_convert")) {
      Token* tipo = x.At(x.Sig(x.Sig(i)));
      if (tipo && tipo->tipo == T::Texto) {
        std::string m = TextoMayusculas(tipo->texto);
        return m.find("CHAR") != std::string::npos || m.find("TEXT") != std::string::npos;
      }
    }
    return false;
  }
  if (EsNombre(t) && !EsReservada(*t) && cat) {
    // The last part of a dotted name.
    if (!izquierda) {
      // On the right side the scan begins at the qualifier; for `c.nombre` it must move on to
      // `nombre` before asking the catalog. On the left the position is already the last part.
      long k = i;
      while (x.Sim(x.Sig(k), ".") && EsNombre(x.At(x.Sig(x.Sig(k))))) k = x.Sig(x.Sig(k));
      t = x.At(k);
    }
    // Equality, not a bit test: a name that is text in one table and a date in another has kind 3
    // and does not count as text.
    return cat->TipoColumna(Nombre(*t)) == CatalogoSql::Texto;
  }
  return false;
}

// + between texts -> ||
void Concatenar(Vista& x, const CatalogoSql* cat) {
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    if (!x.Sim(i, "+")) continue;
    long a = x.Ant(i), s = x.Sig(i);
    Token* ta = x.At(a);
    if (!ta || (ta->tipo == T::Simbolo && ta->texto != ")") || EsReservada(*ta)) continue;  // unary
    // One side known to be text is enough. When neither is, the sign stays an addition.
    if (EsTexto(x, a, true, cat) || EsTexto(x, s, false, cat)) x.At(i)->texto = "||";
  }
}

// A text column compared with a number compares as a number (SQL Server converts the text; a
// text that is no number fails as it does there). Assignments of SET lists are left alone.
void NumerosContraTexto(Vista& x, const CatalogoSql* cat) {
  if (!cat) return;
  // Expects the last part of the name in `hasta`. A following parenthesis means a function; this
  // also keeps a `kes_num(` from an earlier pass from being wrapped again.
  auto columnaTexto = [&](long desde, long hasta) {
    Token* t = x.At(hasta);
    return EsNombre(t) && !EsReservada(*t) && !x.Sim(x.Sig(hasta), "(") && desde >= 0 &&
           cat->TipoColumna(Nombre(*t)) == CatalogoSql::Texto;
  };
  // First token of the dotted name that ends at `i`.
  auto inicioNombre = [&](long i) {
    while (x.Sim(x.Ant(i), ".") && EsNombre(x.At(x.Ant(x.Ant(i))))) i = x.Ant(x.Ant(i));
    return i;
  };
  auto finNombre = [&](long i) {
    while (x.Sim(x.Sig(i), ".") && EsNombre(x.At(x.Sig(x.Sig(i))))) i = x.Sig(x.Sig(i));
    return i;
  };
  // Adds to the existing tokens instead of inserting new ones: `t.cod = 5` becomes `kes_num(t.cod)
  // = 5` with all positions unchanged.
  auto envolver = [&](long a, long b) {
    x.At(a)->texto = "kes_num(" + x.At(a)->texto;
    x.At(b)->texto += ")";
  };
  auto esNumero = [&](long i) {
    if (x.Sim(i, "-") || x.Sim(i, "+")) i = x.Sig(i);
    return x.At(i) && x.At(i)->tipo == T::Numero;
  };
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    if (!EsComparacion(x.At(i))) continue;
    long a = x.Ant(i), s = x.Sig(i);
    if (esNumero(s) && columnaTexto(a, a)) {
      long ini = inicioNombre(a);
      long antes = x.Ant(ini);
      // Looks before the whole dotted name, so in `SET u.cod = 5` the word found is SET and the
      // target of the assignment is not wrapped.
      if (x.Sim(i, "=") && (x.Es(antes, "SET") || x.Sim(antes, ","))) continue;  // assignment
      envolver(ini, a);
    } else if (a >= 0 && x.At(a)->tipo == T::Numero && !x.Sim(x.Ant(a), ".")) {
      long fin = finNombre(s);
      if (columnaTexto(s, fin)) envolver(s, fin);
    }
  }
}

const char* kFuncionesColacion[] = {"kes_left", "kes_right", "substr", "ltrim", "rtrim", "trim", "upper",
                                    "lower", "replace", "replicate", "space", "char", "nchar", "IFNULL",
                                    "COALESCE", "kes_convert"};

// SQLite takes the collation of a comparison from a column or an explicit COLLATE, and a function
// result has none. Table definitions are skipped because a COLLATE after `DEFAULT 'x'` would be
// read as a constraint of the column.
void Colacion(Vista& x, bool definicion) {
  if (definicion) return;
  // Results of text functions compare as the columns do.
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    Token* t = x.At(i);
    if (!t || t->tipo != T::Palabra || !x.Sim(x.Sig(i), "(") || x.Sim(x.Ant(i), ".")) continue;
    bool texto = false;
    for (auto n : kFuncionesColacion)
      if (Igual(*t, n)) texto = true;
    if (!texto) continue;
    long cierre = x.Cierre(x.Sig(i));
    if (cierre < 0 || x.Es(x.Sig(cierre), "COLLATE")) continue;
    // Needed where no column and no literal gives the comparison its collation.
    auto sinColacion = [&](long k) {
      // A text literal gets its own COLLATE in the second loop, so the call beside it needs none.
      Token* o = x.At(k);
      if (!o || o->tipo == T::Texto || x.Sim(k, ")")) return false;
      // The call written for @@IDENTITY is one token; it is a function, as on a second pass.
      if (o->texto == "last_insert_rowid()") return true;
      return !(EsNombre(o) && !EsReservada(*o) && !x.Sim(x.Sig(k), "("));
    };
    long sig = x.Sig(cierre), ant = x.Ant(i);
    // In `upper(a) = lower(b)` the first call gets the COLLATE; seen from the second, the left
    // side then ends in that token and nothing more is added. For IN, SQLite uses the collation of
    // the left operand, so the call needs it whatever the list holds.
    bool poner = (EsComparacion(x.At(sig)) && sinColacion(x.Sig(sig))) ||
                 (EsComparacion(x.At(ant)) && sinColacion(x.Ant(ant))) || x.Es(sig, "IN") ||
                 (x.Es(sig, "NOT") && x.Es(x.Sig(sig), "IN"));
    // An item of ORDER BY or GROUP BY.
    if (!poner && (x.Es(ant, "BY") || x.Sim(ant, ","))) {
      int prof = 0;
      // Walks back to the BY that owns this item, passing over nested parentheses and giving up
      // when it leaves the enclosing one or meets another clause. For `ORDER BY a, upper(b)` it
      // goes from the comma over `a` to BY.
      for (long k = ant; k >= 0; k = x.Ant(k)) {
        if (x.Sim(k, ")")) ++prof;
        else if (x.Sim(k, "(") && --prof < 0) break;
        if (prof != 0) continue;
        if (x.Es(k, "BY")) {
          poner = x.Es(x.Ant(k), "ORDER") || x.Es(x.Ant(k), "GROUP");
          break;
        }
        if (x.Es(k, "SELECT") || x.Es(k, "FROM") || x.Es(k, "WHERE") || x.Es(k, "SET") || x.Es(k, "VALUES") ||
            x.Es(k, "HAVING") || x.Es(k, "ON"))
          break;
      }
    }
    if (poner) InsertarDespues(x, cierre, Token{T::Palabra, " COLLATE NOCASE", true});
  }
  for (long i = 0; i < static_cast<long>(x.v.size()); ++i) {
    Token* t = x.At(i);
    if (!t || t->tipo != T::Texto || t->generado) continue;
    long s = x.Sig(i), a = x.Ant(i);
    // A literal after AS is an alias, and the text in `RAISE(ABORT, 'msg')` is a message; neither
    // is compared. One already followed by COLLATE is left, so a second pass adds nothing.
    if (x.Es(s, "COLLATE") || x.Es(a, "AS")) continue;
    if (x.Sim(a, ",") && (x.Es(x.Ant(a), "ABORT") || x.Es(x.Ant(a), "FAIL") || x.Es(x.Ant(a), "ROLLBACK") ||
                          x.Es(x.Ant(a), "IGNORE")))
      continue;
    t->texto += " COLLATE NOCASE";
  }
}

std::string Unir(const std::vector<Token>& v) {
  std::string r;
  for (auto& t : v) r += t.texto;
  r = RecortarBlancos(r);
  // A line comment at the end keeps its line end, so that nothing joined after it is commented out.
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    if (it->tipo == T::Blanco || RecortarBlancos(it->texto).empty()) continue;
    if (it->tipo == T::Comentario && it->texto.starts_with("--")) r += '\n';
    break;
  }
  return r;
}

// Rewrites one statement in place and fills `out`; false means there is nothing to run.
// Transaction commands are settled first, the rest goes through the passes in a fixed order.
bool Sentencia(std::vector<Token>& toks, const CatalogoSql* cat, SentenciaSql& out) {
  Vista x{toks};
  long p = x.Sig(-1);
  if (p < 0) return false;
  long s = x.Sig(p);
  // Dividir removes a GO alone on its line; this catches one that became a statement of its own,
  // as with `GO;`.
  if (x.Es(p, "GO") && s < 0) return false;
  if (x.Es(p, "SET")) {
    for (auto o : kOpcionesSet)
      if (x.Es(s, o)) return false;
  }
  auto transaccion = [&](SentenciaSql::Tipo tipo) {
    // BEGIN TRAN[SACTION] [name], COMMIT/ROLLBACK [TRAN[SACTION]|WORK] [name]
    long k = s;
    if (x.Es(k, "TRAN") || x.Es(k, "TRANSACTION") || x.Es(k, "WORK")) k = x.Sig(k);
    // A single trailing name is the transaction's name and is dropped. If more tokens follow, the
    // lambda returns false and the statement takes the normal path.
    if (k >= 0 && EsNombre(x.At(k)) && x.Sig(k) < 0) k = -1;
    if (k >= 0) return false;
    out.tipo = tipo;
    out.texto = tipo == SentenciaSql::Tipo::Iniciar ? "BEGIN" : tipo == SentenciaSql::Tipo::Confirmar ? "COMMIT" : "ROLLBACK";
    return true;
  };
  if (x.Es(p, "BEGIN") && (s < 0 || x.Es(s, "TRAN") || x.Es(s, "TRANSACTION") || x.Es(s, "DEFERRED") ||
                           x.Es(s, "IMMEDIATE")))
    if (s < 0 || !x.Es(s, "DEFERRED")) {
      if (transaccion(SentenciaSql::Tipo::Iniciar)) return true;
    }
  if (x.Es(p, "COMMIT") || x.Es(p, "END")) {
    if (transaccion(SentenciaSql::Tipo::Confirmar)) return true;
  }
  if (x.Es(p, "ROLLBACK") && transaccion(SentenciaSql::Tipo::Deshacer)) return true;

  bool ddl = x.Es(p, "CREATE") || x.Es(p, "ALTER") || x.Es(p, "DROP");
  // Narrower than `ddl`, so that the queries inside views and triggers still get their collations.
  bool definicionTabla = (x.Es(p, "CREATE") || x.Es(p, "ALTER")) && x.Es(s, "TABLE");
  // Turns `N'abc'` into `'abc'`, since SQLite has no such prefix and CanonizarLiteral expects the
  // quote first.
  for (auto& t : toks)
    if (t.tipo == T::Texto && (t.texto[0] == 'N' || t.texto[0] == 'n')) t.texto.erase(0, 1);
  // Order matters. Owners go first so that the table name directly follows its keyword. Funciones
  // precedes the passes that look for `substr` or `kes_convert` and for generated literals.
  // Colacion is last because it lengthens the literal tokens, which CanonizarLiteral could then no
  // longer read. Tokens are inserted only after `p`, so it stays valid.
  QuitarPropietario(x);
  QuitarSugerencias(x);
  CambiarTop(x);
  DeleteSinFrom(x);
  UpdateSinCalificar(x, p);
  InsertSelectSinParentesis(x, p);
  Funciones(x);
  Fechas(x, cat);
  Concatenar(x, cat);
  NumerosContraTexto(x, cat);
  Colacion(x, definicionTabla);
  out.texto = Unir(toks);
  out.tipo = ddl ? SentenciaSql::Tipo::Definicion : SentenciaSql::Tipo::Normal;
  return !out.texto.empty();
}

}  // namespace

// Keeps both maps in step. Kinds of equally named columns are merged by OR, so a text and a date
// column called X give 3 for X.
void CatalogoSql::Agregar(const std::string& tabla, const std::string& columna, unsigned tipo) {
  std::string t = TextoMayusculas(tabla), c = TextoMayusculas(columna);
  tablas[t].emplace_back(c, tipo);
  columnas[c] |= tipo;
}

// Does not change case: the caller passes the upper-case form, as Nombre gives it. 0 stands for an
// unknown column as well as for one of neither kind.
unsigned CatalogoSql::TipoColumna(std::string_view columna) const {
  auto it = columnas.find(std::string(columna));
  return it == columnas.end() ? 0 : it->second;
}

// Without a catalog, Fechas and NumerosContraTexto do nothing, and Concatenar recognises text only
// by literals and functions.
std::vector<SentenciaSql> Reescribir(std::string_view sql, const CatalogoSql* catalogo) {
  std::vector<SentenciaSql> r;
  for (auto& toks : Dividir(Tokenizar(sql))) {
    SentenciaSql s;
    if (Sentencia(toks, catalogo, s)) r.push_back(std::move(s));
  }
  return r;
}

// The kind of each statement is lost here; callers that must tell transactions or definitions
// apart need Reescribir.
std::string ReescribirTexto(std::string_view sql, const CatalogoSql* catalogo) {
  std::string r;
  for (auto& s : Reescribir(sql, catalogo)) {
    if (!r.empty()) r += "; ";
    r += s.texto;
  }
  return r;
}

}  // namespace kes::ado
