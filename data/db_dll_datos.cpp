// The single-value lookup by key of the data-access object.
#include "common/pasos.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/db_dll_interno.h"

namespace kes {

Variant DB_Dll::DatosTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& CampoDevuelto,
                           const std::string& Campo, const Variant& Tipodato, const std::string& Condicion,
                           bool UsaTrim, bool IgnoraError) {
  std::string sql =
      busqueda::SentenciaDatosTabla(Tabla, ValorBuscado, Campo, busqueda::TipoClave(Tipodato), Condicion, UsaTrim);

  gFalloUltimaBusqueda = false;
  Variant resultado;
  bool respondio = false;
  int16_t intentos = 0;
  ado::Recordset rs;
  Pasos p([&](const Error& e) -> int {
    if (IgnoraError) {
      resultado = Variant("");
      return 0;
    }
    // A lost connection is one whose first provider error has the network code 11, read on
    // this object's own connection (the one the lookup ran on).
    auto& errores = gCnn.GetErrors();
    if (errores.Count() > 0 && errores.Item(0).NativeError == 11 && ConexionPerdida(intentos))
      return respuesta::Reintentar;
    return busqueda::AvisoOperador(e);
  });
  bool desconectado = false;
  // With errors ignored the record set is opened so that a failure reaches this call's own
  // handler and no box is shown.
  p([&] {
    if (IgnoraError)
      AbrirRecordsetSinAviso(sql, rs, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified, true);
    else
      AbrirRecordset(sql, rs, gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified, true);
  });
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
      respondio = true;
    });
    p([&] { CierraRecordset(rs); });
  }
  // The record set is this call's own: it never outlives it open.
  if (rs.State() != ado::adStateClosed) IgnorandoFallo([&] { rs.Close(); });
  gFalloUltimaBusqueda = !respondio;
  return resultado;
}

}  // namespace kes
