/*
 * Builds and runs the INSERT, UPDATE and DELETE that bring one record of a copy in line with the
 * main database. A save looks the row up on the copy first: a missing row is inserted from the
 * source, an existing one is compared column by column and only the differences are written.
 * LiteralReplica produces the values and also settles the harder comparisons, so what counts as
 * different is what would be written differently. Statements go through Ejecutar, which reads the
 * copy connection's Errors afterwards. Saves and deletes both refuse an empty row condition before
 * building a statement.
 */
#include "records/replicacion_sentencias.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <vector>

#include "common/ado/ado.h"
#include "common/ado/tipos_ado.h"
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/ui/formulario.h"
#include "common/utiles_comunes.h"
#include "data/sql_lexico.h"
#include "data/sql_texto.h"
#include "data/tratamiento_errores.h"
#include "startup/dll_display.h"
#include "startup/formato.h"
#include "startup/script_transaccion.h"

namespace kes::ModNegocio {

namespace {

// Read on the copy as the real table, whatever views the data layer would put in their place.
constexpr const char* kRestringidas[] = {"MA_CUENTAS", "V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS"};
// Tables whose values never reach AUX_ERR.
constexpr const char* kConSecretos[] = {"TA_USUARIOS", "MA_CLAVEPIN"};
// Columns an update never writes.
constexpr const char* kNuncaActualizadas[] = {"ID", "IMAGE", "OBSERVACIONES", "DescripcionAdicional"};

template <size_t N>
bool EnLista(const char* const (&lista)[N], std::string_view nombre) {
  for (const char* n : lista)
    if (IgualSinCaso(nombre, n)) return true;
  return false;
}

// Tipos is read by position from 0: insert, update, delete. With "101" a missing row is inserted
// and a deleted one removed, but an existing row is left alone; a shorter string such as "1"
// leaves the later kinds off.
bool Habilitado(const std::string& tipos, size_t posicion) { return tipos.size() > posicion && tipos[posicion] == '1'; }

// A column name as an SQL identifier.
std::string Corchetes(std::string_view nombre) {
  std::string r = "[";
  for (char c : nombre) {
    r += c;
    // A closing bracket is doubled so that it does not end the identifier early: A]B becomes
    // [A]]B].
    if (c == ']') r += ']';
  }
  return r + "]";
}

// Splits at commas, trimming each name and dropping empty ones: "A, ,B" gives A and B. After a
// trailing comma i equals the size, where substr still returns an empty piece, so nothing is
// added.
std::vector<std::string> Columnas(const std::string& lista) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i <= lista.size()) {
    size_t j = lista.find(',', i);
    if (j == std::string::npos) j = lista.size();
    std::string c = Trim(lista.substr(i, j - i));
    if (!c.empty()) r.push_back(c);
    i = j + 1;
  }
  return r;
}

std::string Unir(const std::vector<std::string>& columnas) {
  std::string r;
  for (const auto& c : columnas) r += (r.empty() ? "" : ",") + Corchetes(c);
  return r;
}

// Shortest text that reads back as the same T: a float 0.1 gives "0.1", not the longer digits it
// would show as a double. The buffer holds any float or double in this form, so the error code is
// not examined.
template <class T>
std::string Corto(T valor) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, valor);
  return std::string(buf, res.ptr);
}

// A decimal number as SQL reads it: sign, digits, optional fraction and exponent.
bool EsNumeroSql(std::string_view s) {
  size_t i = 0, digitos = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digitos;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digitos;
  // One digit is enough, on either side of the point: "5." and ".5" pass, "-" and "." do not.
  if (digitos == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t exp = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
    if (exp == 0) return false;
  }
  // The whole text must be used up, so "12a", "inf" and "nan" fail and LiteralReplica quotes them.
  return i == s.size();
}

// In this format "nn" is the minutes, "mm" being the month: 2024-03-05T14:07:09. Fractions of a
// second are not written, so two dates that differ only there yield the same literal and Igual
// treats them as equal.
std::string FechaIso(Fecha f) { return f.Formato("yyyy-mm-dd") + "T" + f.Formato("hh:nn:ss"); }

// The value as text for a literal: doubles at full precision, dates in ISO form with "T",
// everything else as the data layer writes it unquoted (numbers with ".", Booleans 1 or 0).
std::string TextoValor(const Variant& v) {
  if (const auto* d = std::get_if<double>(&v.contenido())) return Corto(*d);
  if (const auto* f = std::get_if<float>(&v.contenido())) return Corto(*f);
  if (const auto* f = std::get_if<Fecha>(&v.contenido())) return FechaIso(*f);
  if (v.IsNull() || v.IsEmpty()) return "";
  return SQLValue(v, "").Texto();
}

// Empty text, dates and Empty count as false; other non-text values are true when not zero.
// LiteralReplica has dealt with Null before calling this.
bool Verdadero(const Variant& v) {
  if (v.EsTexto()) return !v.str().empty() && ValorBooleano(v.str(), true);
  if (v.Tipo() == VarTipo::Date || v.IsEmpty()) return false;
  return v.ToDouble() != 0;
}

const ado::ErrorADO* PrimerError(DB_Dll& copia) {
  ado::Errors& e = copia.gCnn.GetErrors();
  return e.Count() > 0 ? &e.Item(0) : nullptr;
}

std::string Proceso(const DB_Dll& copia) { return programa::Nombre() + "/" + copia.gServidor; }

// A statement the copy refused: AUX_ERR, then the operator's message.
void ReportaRechazo(DB_Dll& copia, const std::string& Tabla, const std::string& sql, bool insercion) {
  // Needs at least one recorded error, which Ejecutar has checked. The error is copied so that the
  // logging and messages below do not depend on the collection still holding it.
  const ado::ErrorADO error = *PrimerError(copia);
  std::string proceso = Proceso(copia);
  // The engine's description may quote the statement: for secret tables it is masked as well.
  GrabarErrorAux(SentenciaParaRegistro(Tabla, sql), proceso, error.NativeError,
                 SentenciaParaRegistro(Tabla, error.Description));
  gCartel().CartelCerrar();
  if (insercion)
    MsgBox("Error en base de datos " + error.Description, vb::OKOnly | vb::Information, "Atencion");
  else
    MsgBox(error.Description + "\r\nNo se pudo actualizar la base de datos " + copia.gDBName +
               " Server: " + copia.gServidor,
           vb::OKOnly | vb::Critical, "Atención");
}

void Ejecutar(DB_Dll& copia, const std::string& Tabla, const std::string& sql, bool insercion) {
  // The call gets its own copy of the text, so a refusal is reported with the statement as it was
  // built here.
  std::string sentencia = sql;
  copia.EjecutaConsultaSQL(sentencia);
  if (PrimerError(copia)) ReportaRechazo(copia, Tabla, sql, insercion);
}

void Insertar(DB_Dll& copia, const std::string& Tabla, const std::string& Condicion, const std::string& Campos) {
  std::vector<std::string> columnas;
  // IMAGE is dropped before the list is joined. The same list then serves the SELECT and the
  // INSERT, which keeps each value in the position of its column.
  for (auto& c : Columnas(Campos))
    if (!IgualSinCaso(c, "IMAGE")) columnas.push_back(c);
  const std::string lista = Unir(columnas);

  DB_Dll& principal = gDbDll();
  ado::Recordset rs;
  principal.AbrirRecordset("SELECT " + lista + " FROM [" + principal.gDBName + "].DBO." + Tabla + Condicion, rs);
  if (rs.State() != ado::adStateOpen) return;  // refused and reported by the data layer
  std::string valores;
  while (!rs.Eof()) {
    ui::DoEventsSinEntrada();
    // Cleared for each row, so the single INSERT below carries one row's values, the last one
    // read.
    valores.clear();
    ado::Fields& campos = rs.GetFields();
    for (long i = 0; i < campos.Count(); ++i) {
      ado::Field& f = campos.Item(i);
      if (i) valores += ",";
      valores += LiteralReplica(f.Value(), ClaseDeTipo(f.Type()));
    }
    rs.MoveNext();
  }
  principal.CierraRecordset(rs);

  Ejecutar(copia, Tabla, "INSERT INTO " + Tabla + "(" + lista + ") " + " VALUES (" + valores + ")", true);
}

// The same value held the same way (floating values bit for bit): its literal is the same.
bool MismoValor(const Variant& a, const Variant& b) {
  const Variant::Contenido &x = a.contenido(), &y = b.contenido();
  if (x.index() != y.index()) return false;
  // Comparing bits keeps 0 and -0 apart, which == would join although they are written "0" and
  // "-0", and lets a NaN match itself.
  if (const auto* d = std::get_if<double>(&x)) return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(y));
  if (const auto* f = std::get_if<float>(&x)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(y));
  return x == y;
}

// Whether a column of the copy's row already holds the source's value as the statement would
// write it. Texts are compared where they lie; only values that differ are written out.
bool Igual(ado::Field& origen, ado::Field& destino, ClaseValor clase) {
  std::string_view a, b;
  if (origen.ValorTexto(a) && destino.ValorTexto(b) && a == b) return true;
  // A mismatch so far is not final: an integer 5 and a double 5 are held differently but written
  // alike. Both sides use the source column's class, so a different column type on the copy does
  // not by itself cause an update.
  const Variant nuevo = origen.Value(), viejo = destino.Value();
  if (MismoValor(nuevo, viejo)) return true;
  return LiteralReplica(nuevo, clase) == LiteralReplica(viejo, clase);
}

void Actualizar(DB_Dll& copia, ado::Recordset& fila, const std::string& Tabla, const std::string& Condicion) {
  DB_Dll& principal = gDbDll();
  ado::Recordset rs;
  principal.AbrirRecordset("SELECT * FROM  " + Tabla + Condicion, rs);
  if (rs.State() != ado::adStateOpen) return;  // refused and reported by the data layer
  std::string asignaciones;
  if (!rs.Eof()) {
    // The copy's columns lead the loop, so a column that exists only in the main database is never
    // assigned. When the source row is gone, nothing is assigned and the copy stays as it is.
    ado::Fields& campos = fila.GetFields();
    for (long i = 0; i < campos.Count(); ++i) {
      ado::Field& destino = campos.Item(i);
      const std::string nombre = destino.Name();
      // Skipped before the lookup by name, so these columns are not even sought in the source row.
      if (EnLista(kNuncaActualizadas, nombre)) continue;
      ado::Field& origen = rs(nombre);
      const ClaseValor clase = ClaseDeTipo(origen.Type());
      if (Igual(origen, destino, clase)) continue;
      asignaciones += Corchetes(nombre) + "=" + LiteralReplica(origen.Value(), clase) + "  , ";
    }
  }
  principal.CierraRecordset(rs);
  // Every compared column already matches, so the copy receives no statement at all.
  if (asignaciones.empty()) return;
  // Each assignment ends in "  , ". Trimming leaves the comma as the last character and pop_back
  // removes it: "[A]='x'  , " ends as "[A]='x'  ". The order matters, since without the trim
  // pop_back would take only a space.
  asignaciones = Trim(asignaciones);
  asignaciones.pop_back();
  Ejecutar(copia, Tabla, "UPDATE " + Tabla + " SET " + asignaciones + Condicion, false);
}

}  // namespace

// Date types other than adDBTimeStamp fall into Texto with no effect on the result: both classes
// are quoted, and TextoValor picks the ISO form from the value held, not from the class.
ClaseValor ClaseDeTipo(long tipo) {
  if (ado::EsTipoNumerico(tipo)) return ClaseValor::Numerico;
  if (tipo == ado::adBoolean) return ClaseValor::Booleano;
  if (tipo == ado::adDBTimeStamp) return ClaseValor::Fecha;
  return ClaseValor::Texto;
}

std::string LiteralReplica(const Variant& valor, ClaseValor clase) {
  if (valor.IsNull()) return "NULL";
  switch (clase) {
    case ClaseValor::Numerico: {
      std::string t = TextoValor(valor);
      // Text that is not a plain number is quoted instead of being placed bare in the statement:
      // 12.5 is written 12.5, while an infinite double becomes 'inf'.
      return EsNumeroSql(t) ? t : Entrecomillar(t);
    }
    case ClaseValor::Booleano: return Verdadero(valor) ? "1" : "0";
    case ClaseValor::Fecha:
    case ClaseValor::Texto: return Entrecomillar(TextoValor(valor));
  }
  return Entrecomillar(TextoValor(valor));
}

std::string SentenciaParaRegistro(const std::string& Tabla, const std::string& Sentencia) {
  if (!EnLista(kConSecretos, Tabla)) return Sentencia;
  // Marks which characters belong to literals; each marked run becomes one '***' whatever its
  // length. Bare numbers are masked separately below, so "[C1]='abc', N2=25" is recorded as
  // "[C1]='***', N2='***'".
  const std::vector<bool> literal = sqllex::MarcarLiterales(Sentencia);
  std::string r;
  size_t i = 0;
  while (i < Sentencia.size()) {
    const char c = Sentencia[i];
    if (literal[i]) {
      while (i < Sentencia.size() && literal[i]) ++i;
      r += "'***'";
    } else if (c == '[') {
      // Bracketed names are copied in one piece so that digits inside them are not taken for
      // numbers. Without a closing bracket the rest of the text is copied.
      size_t j = Sentencia.find(']', i);
      j = j == std::string::npos ? Sentencia.size() : j + 1;
      r.append(Sentencia, i, j - i);
      i = j;
    } else if (c >= '0' && c <= '9' && (i == 0 || !sqllex::EsCaracterNombre(Sentencia[i - 1]))) {
      while (i < Sentencia.size() && (sqllex::EsCaracterNombre(Sentencia[i]) || Sentencia[i] == '.')) ++i;
      r += "'***'";
    } else {
      r += c;
      ++i;
    }
  }
  return r;
}

void AvisaSinClave(const std::string& Tabla, const std::string& Servidor) {
  const std::string mensaje = "No se replicó " + Tabla + ": el registro no tiene clave";
  std::string proceso = Servidor.empty() ? std::string() : programa::Nombre() + "/" + Servidor;
  GrabarErrorAux(Tabla, proceso, 0, mensaje);
  gCartel().CartelCerrar();
  MsgBox(mensaje, vb::OKOnly | vb::Exclamation, "Atención");
}

bool RechazaSinClave(const std::string& Tabla, const std::string& Condicion, const std::string& Servidor) {
  // A condition of spaces counts as empty too. Without this check a DELETE would reach every row
  // of the table.
  if (!Trim(Condicion).empty()) return false;
  AvisaSinClave(Tabla, Servidor);
  return true;
}

std::string VerificaCampos(const std::string& Tabla, DB_Dll& Conexion, const std::string& Excluido1,
                           const std::string& Excluido2, const std::string& Excluido3, const std::string& Excluido4,
                           const std::string& Excluido5) {
  const std::string excluidos[] = {Excluido1, Excluido2, Excluido3, Excluido4, Excluido5};
  std::string lista;
  ado::Recordset rs;
  Pasos p([](const Error& e) { return TratamientoErroresGeneral(e, std::nullopt, "VerificaCampos"); });
  p([&] {
    // The restrictions are catalog, schema, table and column; the Empty ones do not filter.
    rs = Conexion.gCnn.OpenSchema(ado::adSchemaColumns, {Variant(Conexion.gDBName), Variant(), Variant(Tabla), Variant()});
  });
  p([&] {
    // The field is fetched once and shows the current row as the loop advances.
    ado::Field& columna = rs("COLUMN_NAME");
    bool conNombres = false;  // the list holds more than spaces
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string_view vista;
      const std::string nombre = columna.ValorTexto(vista) ? std::string(vista) : columna.Value().Texto();
      bool fuera = false;
      // Unused exclusions arrive as "" and are passed over.
      for (const auto& x : excluidos)
        if (!x.empty() && IgualSinCaso(nombre, x)) fuera = true;
      if (fuera) continue;
      if (conNombres) lista += ",";
      lista += nombre;
      conNombres = conNombres || nombre.find_first_not_of(' ') != std::string::npos;
    }
  });
  if (p.Salio()) return "";
  return lista;
}

void ReplicaGrabar(DB_Dll& Copia, const std::string& Tabla, const std::string& Condicion, const std::string& Tipos,
                   const std::string& Campos) {
  // Checked before Tipos, so a record without a key is reported even when neither insert nor
  // update is enabled.
  if (RechazaSinClave(Tabla, Condicion, Copia.gServidor)) return;
  // The prefixed name serves only this lookup; the INSERT and UPDATE that follow use Tabla as
  // given.
  const std::string real = EnLista(kRestringidas, Tabla) ? "@admin_" + Tabla : Tabla;
  ado::Recordset fila;
  Copia.AbrirRecordset("SELECT * FROM " + real + Condicion, fila);
  if (fila.State() != ado::adStateOpen) return;  // refused and reported by the data layer
  if (fila.Eof()) {
    if (Habilitado(Tipos, 0)) Insertar(Copia, Tabla, Condicion, Campos);
  } else if (Habilitado(Tipos, 1)) {
    // fila stays open during the update because it supplies the copy's columns and current values.
    Actualizar(Copia, fila, Tabla, Condicion);
  }
  Copia.CierraRecordset(fila);
}

void ReplicaBorrar(DB_Dll& Copia, const std::string& Tabla, const std::string& Condicion, const std::string& Tipos) {
  // Tested before the key, so a disabled delete ends without any warning.
  if (!Habilitado(Tipos, 2)) return;
  if (RechazaSinClave(Tabla, Condicion, Copia.gServidor)) return;
  Ejecutar(Copia, Tabla, "DELETE " + Tabla + Condicion, false);
}

}  // namespace kes::ModNegocio
