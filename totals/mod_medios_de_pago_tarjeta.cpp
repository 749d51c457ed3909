#include "totals/mod_medios_de_pago_tarjeta.h"

#include <memory>

#include "common/pasos.h"
#include "data/db_dll.h"
#include "totals/frm_datos_tarjeta.h"

namespace kes::totales::ModMediosDePago {

void PideDatosTarjetaCredito(std::string& pCodigoCta, std::string& pDescripcionCta, std::string& SocioNro,
                             std::string& CuponNro, std::string& Cuotas, std::string& Autorizacion,
                             std::string& Observaciones) {
  // A new dialog on every call, released on the way out: nothing survives to the next one.
  auto dialogo = std::make_unique<FrmDatosTarjeta>();
  FrmDatosTarjeta& d = *dialogo;
  // The dialog is alive while the error box shows, so the card texts are masked in it.
  Pasos p([](const Error& e) { return gDbDll().TratamientoErrores(e, std::nullopt, "PideDatosTarjetaCredito"); });
  p([&] {
    d.pCodigoCta = pCodigoCta;
    d.pDescripcionCta = pDescripcionCta;
    d.SocioNro = SocioNro;
    d.CuponNro = CuponNro;
    d.Cuotas = Cuotas;
    d.Autorizacion = Autorizacion;
    d.Observaciones = Observaciones;
  });
  p([&] { d.Show(ui::vbModal); });
  p([&] {
    pCodigoCta = d.pCodigoCta;
    pDescripcionCta = d.pDescripcionCta;
    SocioNro = d.SocioNro;
    CuponNro = d.CuponNro;
    Cuotas = d.Cuotas;
    Autorizacion = d.Autorizacion;
    Observaciones = d.Observaciones;
  });
  p([&] { d.Unload(); });
}

}  // namespace kes::totales::ModMediosDePago
