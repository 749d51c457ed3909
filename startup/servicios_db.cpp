/*
 * Runs small lookups over the main connection and converts texts for its fields and its SQL
 * dialect. ExisteRegistro asks the user what to do about a failure, while FechaServidor and
 * ObtenerCotizacion skip the failed step and end with a fallback value. AsignarValorCampo and
 * AdaptaSQLOracle have no handler of their own, so their errors reach the caller.
 */
#include "startup/servicios_db.h"

#include <cctype>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/secretos.h"
#include "data/sql_texto.h"
#include "startup/cfg.h"
#include "startup/estado.h"
#include "startup/formato.h"
#include "common/texto.h"

namespace kes {
namespace {

// The SQL text is written from the number read, not from the caller's text.
std::string NumeroPlano(const std::string& valor) { return NumeroConPunto(Val(valor)); }

long Tipo(const Variant& v) {
  // Code 0 falls into the default branch of ExisteRegistro, where Valor goes into the SQL as it
  // stands.
  if (v.IsEmpty() || v.IsNull()) return 0;
  if (v.EsNumerico()) return v.ToLong();
  double d = Val(v.Texto());
  // A key type is a small code; anything out of range is no known type.
  return d > -1e9 && d < 1e9 ? static_cast<long>(d) : 0;
}

Fecha AlSegundo(Fecha f) {
  // Rebuilding the date from its parts drops any fraction of a second.
  PartesFecha p = f.Partes();
  return Fecha::Crear(p.anio, p.mes, p.dia, p.hora, p.minuto, p.segundo);
}

// The quote column of a currency code; 0 with no such column.
Money Cotizacion(ado::Recordset& rs, int moneda) {
  if (moneda < 1 || moneda > 5) return Money();
  // Code 3 reads the column moneda3; an empty or Null quote counts as 0, like a code outside 1 to
  // 5.
  const Variant& v = rs("moneda" + std::to_string(moneda)).Value();
  if (v.IsNull() || v.IsEmpty()) return Money();
  return v.ToMoney();
}

}  // namespace

bool ExisteRegistro(const std::string& Tabla, const std::string& Valor, const std::string& Campo, ado::Recordset* Rs,
                    const Variant& TipoDato, const std::string& Where, bool SoloLectura) {
  DB_Dll& db = gDbDll();
  std::string sql;
  // A non-blank Where replaces the key test entirely: Campo, Valor and TipoDato are then ignored.
  if (Trim(Where).empty()) {
    std::string condicion;
    switch (long t = Tipo(TipoDato)) {
      case 8: condicion = "LTRIM(RTRIM(" + Campo + ")) = " + Entrecomillar(Valor); break;
      case 3:
      case 4:
      case 5: condicion = Campo + " = " + NumeroPlano(Valor); break;
      // Valor must already be a finished SQL literal here, with its quotes if it needs them.
      default: condicion = Campo + " = " + (t == 7 ? Trim(Valor) + " " : Valor); break;
    }
    sql = "SELECT * FROM " + Tabla + " with(nolock)  WHERE " + condicion;
  } else {
    bool tieneWhere = ContieneSinCaso(Where, " WHERE ");
    sql = "SELECT * FROM " + Tabla + " with(nolock)  " + (tieneWhere ? " " : " WHERE ") + Where;
  }

  // Turns true only in the Bof step, so a query that never opened reads as "no row".
  bool resultado = false;
  ado::Recordset propio;
  Pasos p([&](const Error& e) -> int {
    int r = MsgBox(OcultarSecretos(e.Description), vb::AbortRetryIgnore | vb::Critical, "Aviso al Operador");
    if (r == vb::Retry) return respuesta::Reintentar;
    if (r == vb::Ignore) return respuesta::Continuar;
    return 0;
  });
  p([&] { sql = db.SS_TSinonimos(sql); });
  if (Rs) {
    p([&] {
      // ADO refuses to open a recordset that is already open, so the caller's is closed first.
      if (Rs->State() != ado::adStateClosed) Rs->Close();
    });
    p([&] {
      // Without SoloLectura the cursor and lock types the caller set on Rs beforehand are kept.
      long cursor = SoloLectura ? ado::adOpenForwardOnly : Rs->CursorType();
      long bloqueo = SoloLectura ? ado::adLockReadOnly : Rs->LockType();
      Rs->Open(sql, db.gCnn, cursor, bloqueo, ado::adCmdUnspecified);
    });
    // After opening, ADO stands on the first row, so Bof is true only for an empty result.
    p([&] { resultado = !Rs->Bof(); });
  } else {
    p([&] { propio.Open(sql, db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified); });
    p([&] { resultado = !propio.Bof(); });
    p([&] { propio.Close(); });
    // Reached with an open recordset when the closing step did not succeed; this attempt asks the
    // user nothing.
    if (propio.State() != ado::adStateClosed) IgnorandoFallo([&] { propio.Close(); });
  }
  return resultado;
}

Fecha FechaServidor() {
  DB_Dll& db = gDbDll();
  std::optional<Fecha> fecha;
  ado::Recordset rs;
  Pasos p(Pasos::Saltar);
  p([&] { db.AbrirRecordset("select  getDate() as fecha", rs); });
  p([&] {
    if (!rs.Bof()) fecha = AlSegundo(rs("fecha").Value().ToDate());
  });
  // No answer, or a failed query: the configured operating date or the local clock.
  if (!fecha) {
    p([&] {
      // An invalid configured date leaves fecha empty, and the local clock then fills it.
      if (gUtilizarFechaDia) fecha = Fecha::Parse(Trim(Cfg("FECHAOPERHASTA")));
    });
    // From here on fecha holds a value, which the dereference in the return needs.
    if (!fecha) fecha = AlSegundo(Fecha::Ahora());
  }
  p([&] { db.CierraRecordset(rs); });
  return *fecha;
}

Money ObtenerCotizacion(std::string& Moneda, std::string& FechaHora) {
  DB_Dll& db = gDbDll();
  // This 1 remains when neither query yields a row.
  Money resultado = Money::FromLong(1);
  Moneda = Trim(Moneda);
  if (Moneda.empty()) return resultado;
  if (Trim(FechaHora).empty()) FechaHora = Fecha::Hoy().TextoLargo();

  ado::Recordset rs;
  bool hayFila = false;
  Pasos p(Pasos::Saltar);
  p([&] { db.AbrirRecordset("SELECT * FROM ta_cotizacion with(nolock)  WHERE fecha_hora = " + Entrecomillar(FechaHora), rs); });
  p([&] { hayFila = !rs.Bof(); });
  // A failed first query also leaves hayFila false, so it leads to the search for an earlier row.
  if (hayFila) {
    p([&] {
      // In a row with exactly this date only the codes 2 to 5 read a column; other codes keep the
      // 1.
      if (Moneda == "2" || Moneda == "3" || Moneda == "4" || Moneda == "5")
        resultado = Cotizacion(rs, Moneda[0] - '0');
    });
  } else {
    p([&] {
      // Descending order with TOP 1 picks the nearest earlier row: with rows for days 3, 5 and 9,
      // asking for day 7 gives day 5.
      db.AbrirRecordset("SELECT TOP 1 * FROM ta_cotizacion with(nolock)  WHERE fecha_hora < " + Entrecomillar(FechaHora) +
                            " ORDER BY fecha_hora DESC",
                        rs);
    });
    p([&] {
      if (rs.Bof()) return;
      double codigo = Val(Moneda);
      // A code with a fraction, such as 2.5, names no column and gives 0.
      resultado = codigo == static_cast<int>(codigo) ? Cotizacion(rs, static_cast<int>(codigo)) : Money();
    });
  }
  p([&] { db.CierraRecordset(rs); });
  return resultado;
}

void AsignarValorCampo(ado::Recordset& Rs, std::string& Campo, const std::string& Valor) {
  DB_Dll& db = gDbDll();
  Campo = gUtilesComunes().QuitaCaracteres(Campo, "[", "]");
  ado::Field& campo = Rs(Campo);
  long tipo = campo.Type();
  if (db.ADOText(tipo)) {
    long largo = campo.DefinedSize();
    // A field of 30 or more gets the trimmed text; one of 29 or less gets the code filled to the
    // field's size.
    campo = Variant(largo >= 30 ? Trim(Valor) : gUtilesComunes().RellenaCodigo(Valor, static_cast<int>(largo)));
    // Tested on the stored value, after the filling, because a blank code may by then be a run of
    // blanks rather than an empty text.
    if (Trim(campo.Value().Texto()).empty()) campo = Variant::Null();
  } else if (db.ADONumeric(tipo)) {
    // The number itself, so that no regional reading of a text can change it.
    campo = Variant(Val(db.SQLValue(Variant(Valor), "@").Texto()));
  } else if (db.ADOBoolean(tipo)) {
    campo = Variant(ValorBooleano(Valor, true));
  } else if (db.ADOCurrency(tipo)) {
    campo = Variant(gUtilesComunes().TextoAMoneda(Valor));
  } else if (!db.adodate(tipo)) {
    // A type none of the tests knows gets the text unchanged.
    campo = Variant(Valor);
  } else {
    auto f = Fecha::Parse(Trim(Valor));
    campo = f ? Variant(*f) : Variant::Null();
  }
}

std::string AdaptaSQLOracle(const std::string& Texto) {
  if (!ContieneSinCaso(gDbDll().gConnString, "oracle")) return Texto;
  // A single word can only be a function name, so LEN is the one case translated here.
  if (gUtilesComunes().CuentaPalabras(Texto) < 2) return IgualSinCaso(Trim(Texto), "LEN") ? "LENGTH" : Texto;
  const std::string minusculas = TextoMinusculas(Texto);
  size_t top = minusculas.find("top ");
  if (top == std::string::npos) return Texto;
  std::string antes = Texto.substr(0, top);
  // "SELECT TOP 10 * FROM T" splits into "SELECT " and " 10 * FROM T"; the part before the
  // asterisk becomes the ROWNUM limit and the part after it follows the new " * ".
  std::string resto = Texto.substr(top + 3);
  size_t asterisco = resto.find('*');
  // A TOP query that lists its columns has no asterisk to split at, and raises an error instead of
  // coming back unchanged.
  if (asterisco == std::string::npos)
    throw Error(err::InvalidProcedureCall, "Llamada a procedimiento o argumento no válido", "AdaptaSQLOracle");
  return antes + " * " + resto.substr(asterisco + 1) + " WHERE ROWNUM <= " + resto.substr(0, asterisco);
}

}  // namespace kes
