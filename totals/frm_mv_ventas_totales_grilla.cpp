// The payment grid's set-up and the properties its editors take on from a column.
#include <cmath>
#include <string>

#include "common/pasos.h"
#include "common/programa.h"
#include "common/texto.h"
#include "common/ui/vb.h"
#include "common/variant.h"
#include "startup/cfg.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"

namespace kes::totales {

// Sets up the payment grid and, for a given column, loads an editing box with the DataField, tag
// and length limit held in kColumnasPago, which is how CampoValida later knows which check to run.
void FrmMvVentasTotales::AlInicializaGrids() {
  Pasos p(Pasos::Saltar);
  p([&] { ModMediosDePago::InicializaGridsMP(MSFlexGrid2, *this); });
  p([&] { MSFlexGrid2.Refresh(); });
  p([&] { txtEdit2.Visible(false); });
  p([&] {
    // The fraction is dropped before the comparison: 1.9 ticks the box, 0 or 2 leaves it clear.
    const double valor = std::trunc(Val(Cfg("ImprimeRecibo_" + programa::Nombre())));
    ChkImprimeCobranza.Value(valor == 1 ? ui::vbChecked : ui::vbUnchecked);
  });
}

void FrmMvVentasTotales::TextPropiedades(ui::TextBox& Texto, long Columna) {
  const std::string nombre = Trim(Texto.Name());
  if (!IgualSinCaso(nombre, "TxtEdit2") && !IgualSinCaso(nombre, "TXTAUX1") && !IgualSinCaso(nombre, "TXTAUX2")) return;
  Texto.DataField("");
  Texto.Tag("");
  Texto.MaxLength(0);
  // An index outside the table leaves the box cleared, so nothing of the previous column survives.
  if (Columna < 0 || Columna >= ModMediosDePago::kColumnas) return;
  const ModMediosDePago::ColumnaPago& c = ModMediosDePago::kColumnasPago[Columna];
  Texto.DataField(c.DataField);
  Texto.Tag(c.Tag);
  Texto.MaxLength(c.MaxLength);
}

}  // namespace kes::totales
