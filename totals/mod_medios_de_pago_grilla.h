#pragma once
// ModMediosDePago: the payment grid's eighteen columns (title, width samples and the
// editor properties each gives) and its set-up.
#include <functional>
#include <string>

#include "common/ui/formulario.h"
#include "common/ui/msflexgrid.h"

namespace kes::totales::ModMediosDePago {

// The columns by index.
namespace col {
constexpr long Cpte = 0, Descripcion = 1, CodBanco = 2, Banco = 3, Serie = 4, Numero = 5, Vencimiento = 6,
               Importe = 7, Clearing = 8, SocioNro = 9, CuponNro = 10, Cuotas = 11, Autorizacion = 12,
               Observaciones = 13, AuxCuentaOrigen = 14, AuxMedioDePago = 15, Moneda = 16, Cotizacion = 17;
}  // namespace col
constexpr long kColumnas = 18;

struct ColumnaPago {
  const char* Titulo;
  // The text whose width the column takes on a grid up to 8000 twips wide, and above it.
  const char* MuestraAngosta;
  const char* MuestraAncha;
  // What an editor on the column takes on (MaxLength 0: no limit).
  const char* DataField;
  const char* Tag;
  int MaxLength;
};
extern const ColumnaPago kColumnasPago[kColumnas];

// The grid's width (twips) from which the wide samples apply.
constexpr long kAnchoGrillaAngosta = 8000;

// Empties the grid to its title row and one data row of the eighteen columns, each as wide as
// its sample in the form's font; the hidden columns (9 to 17) are 0 wide and keep their titles.
// A failure goes to the data-access error dialog as "InicializaGridsMP NroErr% = " and the
// last step done; an unreadable width (answered "go on") gives the wide samples.
void InicializaGridsMP(ui::MSFlexGrid& grid, const ui::Formulario& form);
// The same with the grid's width and the text measure given.
void InicializaGridsMP(ui::MSFlexGrid& grid, const std::function<long()>& AnchoGrilla,
                       const std::function<long(const std::string&)>& TextWidth);

}  // namespace kes::totales::ModMediosDePago
