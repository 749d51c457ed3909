// Lookups by key of the data-access object.
#include <charconv>

#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/secretos.h"

namespace kes {
namespace {

constexpr int kSalir = 0;

std::string Recortar(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// A number as the lookups write it: the leading numeric part, in plain decimal form.
std::string NumeroSQL(const std::string& valor) {
  double d = Val(valor);
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string LiteralTexto(const std::string& valor) { return "'" + gUtilesComunes().Reemplaza(valor, "'", "''") + "'"; }

long TipoDato(const Variant& v) {
  if (v.IsEmpty() || v.IsNull()) return 0;
  if (v.EsNumerico()) return v.ToLong();
  return static_cast<long>(Val(v.Texto()));
}

}  // namespace

Variant DB_Dll::DatosTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& CampoDevuelto,
                           const std::string& Campo, const Variant& Tipodato, const std::string& Condicion,
                           bool UsaTrim, bool IgnoraError) {
  std::string cola = Recortar(Condicion).empty() ? std::string() : " AND " + Condicion;
  std::string base = "SELECT TOP 1 * FROM " + Tabla + " with(nolock)  WHERE ";
  std::string sql;
  switch (TipoDato(Tipodato)) {
    case 8:
      sql = UsaTrim ? base + "LTRIM(RTRIM(" + Campo + ")) =" + LiteralTexto(Recortar(ValorBuscado)) + " " + cola
                    : base + Campo + " =" + LiteralTexto(ValorBuscado) + " " + cola;
      break;
    case 7: sql = base + Campo + " = #" + Recortar(ValorBuscado) + "# " + cola; break;
    case 3:
    case 4:
    case 5: sql = base + Campo + " = " + NumeroSQL(ValorBuscado) + cola; break;
    default: sql = base + Campo + " = " + ValorBuscado + cola; break;
  }

  Variant resultado;
  int16_t intentos = 0;
  ado::Recordset rs;
  Pasos p([&](const Error& e) -> int {
    if (IgnoraError) {
      resultado = Variant("");
      return kSalir;
    }
    // A lost connection is one whose first provider error has the network code 11.
    auto& errores = gCnn.GetErrors();
    if (errores.Count() > 0 && errores.Item(0).NativeError == 11 && ConexionPerdida(intentos))
      return respuesta::Reintentar;
    int r = MsgBox(OcultarSecretos(e.Description), vb::AbortRetryIgnore | vb::Critical, "Aviso al Operador");
    if (r == vb::Retry) return respuesta::Reintentar;
    if (r == vb::Ignore) return respuesta::Continuar;
    return kSalir;
  });
  bool desconectado = false;
  p([&] { AbrirRecordset(sql, rs, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified, true); });
  p([&] {
    if (!gOpenFlag) {
      resultado = Variant();
      desconectado = true;
    }
  });
  if (!desconectado) {
    p([&] {
      if (rs.Bof()) resultado = Variant("");
      else resultado = Variant(gUtilesComunes().ValorSinNulo(rs(CampoDevuelto).Value()).ToText());
    });
    p([&] { CierraRecordset(rs); });
  }
  // The record set is this call's own: it never outlives it open.
  if (rs.State() != ado::adStateClosed) {
    try {
      rs.Close();
    } catch (const Error&) {
    }
  }
  return resultado;
}

}  // namespace kes
