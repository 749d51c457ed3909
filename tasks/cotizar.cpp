/*
 * Prices one quotation row. Dimensions and bag count become the multipliers W and M, the price
 * engine gives a unit price for each of the ten components, and the products are added up, then
 * raised by the surcharge and the profit percentage. Unit costs go into the row as pending edits,
 * while the totals travel back in the returned struct. The record set must already stand on the
 * quotation to price.
 */
#include "tasks/cotizar.h"

#include <array>

#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "data/db_dll.h"
#include "pricing/cls_totales.h"
#include "startup/cfg.h"
#include "startup/formato.h"

namespace kes {

namespace {

// The ten components in pricing order.
constexpr std::array<const char*, 10> kComponentes{"Cot_Material", "Cot_CodImpresion", "Cot_Extrusion",
                                                   "Cot_Otros1",   "Cot_Otros2",       "Cot_Otros3",
                                                   "Cot_Otros4",   "Cot_Otros5",       "Cot_Otros6",
                                                   "Cot_Otros7"};
// These values index P, which is filled in the order of kComponentes, so both lists must change
// together.
enum Componente { Material, Impresion, Extrusion, Otros1, Otros2, Otros3, Otros4, Otros5, Otros6, Otros7 };

// The numeric value of a column: a number as it is; a text's leading number ("." decimal).
// Null cannot be converted (error 94).
double Numero(const Variant& v) { return v.EsTexto() ? Val(v.str()) : v.ToDouble(); }
// The money value of a column's text.
Money Dinero(const Variant& v) { return v.EsTexto() ? gUtilesComunes().TextoAMoneda(v.str()) : v.ToMoney(); }
// Rounded to the configured decimals.
Money Redondeado(Money m) {
  // The rounding goes through text: the amount is formatted with the configured decimals and
  // parsed back, so it equals what a formatted figure shows.
  return gUtilesComunes().TextoAMoneda(FmtMoneda(Variant(m).ToText(), decimales::Configurados, false));
}
// A percentage p (a double) of an amount.
Money Porcentaje(Money a, double p) { return Money::FromDouble(a.ToDouble() * p / 100); }

}  // namespace

CostoCotizacion Totaliza_Cotizar(ado::Recordset& Rs, std::string& pMonedaOriginal,
                                 std::unique_ptr<clsTotales>& totales) {
  UtilesComunes& u = gUtilesComunes();
  auto campo = [&Rs](const char* nombre) -> Variant { return Rs(nombre).Value(); };
  try {
    if (Trim(pMonedaOriginal).empty()) pMonedaOriginal = "1";
    // For example 50 x 80 x 40 x 0.92 / 10000 gives 14.72. A Null in one of the four columns
    // raises here, before any field has been written.
    const Money W = Money::FromDouble(Numero(campo("Cot_Ancho")) * Numero(campo("Cot_Largo")) *
                                      Numero(campo("Cot_micrones")) * Numero(campo("Cot_Pesoesp")) / 10000);
    const std::string lista = u.ValorSinNulo(campo("cot_lista")).ToText();
    Money U = Money::FromDouble(Val(Cfg("CotizarCostoImpresionMts")));
    // U divides the printing, Otros3 and Otros4 prices below; a setting that reads as zero becomes
    // 1, which leaves those prices unchanged.
    if (U == Money()) U = Money::FromLong(1);
    const Money M = Redondeado(Money::FromDouble(Numero(campo("Cot_Largo")) * Numero(campo("Cot_Bolsas")) / 100));

    if (!totales) totales = std::make_unique<clsTotales>();
    std::array<Money, kComponentes.size()> P;
    for (size_t i = 0; i < kComponentes.size(); ++i) {
      // The arguments are built anew for each component, so nothing the call does to them carries
      // over to the next one.
      std::string idLista = lista, codigo = u.ValorSinNulo(campo(kComponentes[i])).ToText();
      std::string fecha = campo("Cot_fecha").ToText();
      int16_t clase = 0;
      P[i] = totales->ImporteLista(idLista, clase, codigo, false, Money(), "V", 0.0, fecha, 0.0, pMonedaOriginal);
    }

    Money cMat = Redondeado(P[Material] * W);
    Money cCol;
    // The colour takes its percentage out of the material and is charged at its own value per
    // kilo. With cMat 100, colorpor 5, W 14.72 and a colour value of 2, cMat becomes 95 and cCol
    // is 29.44 x 5 / 100 = 1.472.
    const double colorpor = Numero(campo("cot_colorpor"));
    if (colorpor > 0) {
      cMat = cMat - Porcentaje(cMat, colorpor);
      const Money X = u.TextoAMoneda(Variant(Dinero(campo("Cot_ColorValorKg")) * W).ToText());
      cCol = (X * Dinero(campo("cot_colorpor"))) / 100.0;
    }
    const Money cExt = Redondeado(P[Extrusion] * W);
    // These two stay unrounded; they are rounded only as part of the sum S.
    const Money cO1 = P[Otros1] * W, cO2 = P[Otros2] * W;
    Rs("Cot_CostoExtrusion") = Variant(P[Extrusion]);
    Rs("cot_costootros1") = Variant(P[Otros1]);
    Rs("cot_costootros2") = Variant(P[Otros2]);
    const Money S = Redondeado(cMat + cExt + cCol + cO1 + cO2);

    // A price of 50 with U = 1000 is 0.05 per unit; with M = 800 the component comes to 40.
    const Money pM = P[Impresion] / U.ToDouble(), pO3 = P[Otros3] / U.ToDouble(), pO4 = P[Otros4] / U.ToDouble();
    const Money cO3 = pO3 * M, cO4 = pO4 * M, cImp = pM * M;
    Rs("cot_costoimp") = Variant(pM);
    Money cImp2;
    // The second face costs the first plus Q percent: with cImp 40 and Q 10, cImp2 is 44.
    if (Numero(campo("cot_caras")) == 2) {
      const Money Q = Money::FromDouble(Val(Cfg("cotizarporcentajeimpresion")));
      cImp2 = cImp + (cImp * Q) / 100.0;
    }
    // A numeric column receives the number the formatted text means, a text column the text.
    const std::string impresion = FmtMoneda(Variant(cImp + cImp2 + cO3 + cO4).ToText(), decimales::Configurados, false);
    ado::Field& costoImpresion = Rs("cot_costoimpresion");
    if (gDbDll().ADOText(costoImpresion.Type())) costoImpresion = Variant(impresion);
    else costoImpresion = Variant(u.TextoAMoneda(impresion));

    const Money cO5 = P[Otros5] * Dinero(campo("Cot_Cant5")), cO6 = P[Otros6] * Dinero(campo("Cot_Cant6")),
                cO7 = P[Otros7] * Dinero(campo("Cot_Cant7"));
    Rs("cot_CostoOtros5") = Variant(P[Otros5]);
    Rs("cot_CostoOtros6") = Variant(P[Otros6]);
    Rs("cot_CostoOtros7") = Variant(P[Otros7]);

    const Money B = S + cImp + cO5 + cO6 + cO7;
    CostoCotizacion r;
    // With B = 200, a surcharge of 10 and a profit of 25, Costo is 220 and Precio1 is 275. A
    // profit of zero or less leaves Precio1 equal to Costo.
    r.Costo = B + Porcentaje(B, Numero(campo("Cot_PorRecargo")));
    const Money utilidad = Dinero(campo("Cot_porutilidad"));
    r.Precio1 = utilidad > Money() ? r.Costo + (r.Costo * utilidad) / 100.0 : r.Costo;
    return r;
  } catch (const Error&) {
    // Some fields may already be edited when a later column fails to convert; cancelling keeps a
    // half-priced row from being stored by a later Update.
    if (Rs.State() == ado::adStateOpen && Rs.EditMode() != ado::adEditNone) Rs.CancelUpdate();
    throw;
  }
}

}  // namespace kes
