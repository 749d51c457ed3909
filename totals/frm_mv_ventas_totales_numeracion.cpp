// The totals dialog's voucher members: the number of a receipt with its letter, the
// voucher-type equivalences of accounting and the fixed-asset test of an account; and the
// hidden voucher fields the first one reads and writes.
#include <cstdio>
#include <string>

#include "common/pasos.h"
#include "common/texto.h"
#include "common/ui/tabla_controles.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "records/numeracion.h"
#include "startup/cfg.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/utiles_totales.h"

namespace kes::totales {
namespace {

// Numbers a receipt through the hidden TxtCpte boxes: the account goes in, and branch, number and
// letter come back in the same control array. CrearCamposComprobante has to build that array
// first, because AsignarNumeroComprobante finds its boxes there by DataField. The other members
// translate voucher types through configuration keys, blank part of a grid row, and read an
// account's fixed-asset flag and depreciation codes from MA_CUENTAS.
constexpr int kTipoTexto = ado::adBSTR;

// Hidden: a caller fills the account and reads back branch, number and letter.
constexpr ui::FilaControl kCamposComprobante[] = {
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtCpte", .indice = 0, .DataField = "CABCUENTA", .Visible = false,
     .TabStop = false},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtCpte", .indice = 1, .DataField = "SUCURSAL", .Visible = false,
     .TabStop = false},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtCpte", .indice = 2, .DataField = "NUMERO", .Visible = false,
     .TabStop = false},
    {.tipo = ui::Tipo::TextBox, .nombre = "TxtCpte", .indice = 3, .DataField = "LETRA", .Visible = false,
     .TabStop = false},
};

// A whole number with leading zeros to Ancho digits ("0000", "00000000").
std::string ConCeros(long Valor, int Ancho) {
  // Ancho is a minimum, so nothing is cut: 12345 at width 4 stays "12345". The buffer holds a full
  // 64-bit long with its sign, and the widths used here are 4 and 8.
  char s[24];
  std::snprintf(s, sizeof s, "%0*ld", Ancho, Valor);
  return s;
}

}  // namespace

void FrmMvVentasTotales::CrearCamposComprobante() { ui::ArmarControles(*this, kCamposComprobante, {TxtCpte}); }

void FrmMvVentasTotales::AsignarNumeroComprobante() {
  std::string condEmpresa, cuenta, condCuenta, letra, tc, sucursal, numero;
  bool modifica = false;
  Pasos p([](const kes::Error& e) { return gDbDll().TratamientoErrores(e, std::nullopt, "AsignarNumeroComprobante"); });
  p([&] { condEmpresa = Cfg("CONDIVA"); });
  p([&] { cuenta = Campo("CABCUENTA", TxtCpte).Text(); });
  p([&] {
    condCuenta = gDbDll().DatosTabla("MA_CUENTASADIC", cuenta, "IVA", "Codigo", int{kTipoTexto}).ToText();
  });
  // The letter depends on both tax conditions, the company's and the account's, so both are read
  // before this step and the numbering comes after it.
  p([&] { letra = LetraComprobante(condEmpresa, condCuenta); });
  p([&] { tc = FNTC(); });
  p([&] { Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", "", false); });
  // Branch 3 is shown as "0003" and, below, number 125 as "00000125".
  p([&] { Campo("SUCURSAL", TxtCpte).Text(ConCeros(gUtilesComunes().TextoALong(sucursal), 4)); });
  p([&] { Campo("NUMERO", TxtCpte).Text(ConCeros(gUtilesComunes().TextoALong(numero), 8)); });
  p([&] { Campo("LETRA", TxtCpte).Text(Trim(letra)); });
}

std::string FrmMvVentasTotales::FNTC() const { return "CB"; }

// Blanks from Desde, itself included, to the last column; a Desde past the last column changes
// nothing.
void FrmMvVentasTotales::BlanqueaFila(ui::MSFlexGrid& MsFlexGrid, long Fila, long Desde) {
  for (long c = Desde; c < MsFlexGrid.Cols(); ++c) MsFlexGrid.TextMatrix(Fila, c, "");
}

std::string FrmMvVentasTotales::ObtieneEQCpteCont(const std::string& TC) const {
  const std::string tc = Trim(TC);
  // The key is built from the list's own spelling, so " fc" reads EQU_FC. A type outside these
  // four gives an empty text.
  for (const char* tipo : {"FC", "NC", "ND", "CB"})
    if (IgualSinCaso(tc, tipo)) return Trim(Cfg(std::string("EQU_") + tipo));
  return "";
}

std::string FrmMvVentasTotales::ObtieneTipoRegCont() const { return Cfg("TIPOREGFACTURACION"); }

// One lookup, not a chain: the type found is not looked up in turn. With no base configured, TC
// comes back as received, untrimmed.
std::string FrmMvVentasTotales::NumerarEnBaseA(std::string TC) const {
  const std::string base = Trim(Cfg("NUM_" + Trim(TC)));
  return base.empty() ? TC : base;
}

bool FrmMvVentasTotales::EsBiendeUso(const std::string& QueCuenta, PorRef<std::string> CDAcum,
                                     PorRef<std::string> CdEjer) {
  bool resultado = false;
  std::string cuenta;
  ado::Recordset rs;
  bool hallada = false;
  Pasos p([](const kes::Error& e) { return gDbDll().TratamientoErrores(e, std::nullopt, "UsaBienesDeUso"); });
  // The NUL is built with an explicit length, since a plain "\0" literal would convert to an empty
  // string.
  p([&] { cuenta = Trim(gUtilesComunes().QuitaCaracteres(QueCuenta, std::string(1, '\0'))); });
  p([&] {
    gDbDll().AbrirRecordset("SELECT BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio FROM MA_CUENTAS "
                            "WHERE CODIGO = " + Entrecomillar(cuenta),
                            rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
  });
  p([&] {
    hallada = rs.State() == ado::adStateOpen && !rs.Eof();
    // The return leaves just this step. Both codes are emptied when there is no row, so a caller
    // does not keep those of an earlier account.
    if (hallada) return;
    CDAcum->clear();
    CdEjer->clear();
  });
  if (!hallada || p.Salio()) return resultado;
  UtilesComunes& u = gUtilesComunes();
  p([&] { resultado = rs("BIENES").Value().ToBool(); });
  p([&] { *CDAcum = u.ValorSinNulo(rs("Codigo_Deprec_Acumulada").Value()).ToText(); });
  p([&] { *CdEjer = u.ValorSinNulo(rs("Codigo_Deprec_Ejercicio").Value()).ToText(); });
  return resultado;
}

}  // namespace kes::totales
