// Existence checks, maxima, minima and last codes of the data-access object, and the
// statements of every key lookup.
#include <cctype>
#include <charconv>

#include "common/ado/tipos_ado.h"
#include "common/error.h"

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/db_dll_interno.h"
#include "data/secretos.h"
#include "data/sql_texto.h"
#include "common/texto.h"

namespace kes {
namespace busqueda {

// Empty and Null give 0; a text is read by its leading number, so "7" gives 7 and a text without
// one gives 0.
long TipoClave(const Variant& v) {
  if (v.IsEmpty() || v.IsNull()) return 0;
  if (v.EsNumerico()) return v.ToLong();
  return static_cast<long>(Val(v.Texto()));
}

namespace {
// Raised while a statement is still being built, before any query runs, for keys that cannot be
// written as a literal of the requested type.
[[noreturn]] void NoEsClave() { throw Error(err::TypeMismatch, "No coinciden los tipos", "DB_Dll"); }

// [sign] digits [. digits] [e [sign] digits], with at least one digit before the exponent.
bool EsNumero(std::string_view t) {
  size_t i = 0, digitos = 0;
  // Advances the shared index over a run of digits and returns its length, so the caller can tell
  // a missing run from a present one.
  auto cifras = [&] {
    size_t n = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++n;
    return n;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  digitos += cifras();
  if (i < t.size() && t[i] == '.') {
    ++i;
    digitos += cifras();
  }
  // The digits on both sides of the point are counted together: "5." and ".5" pass, while "." and
  // a lone sign fail.
  if (digitos == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (cifras() == 0) return false;
  }
  // Anything left over rejects the whole text, so "12a" and "1 2" are not numbers even though they
  // begin with one.
  return i == t.size();
}
}  // namespace

// The number is checked, converted and printed again, so the caller's own text never enters the
// statement. A blank key becomes 0, and fixed notation turns "1e3" into 1000, without an exponent.
// The buffer is sized for the longest fixed form of a double, which runs to more than 300
// characters.
std::string NumeroSQL(const std::string& valor) {
  const std::string t = Trim(valor);
  if (!t.empty() && !EsNumero(t)) NoEsClave();
  double d = Val(t);
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// A date may arrive bare or already wrapped in quotes or # marks. One such pair is removed first,
// so the literal is not quoted twice; text that does not parse as a date is still sent, as a
// quoted string.
std::string FechaSQL(const std::string& valor) {
  std::string t = Trim(valor);
  if (t.size() >= 2 && ((t.front() == '\'' && t.back() == '\'') || (t.front() == '#' && t.back() == '#'))) {
    std::string dentro = t.substr(1, t.size() - 2);
    // With a quote inside, the outer pair is kept and the whole text is escaped as it came.
    if (dentro.find('\'') == std::string::npos) t = Trim(dentro);
  }
  if (auto f = Fecha::Parse(t)) return SQLValue(Variant(*f)).str();
  return Entrecomillar(t);
}

// Turns a key into the literal its column type needs. A boolean accepts both -1 and 1 as true, in
// either case of letters, so "verdadero" gives 1; an unknown word raises the type mismatch. Types
// not handled here are written as quoted text.
std::string ValorClave(const std::string& valor, long tipo) {
  if (ado::EsTipoNumerico(tipo)) return NumeroSQL(valor);
  if (ado::EsTipoFecha(tipo)) return FechaSQL(valor);
  if (tipo == ado::adBoolean) {
    const std::string t = TextoMayusculas(Trim(valor));
    if (t == "TRUE" || t == "VERDADERO" || t == "-1" || t == "1") return "1";
    if (t == "FALSE" || t == "FALSO" || t == "0") return "0";
    NoEsClave();
  }
  return Entrecomillar(valor);
}

namespace {

bool Vacia(const std::string& condicion) { return Trim(condicion).empty(); }

// " " when the condition brings its own WHERE, else " WHERE ".
std::string Enlace(const std::string& condicion) {
  // The word counts only with a blank on each side: " WHERE A=1" is joined with a space, while
  // "A=1" gets the keyword added.
  return ContieneSinCaso(condicion, " WHERE ") ? " " : " WHERE ";
}

}  // namespace

// A condition replaces the key comparison altogether: ValorBuscado, Campo and Tipodato then play
// no part, and an unfit key raises nothing.
std::string SentenciaExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                                   long Tipodato, const std::string& Condicion) {
  if (!Vacia(Condicion)) return "SELECT TOP 1 * FROM " + Tabla + " with(nolock) " + Enlace(Condicion) + Condicion;
  if (Tipodato == ado::adBSTR)
    return "SELECT TOP 1  * FROM " + Tabla + " with(nolock)  WHERE LTRIM(RTRIM(" + Campo + ")) =" +
           Entrecomillar(Trim(ValorBuscado));
  return "SELECT TOP 1 * FROM " + Tabla + " with(nolock)  WHERE " + Campo + " = " + ValorClave(ValorBuscado, Tipodato) +
         (ado::EsTipoFecha(Tipodato) ? " " : "");
}

// Here too a condition replaces the key. There is no TOP 1, so the record set covers every
// matching row.
std::string SentenciaExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado,
                                     const std::string& Campo, long Tipodato, const std::string& Condicion) {
  if (!Vacia(Condicion)) return "SELECT * FROM " + Tabla + " with(nolock)  " + Enlace(Condicion) + Condicion;
  if (Tipodato == ado::adBSTR) return "SELECT * FROM " + Tabla + " with(nolock)   WHERE " + Campo + " =" + Entrecomillar(ValorBuscado);
  return "SELECT * FROM " + Tabla + " with(nolock)   WHERE " + Campo + " = " + ValorClave(ValorBuscado, Tipodato) +
         (ado::EsTipoFecha(Tipodato) ? " " : "");
}

// Unlike in the existence statements, the condition is added to the key with AND. It must be a
// bare predicate without WHERE, and one with a top-level OR needs its own parentheses, because AND
// binds tighter.
std::string SentenciaDatosTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                                long Tipodato, const std::string& Condicion, bool UsaTrim) {
  std::string cola = Vacia(Condicion) ? std::string() : " AND " + Condicion;
  std::string base = "SELECT TOP 1 * FROM " + Tabla + " with(nolock)  WHERE ";
  switch (Tipodato) {
    case ado::adBSTR:
      return UsaTrim ? base + "LTRIM(RTRIM(" + Campo + ")) =" + Entrecomillar(Trim(ValorBuscado)) + " " + cola
                     : base + Campo + " =" + Entrecomillar(ValorBuscado) + " " + cola;
    default:
      return base + Campo + " = " + ValorClave(ValorBuscado, Tipodato) + (ado::EsTipoFecha(Tipodato) ? " " : "") + cola;
  }
}

// The condition comes without WHERE, which is added here. The alias MAYOR is the column name the
// callers pass to PrimerValor, so both must change together.
std::string SentenciaMaximo(const std::string& QueTabla, const std::string& QueCampo, const std::string& Condicion) {
  std::string sql = "SELECT MAX(" + QueCampo + ") AS MAYOR FROM " + QueTabla;
  if (!Vacia(Condicion)) sql += " WHERE " + Trim(Condicion);
  return sql;
}

std::string SentenciaMinimo(const std::string& QueTabla, const std::string& QueCampo, const std::string& Condicion) {
  std::string sql = "SELECT MIN(" + QueCampo + ") AS MENOR FROM " + QueTabla + "  with(nolock) ";
  if (!Vacia(Condicion)) sql += " WHERE " + Trim(Condicion);
  return sql;
}

std::string SentenciaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo,
                                  const std::string& Condicion) {
  std::string sql = "SELECT MAX(" + QueCampo + ") AS MAYOR FROM " + QueTabla;
  if (!Vacia(Condicion)) sql += " WHERE " + Condicion;
  return sql;
}

// Translates the button into the answer the step runner expects. Abort gives 0, and secrets are
// masked before the text is shown.
int AvisoOperador(const Error& e) {
  int r = MsgBox(OcultarSecretos(e.Description), vb::AbortRetryIgnore | vb::Critical, "Aviso al Operador");
  if (r == vb::Retry) return respuesta::Reintentar;
  if (r == vb::Ignore) return respuesta::Continuar;
  return 0;
}

}  // namespace busqueda

namespace {

using namespace busqueda;

constexpr long kNativoRed = 11;

// Read on the connection the lookup ran on (as EjecutaConsultaSQL does), so that a lookup
// on another instance sees its own lost connection and never a stale error of the main one.
bool ConexionCaida(DB_Dll& db) {
  auto& errores = db.gCnn.GetErrors();
  // Only the first entry decides; an empty collection means the connection is not considered lost.
  return errores.Count() > 0 && errores.Item(0).NativeError == kNativoRed;
}

// Recovery of the existence checks: after a failed reconnection one more attempt is made
// before the question; only successful reconnections count, and the third ends the retries.
bool ReconectarExistencia(DB_Dll& db, int16_t& intentos) {
  db.ReintentaConectar();
  // The loop is left only with an open connection, so the count below never includes a failed
  // attempt.
  while (!db.gOpenFlag) {
    db.ReintentaConectar();
    if (db.gOpenFlag) break;
    PreguntaConexionPerdida();
  }
  ++intentos;
  // The first and second recoveries return true and repeat the step; the third returns false, and
  // the error goes to the operator.
  return intentos < 3;
}

// Runs an existence statement on `conexion`'s connection; `reescribir` applies this object's
// synonyms and Oracle dialect.
bool Existencia(DB_Dll& db, DB_Dll& conexion, std::string sql, ado::Recordset* Lrcs, bool SoloLectura,
                bool reescribir) {
  db.gFalloUltimaBusqueda = false;
  bool resultado = false, respondio = false;
  // Shared by all the steps of one lookup, so the limit on recoveries applies to the lookup and
  // not to each step.
  int16_t intentos = 0;
  ado::Recordset propio;
  Pasos p([&](const Error& e) -> int {
    if (ConexionCaida(conexion) && ReconectarExistencia(conexion, intentos)) return respuesta::Reintentar;
    return AvisoOperador(e);
  });
  if (reescribir) p([&] { sql = db.SS_TSinonimos(sql); });
  if (Lrcs) {
    p([&] {
      // ADO refuses to open a record set that is already open, so a reused one is closed first.
      if (Lrcs->State() != ado::adStateClosed) Lrcs->Close();
    });
    p([&] {
      // For a writable lookup the cursor and lock types the caller set on the record set
      // beforehand are kept.
      long cursor = SoloLectura ? ado::adOpenForwardOnly : Lrcs->CursorType();
      long bloqueo = SoloLectura ? ado::adLockReadOnly : Lrcs->LockType();
      Lrcs->Open(sql, conexion.gCnn, cursor, bloqueo, ado::adCmdUnspecified);
    });
    p([&] {
      // Just after opening, Bof is true only when there are no rows, so no move is needed to
      // answer.
      resultado = !Lrcs->Bof();
      respondio = true;
    });
  } else {
    if (reescribir) p([&] { sql = db.ORACLE_Dicc(sql); });
    p([&] { propio.Open(sql, conexion.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified); });
    p([&] {
      resultado = !propio.Bof();
      respondio = true;
    });
    p([&] { propio.Close(); });
    // Covers a close step that ended without closing; the answer is already known, so a second
    // failure is swallowed.
    if (propio.State() != ado::adStateClosed) IgnorandoFallo([&] { propio.Close(); });
  }
  // False together with a cleared flag means the query really found no row; a set flag means Bof
  // was never read.
  db.gFalloUltimaBusqueda = !respondio;
  return resultado;
}

// The value of the first row's only column through ValorSinNulo; Empty when there is no row.
Variant PrimerValor(DB_Dll& db, const std::string& sql, const char* columna) {
  ado::Recordset rs;
  rs.Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified);
  Variant v;
  // MAX and MIN without GROUP BY return one row even over an empty table, with Null in it, so
  // "nothing found" normally arrives as Null and not as a missing row.
  if (!rs.Bof()) v = gUtilesComunes().ValorSinNulo(rs(columna).Value());
  rs.Close();
  return v;
}

// The number a maximum or minimum stands for: numbers as they are, texts by their leading
// numeric part (so Null and no row give 0).
Variant ComoNumero(const Variant& v) {
  if (v.EsNumerico()) return Variant(v.ToDouble());
  return Variant(Val(v.Texto()));
}

// "[IdArticulo]" matches as well as the bare name, but a name with a table prefix does not.
bool EsColumnaArticulo(const std::string& campo) {
  std::string c = Trim(campo);
  if (c.size() >= 2 && c.front() == '[' && c.back() == ']') c = c.substr(1, c.size() - 2);
  return IgualSinCaso(c, "IDARTICULO");
}

}  // namespace

bool DB_Dll::ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                           ado::Recordset* Lrcs, const Variant& Tipodato, const std::string& Condicion,
                           bool SoloLectura) {
  // The statement is built before the guarded steps begin, so a key that does not fit its type
  // raises to the caller without a message box and leaves gFalloUltimaBusqueda as it was.
  return Existencia(*this, *this, SentenciaExisteEnTabla(Tabla, ValorBuscado, Campo, TipoClave(Tipodato), Condicion),
                    Lrcs, SoloLectura, true);
}

// The failure flag is set on this object, even though the query and any reconnection use the main
// instance.
bool DB_Dll::ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                             ado::Recordset* Lrcs, const Variant& Tipodato, const std::string& Condicion,
                             bool SoloLectura) {
  // Always on the main instance's connection, which is also the one recovered.
  return Existencia(*this, gDbDll(),
                    SentenciaExisteEnTablaST(Tabla, ValorBuscado, Campo, TipoClave(Tipodato), Condicion), Lrcs,
                    SoloLectura, false);
}

Variant DB_Dll::BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                            std::string& Condicion) {
  Variant v = PrimerValor(*this, SentenciaMaximo(QueTabla, QueCampo, Condicion), "MAYOR");
  // Article codes that begin with "0" do not count: looked up once more without them.
  if (IgualSinCaso(Trim(QueTabla), "V_MA_ARTICULOS") && EsColumnaArticulo(QueCampo)) {
    std::string mayor = Trim(v.Texto());
    // On a text column the maximum begins with "0" only if no code sorts higher. With 0007 and
    // 0012 the first lookup gives 0012, the second finds nothing, and the result is 0.
    if (!mayor.empty() && mayor.front() == '0') {
      const std::string clausula = "substring(ltrim(idarticulo),1,1)<>'0'";
      Condicion = Trim(Condicion).empty() ? " " + clausula : Condicion + " and " + clausula;
      v = PrimerValor(*this, SentenciaMaximo(QueTabla, QueCampo, Condicion), "MAYOR");
    }
  }
  // A date skips the numeric conversion, so with no row the caller gets an Empty value here
  // instead of 0.
  if (TipoClave(Tipo) == ado::adDate) return v;
  return ComoNumero(v);
}

Variant DB_Dll::BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                            const std::string& Condicion) {
  std::string copia = Condicion;
  // The copy must stay non-const: constness selects the overload that does the work, and a const
  // argument would call this one again without end. The caller's condition stays unchanged.
  return BuscaMaximo(QueTabla, QueCampo, Tipo, copia);
}

// The type is ignored, so a date column also goes through the numeric conversion.
Variant DB_Dll::BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo, const Variant&,
                            const std::string& Condicion) {
  return ComoNumero(PrimerValor(*this, SentenciaMinimo(QueTabla, QueCampo, Condicion), "MENOR"));
}

// Differs from BuscaMaximo in that article codes beginning with "0" are not looked up again and no
// type exempts the result from becoming a number.
Variant DB_Dll::BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo, const Variant&,
                                  const std::string& Condicion) {
  return ComoNumero(PrimerValor(*this, SentenciaUltimoCodigo(QueTabla, QueCampo, Condicion), "MAYOR"));
}

}  // namespace kes
