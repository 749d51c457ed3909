#include "totals/frm_mv_ventas_totales.h"

#include <iterator>
#include <string>
#include <vector>

#include "common/ui/ayuda_controles.h"
#include "totals/utiles_totales.h"

namespace kes::totales {
namespace {

using Filtro = ui::AyudaControles::Filtro;

// The payment editors' columns that take numbers or dates; the others take any character.
constexpr ui::AyudaControles::FiltroCampo kFiltrosPagos[] = {
    {"MP_Importe", Filtro::Decimal},
    {"MP_Comprobante", Filtro::Entero},
    {"MP_CLEARING", Filtro::Entero},
    {"MP_Vencimiento", Filtro::Fecha},
};

}  // namespace

FrmMvVentasTotales::FrmMvVentasTotales() : kes::FrmMvVentasTotales(DisenoPropio{}) {
  CrearControles();
  CrearCamposComprobante();
  FiltrosDeTeclas();
  CmdCargaPercepciones.Click = [this] { CmdCargaPercepciones_Click(); };
  EventosCampos();
  EventosPagos();
  EventosFormulario();
}

FrmMvVentasTotales::~FrmMvVentasTotales() = default;

void FrmMvVentasTotales::FiltrosDeTeclas() {
  // Every totals field holds an amount, a rate or a percentage.
  std::vector<std::string> campos;
  for (const ui::TextBox& t : TxtFields.Diseno()) campos.push_back(t.DataField());
  std::vector<ui::AyudaControles::FiltroCampo> reglas(std::begin(kFiltrosPagos), std::end(kFiltrosPagos));
  for (const std::string& c : campos) reglas.push_back({c.c_str(), Filtro::Decimal});
  ui::gAyudaControles().FiltrosPorCampo(reglas);
}

}  // namespace kes::totales
