// clsTotales::ImporteMoneda: an amount converted into the local currency.
#include "common/ado/ado.h"
#include "common/mensajes.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "pricing/cls_totales.h"
#include "startup/servicios_db.h"

namespace kes {

namespace {

constexpr const char* kMonedaLocal = "1";

}  // namespace

Money clsTotales::ImporteMoneda(PorRef<Money> Importe, PorRef<bool> lHayError, PorRef<std::string> Moneda,
                                PorRef<Money> Cotizacion, PorRef<int32_t> IdCotizacion, PorRef<std::string> fecha) {
  // A rate of -1 asks for the day's rate to be looked up; any other value is used as given.
  const Money pedirCotizacion = Money::FromLong(-1);
  if (Trim(*fecha).empty()) fecha = Variant(FechaServidor()).ToText();
  const std::string moneda = Trim(*Moneda);
  // The local currency always has rate 1, whatever the caller passed, so it never needs the table.
  if (moneda == kMonedaLocal) Cotizacion = Money::FromLong(1);
  if (*Cotizacion != pedirCotizacion || moneda == kMonedaLocal) return *Importe * *Cotizacion;

  DB_Dll& db = gDbDll();
  UtilesComunes& u = gUtilesComunes();
  ado::Recordset rs;
  // The date must match exactly; an earlier rate is not tried.
  db.AbrirRecordset("SELECT * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA = " + Entrecomillar(*fecha) + " ",
                    rs);
  if (rs.Eof()) {
    db.CierraRecordset(rs);
    // Without a rate the result is 0 with no rate id, and the caller tells this from a real 0 by
    // lHayError.
    IdCotizacion = 0;
    const std::string descripcion = Trim(db.DatosTabla("TA_MONEDAS", moneda, "DESCRIPCION", "CODIGO").Texto());
    MsgBox("No se ha informado la cotización de " + descripcion + ", para el dia " + *fecha +
               " por favor carguelo y vuelvalo a intentar!!!",
           vb::OKOnly + vb::Critical, "Aviso al operador!!!");
    // Set only here and never cleared on success, so the caller has to start it as false.
    lHayError = true;
    return Money();
  }
  // Each currency has its own column, named by its code: code 2 reads MONEDA2.
  const Variant valor = u.ValorSinNulo(rs("MONEDA" + moneda).Value());
  Money cotizacion = valor.EsTexto() ? u.TextoAMoneda(valor.str()) : valor.ToMoney();
  // A rate of 0 counts as 1, which returns the amount unchanged instead of wiping it out.
  if (cotizacion == Money()) cotizacion = Money::FromLong(1);
  Cotizacion = cotizacion;
  IdCotizacion = u.TextoALong(u.ValorSinNulo(rs("id").Value()).ToText());
  db.CierraRecordset(rs);
  return *Importe * cotizacion;
}

}  // namespace kes
