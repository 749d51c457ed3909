// Document grid operations: perceptions per priced line, card-surcharge rows cleared, and a
// total shown in a status bar and a label.
#include "common/pasos.h"
#include "common/ui/controles.h"
#include "common/utiles_comunes.h"
#include "common/variant.h"
#include "pricing/cls_totales.h"
#include "startup/cfg.h"
#include "startup/formato.h"

namespace kes {

namespace {

// Lines of the grid whose amount column reads above 0; the row count is read once.
long LineasConImporte(const Grilla* g, long columna) {
  // A missing grid adds no lines, so a caller may pass only the grids it has.
  if (!g) return 0;
  long n = 0;
  const long filas = g->Rows();
  // Row 0 is left out of the count: a grid with 4 rows has at most 3 lines.
  for (long i = 1; i < filas; ++i)
    if (gUtilesComunes().TextoAMoneda(g->TextMatrix(i, columna)) > Money()) ++n;
  return n;
}

}  // namespace

// Spreads the five perception and retention totals evenly over the priced lines of the three
// grids, whatever each line's amount. A total of 100 with 2, 1 and 1 priced lines gives 25.
Money clsTotales::ImporteProporcionalPercep(Grilla* MSFlexGrid1, Grilla* MSFlexGrid2, Grilla* MSFlexGrid3) {
  const Money total = mPercepcionIVA + mPercepcionOTRAS + mPercepcionIBrutos + mRetencionGanancias + mPercepcionGanancias;
  if (total == Money()) return Money();
  const long lineas = LineasConImporte(MSFlexGrid1, 4) + LineasConImporte(MSFlexGrid2, 15) + LineasConImporte(MSFlexGrid3, 2);
  // Without a priced line there is nothing to divide by.
  if (lineas <= 0) return Money();
  return Money::FromDouble(total.ToDouble() / static_cast<double>(lineas));
}

void clsTotales::EliminaRecargoTjt(Grilla* MSFlexGrid3) {
  if (!MSFlexGrid3) return;
  Grilla& g = *MSFlexGrid3;
  Pasos p(Pasos::Saltar);
  std::string cuenta;
  p([&] {
    cuenta = Cfg("CtaRecargo");
    // A blank setting falls back to this account; otherwise rows with an empty column 3 would
    // match it.
    if (Trim(cuenta).empty()) cuenta = "43101";
  });
  long filas = 0;
  p([&] { filas = g.Rows(); });
  for (long i = 1; i < filas; ++i) {
    bool recargo = false;
    p([&] { recargo = IgualSinCaso(Trim(g.TextMatrix(i, 3)), cuenta); });
    if (!recargo) continue;
    long columnas = 0;
    p([&] { columnas = g.Cols(); });
    // The row is blanked rather than removed, so the row count and the index i stay valid.
    for (long c = 0; c < columnas; ++c) p([&] { g.TextMatrix(i, c, ""); });
  }
}

void clsTotales::MuestraImporte(const std::string& Importe, ui::StatusBar* StatB, ui::Label* LblBlack) {
  if (StatB) {
    auto& paneles = StatB->Panels;
    const std::string importe = FmtMoneda(Importe, decimales::Configurados, false);
    paneles(paneles.Count()).Text(importe);
    const std::pair<const char*, const Money*> unidades[] = {{"M3", &mTotalM3}, {"BL", &mTotalBL}, {"KG", &mTotalKG}};
    for (int i = 1; i <= paneles.Count(); ++i) {
      auto& panel = paneles(i);
      for (const auto& [clave, total] : unidades)
        if (IgualSinCaso(panel.Key(), clave))
          panel.Text(std::string(clave) + ": " + FmtMoneda(Variant(*total).ToText(), decimales::Configurados, false));
    }
    // Written again because the loop replaces the amount when the last panel's key is itself M3,
    // BL or KG.
    paneles(paneles.Count()).Text(importe);
  }
  if (LblBlack) LblBlack->Caption(FmtMoneda(Importe, 2, true));
}

}  // namespace kes
