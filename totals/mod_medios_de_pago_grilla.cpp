/*
 * Lays out the payment grid from one table holding each column's title and sample texts. One
 * overload supplies the grid's width and the form's text measure; the other picks a sample per
 * column and sets width and title. Each grid access there is a separate guarded step, so a failure
 * can be answered on its own.
 */
#include "totals/mod_medios_de_pago_grilla.h"

#include "common/pasos.h"
#include "data/db_dll.h"

namespace kes::totales::ModMediosDePago {

// The position of a row is its column number, so the rows must keep the order of the col
// constants.
const ColumnaPago kColumnasPago[kColumnas] = {
    {"Cpte", "XXXXXX", "XXXXXX", "MP_Cuenta", "", 4},
    {"Descripción", "XXXXXXXXXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXXXXXXXXX", "MP_Descripcion", "", 0},
    {"Cod.Bco.", "XXXX", "XXXXXX", "MP_Banco", "V_TA_BANCOS", 4},
    {"Banco", "XXXX", "XXXXXXXXXXXXXXXX", "", "", 0},
    {"Serie", "XXXX", "XXXX", "MP_Serie", "Serie", 8},
    {"Numero", "XXXXX", "XXXXXXXX", "MP_Comprobante", "", 0},
    {"Vencimiento", "XXXXXXX", "XXXXXXXXXX", "MP_Vencimiento", "FECHA", 10},
    {"Importe", "XXXXXXXXXX", "XXXXXXXXXX", "MP_Importe", "", 0},
    {"Clearing", "XXX", "XXXXXX", "MP_CLEARING", "", 0},
    {"SocioNro", "", "", "", "", 0},
    {"CuponNro", "", "", "", "", 0},
    {"Cuotas", "", "", "", "", 0},
    {"Autorizacion", "", "", "", "", 0},
    {"Observaciones", "", "", "", "", 0},
    {"AuxCuentaOrigen", "", "", "", "", 0},
    {"AuxMedioDePago", "", "", "", "", 0},
    {"Moneda", "", "", "", "", 0},
    {"Cotizacion", "", "", "", "", 0},
};

namespace {
// The order in which the columns are set up.
constexpr long kOrden[kColumnas] = {0, 1, 4, 5, 6, 7, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
}  // namespace

// Both readings are passed as callables so that they run inside the guarded steps of the other
// overload.
void InicializaGridsMP(ui::MSFlexGrid& grid, const ui::Formulario& form) {
  InicializaGridsMP(grid, [&] { return static_cast<long>(grid.Width()); },
                    [&](const std::string& t) { return static_cast<long>(form.TextWidth(t)); });
}

void InicializaGridsMP(ui::MSFlexGrid& grid, const std::function<long()>& AnchoGrilla,
                       const std::function<long(const std::string&)>& TextWidth) {
  int NroErr = 0;
  Pasos p([&](const Error& e) {
    return gDbDll().TratamientoErrores(e, std::nullopt, "InicializaGridsMP NroErr% = " + std::to_string(NroErr));
  });
  // A width that cannot be read leaves the grid wide.
  bool ancha = true;
  p([&] { ancha = AnchoGrilla() > kAnchoGrillaAngosta; });
  p([&] { grid.Clear(); });
  p([&] { grid.Rows(2); });
  p([&] { grid.Cols(kColumnas); });
  NroErr = 1;
  // NroErr counts positions in kOrden, not columns: 0 covers the steps before the loop, and 3
  // means column 4, Serie.
  for (long c : kOrden) {
    const ColumnaPago& columna = kColumnasPago[c];
    p([&] { grid.ColWidth(c, TextWidth(ancha ? columna.MuestraAncha : columna.MuestraAngosta)); });
    // An index below Cols falls in row 0, the title row.
    p([&] { grid.TextArray(c, columna.Titulo); });
    if (p.Salio()) return;
    ++NroErr;
  }
}

}  // namespace kes::totales::ModMediosDePago
