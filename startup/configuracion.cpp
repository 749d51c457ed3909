/*
 * Reads the configuration rows and the logged user's row, and turns their texts into the flags,
 * numbers and trimmed strings of the login state. Every assignment is a step of its own under
 * Pasos::Saltar, so one bad value does not stop the others. Some steps depend on earlier ones: the
 * sales decimals replace the general ones, the user's row can withdraw UsaFacturaProforma, and the
 * defaults test what was just read. gUsuarioLogeado has to be set beforehand, because the user's
 * row is searched by it.
 */
#include "startup/configuracion.h"

#include <cmath>

#include "common/error.h"
#include "common/pasos.h"
#include "common/programa.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "startup/cfg.h"
#include "startup/estado.h"

namespace kes {
namespace {

// A key without a row reads as " " and so counts as false: these options are off until configured.
bool EsSI(const std::string& clave) { return IgualSinCaso(Cfg(clave), "SI"); }

// False when blank or "NO"; True for anything else (the key is read twice).
bool ReglaB(const std::string& clave) {
  // The Trim matters: a missing key arrives as " ", which differs from "NO" and would otherwise
  // count as true.
  if (Trim(Cfg(clave)).empty()) return false;
  return !IgualSinCaso(Cfg(clave), "NO");
}

// Number of a text rounded to the nearest whole, halves to the even one.
double Redondo(double d) { return std::nearbyint(d); }

// A 16-bit whole number; overflow (error 6) when the rounded value does not fit.
int16_t Entero16(double d) {
  // Rounding comes before the range check: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768
  // and raises the overflow. The negated condition also catches a NaN, for which both comparisons
  // are false.
  d = Redondo(d);
  if (!(d >= -32768.0 && d <= 32767.0)) throw Error(err::Overflow, "Desbordamiento", "CargarConfiguracion");
  return static_cast<int16_t>(d);
}

// The text passes through Money before it is rounded, with halves going to the even number.
long Color(const std::string& clave) {
  Money m = gUtilesComunes().TextoAMoneda(Cfg(clave));
  return static_cast<long>(Redondo(m.ToDouble()));
}

}  // namespace

// Whole names are compared, not prefixes: V_MV_MOSTRADOR is in the list, V_MV_MOSTRADORG is not.
bool EsProgramaDeVentas(const std::string& p) {
  for (const char* n : {"V_MV_TRUEQUE", "FS_V_MV_TRUEQUE", "FS_V_MV_TRUEQUEH", "FS_V_MV_PITANZA", "FS_V_MV_PITANZAH",
                        "V_MV_MOSTRADOR", "V_MV_PR", "V_MV_OT", "RP_POSTERGA"})
    if (IgualSinCaso(p, n)) return true;
  return false;
}

void CargarConfiguracion(const std::string& rutaApp) {
  UtilesComunes& u = gUtilesComunes();
  OtrosValoresConfiguracion& o = gOtrosValoresConfiguracion;
  Pasos p(Pasos::Saltar);
  p([&] { gTablaConfig = "ta_configuracion"; });
  p([&] { o.MostrarStockenConsultas = u.ValorSinNulo(Variant(Cfg("MostrarStockenConsultas"))).Texto(); });
  p([&] { o.TituloClientes = Trim(Cfg("TituloClientes")); });
  p([&] { o.TituloProveedores = Trim(Cfg("TituloProveedores")); });
  p([&] { gRutaDocTareas = rutaApp + "RARAVUderir.kst"; });
  p([&] { o.ExigeClaveConsultaLikeArticulos = Cfg("EXIGECLAVECONSULTALIKEARTICULOS"); });
  p([&] { o.UsaConsultaLike = Cfg("UsaConsultaLike"); });
  p([&] { gCantidadDecimales = Cfg("CantidadDecimales"); });
  p([&] { gSSConfidencialidad = EsSI("SS_CONFIDENCIALIDAD"); });
  if (EsProgramaDeVentas(programa::Nombre()))
    p([&] {
      // Replaces the general value only when the sales key holds a positive number: with "2" and
      // "3" a sales program uses "3", with "2" and a blank it keeps "2". A sales value of 0
      // therefore cannot override.
      if (Val(Cfg("CantidadDecimalesVentas")) > 0) gCantidadDecimales = Cfg("CantidadDecimalesVentas");
    });
  p([&] { gUsaMultilesMonedas = EsSI("UsaMultilesMonedas"); });
  p([&] { o.UsaFacturaProforma = EsSI("UsaFacturaProforma"); });
  p([&] { o.UsaCCosto = Cfg("USACCOSTO"); });
  p([&] { o.UsaStkStockUdkg = Cfg("USA_STK_STOCK_UDKG"); });

  DB_Dll& db = gDbDll();
  ado::Recordset rs;
  p([&] {
    db.AbrirRecordset("Select * from ta_usuarios  with(nolock)  where Nombre = " + Entrecomillar(gUsuarioLogeado), rs, {},
                      ado::adOpenForwardOnly, ado::adLockReadOnly);
  });
  p([&] {
    // The opening above may have failed and been skipped, so the state is tested before the fields
    // are touched.
    if (rs.State() != ado::adStateOpen || rs.Eof()) return;
    gUNegocio = u.ValorSinNulo(rs("UNegocio").Value()).Texto();
    // The user's column can only withdraw the option: it is read when the configuration has
    // granted it, and a false configuration value stays false.
    if (o.UsaFacturaProforma) o.UsaFacturaProforma = rs("verproforma").Value().ToBool();
  });
  p([&] {
    // Covers a missing user, a blank column and a failed query alike. The three leading spaces are
    // part of the value.
    if (gUNegocio.empty()) gUNegocio = "   1";
  });

  p([&] { gUnidadMedidaM3 = Trim(Cfg("UNIDADDEMEDIDA_M3")); });
  p([&] { gUnidadMedidaBL = Trim(Cfg("UNIDADDEMEDIDA_BL")); });
  p([&] { gUnidadMedidaKG = Trim(Cfg("UNIDADDEMEDIDA_KG")); });
  p([&] { o.Periodo = Val(Cfg("PERIODO")); });
  p([&] { gRazonSocialPorUneg = IgualSinCaso(Trim(Cfg("RazonSocialPorUneg")), "SI"); });
  p([&] { o.ValidaCodigoBarra = IgualSinCaso(Trim(Cfg("VALIDACODIGOBARRA")), "SI"); });
  p([&] { gColorFondo = Color("CFondo"); });
  p([&] { gColorLetra = Color("CLetra"); });
  p([&] {
    // A stored 0 is treated as no colour chosen. gColorLetra has no such default and may stay 0.
    if (gColorFondo == 0) gColorFondo = 16776960;
  });
  // The opposite default to the EsSI options: a missing key leaves the module on, and only "NO"
  // turns it off.
  p([&] { o.ModuloOrdenDeTrabajo = !IgualSinCaso(Trim(Cfg("ModuloOrdenDeTrabajo")), "NO"); });
  // ReglaB accepts any text but "NO" as a yes, so "1" turns these options on, whereas EsSI would
  // take it as false.
  p([&] { o.VModificaCPrecio = ReglaB("V_ModificaCPrecio"); });
  p([&] { o.CModificaCPrecio = ReglaB("C_ModificaCPrecio"); });
  p([&] { gMaderera = ReglaB("MADERERA"); });
  p([&] { o.MadTiras = Trim(Cfg("MAD_TIRAS")); });
  p([&] { o.MadP2 = Trim(Cfg("MAD_P2")); });
  p([&] { o.MadMl = Trim(Cfg("MAD_ML")); });
  p([&] { o.MadM2 = Trim(Cfg("MAD_M2")); });
  p([&] { o.MadHojas = Trim(Cfg("MAD_HOJAS")); });
  p([&] { o.MadMlP2 = Trim(Cfg("MAD_ML_P2")); });
  p([&] { o.MadM2P2 = Trim(Cfg("MAD_M2_P2")); });
  p([&] { o.MadMlM2 = Trim(Cfg("MAD_ML_M2")); });
  p([&] { o.CuentaCtroDist = Trim(Cfg("CuentaCtroDist")); });
  p([&] { gMaxDto = u.TextoAMoneda(Trim(Cfg("MaxDto"))); });
  p([&] { o.MaxDtoProforma = u.TextoAMoneda(Trim(Cfg("MaxDtoProforma"))); });
  p([&] { o.PideClaveStockNeg = ReglaB("PideClave_StockNeg"); });
  p([&] { o.PideClaveMarkUpBase = ReglaB("PideClave_MarkUpBase"); });
  p([&] { o.PideClaveLimiteCredito = ReglaB("PideClave_LimiteCredito"); });
  p([&] { gSSBloqueoActivo = EsSI("SS_BloqueoActivo"); });
  p([&] { gUtilizarFechaDia = EsSI("UTILIZARFECHADIA"); });
  p([&] { gAsignacionAutomaticaDeLoteING = EsSI("AsignacionAutomaticaDeLoteING"); });
  p([&] { gAsignacionAutomaticaDeLoteINGOP = EsSI("AsignacionAutomaticaDeLoteINGOP"); });
  // Three sources in order, each tried only while the value is 0: CONDIVAEMPRESA, then CONDIVA,
  // then 1. With 0 and 3 the result is 3, with 0 and 0 it is 1. A number too large for 16 bits
  // skips its step and leaves the value held before.
  p([&] { gCondIvaEmpresa = Entero16(Val(Cfg("CONDIVAEMPRESA"))); });
  p([&] {
    if (gCondIvaEmpresa == 0) gCondIvaEmpresa = Entero16(Val(Cfg("CONDIVA")));
  });
  p([&] {
    if (gCondIvaEmpresa == 0) gCondIvaEmpresa = 1;
  });
  p([&] {
    o.TopDefault = Cfg("Top_Default");
    // Only the test is trimmed; a configured value is kept exactly as stored.
    if (Trim(o.TopDefault).empty()) o.TopDefault = "1000";
  });
  // A step of its own, so it is reached even when reading the user's row failed.
  p([&] { db.CierraRecordset(rs); });
}

}  // namespace kes
