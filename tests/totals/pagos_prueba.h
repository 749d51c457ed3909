#pragma once
// Payments as the tests enter them on the totals dialog: through the quick-entry boxes, or
// written straight into the grid's cells; and pictures of both tabs.
#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>
#include <string>
#include <utility>

#include "common/ui/formulario.h"
#include "common/ui/vb.h"
#include "tests/support/imagen.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"

namespace kes::test {

// The code, Enter, the amount, Enter.
inline void Pagar(totales::FrmMvVentasTotales& f, const char* codigo, const std::string& importe) {
  f.TxtAux1.Text(codigo);
  int tecla = ui::vbKeyReturn;
  f.TxtAux1_KeyPress(tecla);
  f.TxtAux2.Text(importe);
  tecla = ui::vbKeyReturn;
  f.TxtAux2_KeyPress(tecla);
}

struct LineaPago {
  const char *cuenta, *descripcion, *banco, *serie, *numero, *vencimiento, *importe, *tipo;
};

// Writes the lines from grid row `desde` on, the grid grown to hold them.
inline void EscribirLineas(totales::FrmMvVentasTotales& f, long desde, std::initializer_list<LineaPago> lineas) {
  namespace col = totales::ModMediosDePago::col;
  auto& g = f.MSFlexGrid2;
  g.Rows(desde + static_cast<long>(lineas.size()));
  long r = desde;
  for (const LineaPago& l : lineas) {
    const std::pair<long, const char*> celdas[] = {{col::Cpte, l.cuenta},     {col::Descripcion, l.descripcion},
                                                   {col::CodBanco, l.banco},  {col::Serie, l.serie},
                                                   {col::Numero, l.numero},   {col::Vencimiento, l.vencimiento},
                                                   {col::Importe, l.importe}, {col::AuxMedioDePago, l.tipo}};
    for (const auto& [c, texto] : celdas) g.TextMatrix(r, c, texto);
    ++r;
  }
}

// Saves "<nombre>_0.png" and "<nombre>_1.png", one per tab; `enCadaSolapa` runs after each switch.
template <class F>
void RetratarSolapas(totales::FrmMvVentasTotales& f, const std::string& nombre, F&& enCadaSolapa) {
  for (int i : {0, 1}) {
    f.SSTab1->Tab(i);
    enCadaSolapa();
    ui::DoEvents();
    const auto ruta = RutaImagen(nombre + "_" + std::to_string(i) + ".png");
    ASSERT_TRUE(ui::GuardarImagen(f, ruta.string())) << ruta;
    QImage img(QString::fromStdString(ruta.string()));
    ASSERT_FALSE(img.isNull());
    EXPECT_FALSE(UnSoloColor(img)) << ruta;
  }
}
inline void RetratarSolapas(totales::FrmMvVentasTotales& f, const std::string& nombre) {
  RetratarSolapas(f, nombre, [] {});
}

}  // namespace kes::test
