// VerCuotas: a card payment in instalments through the instalments dialog FrmCuotas.
#include "common/pasos.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/secretos.h"
#include "totals/frm_cuotas.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {
namespace {

// Whether the account's plan has a step with a surcharge.
bool TienePlanConRecargo(const std::string& cuenta) {
  UtilesComunes& u = gUtilesComunes();
  ado::Recordset rs;
  AbrirPlan(cuenta, rs);
  bool hay = false;
  if (rs.State() == ado::adStateOpen) {
    for (; !rs.Eof() && !hay; rs.MoveNext())
      hay = u.TextoAMoneda(u.ValorSinNulo(rs("Recargo").Value()).ToText()) > Money();
    gDbDll().CierraRecordset(rs);
  }
  return hay;
}

// The amount still owed that the change label shows ("Faltante: 150,00"); 0 for change.
Money Faltante(const std::string& vuelto) {
  const size_t dosPuntos = vuelto.find(':');
  if (dosPuntos == std::string::npos || !IgualSinCaso(Trim(vuelto.substr(0, dosPuntos)), "Faltante")) return Money();
  return gUtilesComunes().TextoAMoneda(vuelto.substr(dosPuntos + 1));
}

}  // namespace

void FrmMvVentasTotales::VerCuotas(const std::string& pCuenta, int& Cuotas, Money& ImporteTJT,
                                   Money& ImporteRecargoTJT, Money& SaldoPagar, std::string& lSocio,
                                   std::string& lCupon, std::string& lAutorizo) {
  UtilesComunes& u = gUtilesComunes();
  FrmCuotas& f = gFrmCuotas();
  // The card texts in the dialog are masked in the box.
  Pasos p([&u](const kes::Error& e) {
    kes::Error oculto = e;
    oculto.Description = OcultarSecretos(e.Description);
    return u.ManejaError(oculto);
  });
  bool hayPlan = false;
  p([&] { hayPlan = TienePlanConRecargo(pCuenta); });
  if (!hayPlan || p.Salio()) return;
  Money faltante;
  p([&] { faltante = Faltante(lblVuelto.Caption()); });
  p([&] {
    if (SaldoPagar > pTotal) SaldoPagar = pTotal;
  });
  p([&] {
    f.pCuenta = pCuenta;
    f.pTotalTjt = RedondeoConfigurado(faltante);
  });
  p([&] {
    f.pTotalPer = RedondeoConfigurado(u.TextoAMoneda(Campo("PercepIb", *TxtFields).Text()) +
                                      u.TextoAMoneda(Campo("PercepIVA", *TxtFields).Text()));
  });
  // The shortfall serves only for a line without an amount.
  p([&] {
    if (SaldoPagar != Money()) f.pTotalTjt = RedondeoConfigurado(SaldoPagar);
  });
  p([&] {
    f.Load();
    Campo("SOCIO", f.TxtFields).Text(lSocio);
    Campo("CUPONNRO", f.TxtFields).Text(lCupon);
    Campo("AUTORIZACION", f.TxtFields).Text(lAutorizo);
    f.Show(ui::vbModal);
  });
  p([&] {
    if (!f.pAceptar) return;
    ImporteRecargoTJT = RedondeoConfigurado(f.pRecargoTjt);
    ImporteTJT = RedondeoConfigurado(u.TextoAMoneda(Campo("IMPORTE", f.TxtFields).Text()));
    Cuotas = static_cast<int>(CantidadDe(Campo("CUOTAS", f.TxtFields).Text()));
    lSocio = Campo("SOCIO", f.TxtFields).Text();
    lCupon = Campo("CUPONNRO", f.TxtFields).Text();
    lAutorizo = Campo("AUTORIZACION", f.TxtFields).Text();
  });
  // Whichever way it was closed, and also after a failure.
  IgnorandoFallo([&] { f.Unload(); });
}

}  // namespace kes::totales
