// A lookup of 20,000 articles: the list shows the record set's rows, makes an item only for
// the rows the dialog or the operator touches, and still searches, ticks, counts, sorts and
// returns as with items for every row.
#include <gtest/gtest.h>

#include <QBrush>
#include <QTreeView>
#include <algorithm>
#include <string>
#include <vector>

#include "common/ui/simular.h"
#include "tests/lookup/base_consulta.h"
#include "tests/support/texto_dibujado.h"

using namespace kes;
using namespace kes::ui;

namespace {

constexpr int kFilas = 20000;
constexpr const char* kConsulta =
    "SELECT IdArticulo, Descripcion, Stock, PuntoPedido, 0 AS [**Cantidad**] FROM V_MA_ARTICULOS "
    "WHERE Descripcion LIKE 'Articulo de prueba%' ORDER BY IdArticulo";
constexpr long kNiveles[] = {32768, 16711680, 255, 0};

// Row i (1-based): code 500000 + i, stock i % 7, reorder point (i % 3) * 3.
std::string Codigo(int i) { return std::to_string(500000 + i); }
std::string Descripcion(int i) {
  std::string n = std::to_string(i);
  return "Articulo de prueba " + std::string(5 - n.size(), '0') + n;
}
long Color(int i) {
  const int punto = i % 3 * 3, stock = i % 7;
  if (punto == 0 && stock > 0) return kNiveles[0];
  if (punto > 0 && stock > punto) return kNiveles[1];
  if (punto > 0 && stock < punto) return kNiveles[2];
  return kNiveles[3];
}
// The row a code in the list belongs to.
int Fila(const QString& codigo) { return codigo.trimmed().toInt() - 500000; }

struct Grande : test::BaseConsulta {
  Grande() {
    gDbDll().gCnn.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kFilas) +
        ") INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, Costo, Precio1, Stock, "
        "PuntoPedido) SELECT printf('%25d', 500000 + i), printf('Articulo de prueba %05d', i), '101', '  UN', "
        "i % 500, i % 500 * 1.6, i % 7, i % 3 * 3 FROM n");
  }
  Lib_FrmCons3& AbrirGrande() {
    return Abrir(kConsulta, [](Lib_FrmCons3& d) {
      d.CheckBoxes = true;
      d.UsaCantidades = true;
      d.CampoDevuelto = "IdArticulo";
      d.ValoresDefault = "|500007|519999|";
      d.MuestraStock = "SI";
      d.StkNivel1 = kNiveles[0];
      d.StkNivel2 = kNiveles[1];
      d.StkNivel3 = kNiveles[2];
      d.StkNivel4 = kNiveles[3];
    });
  }
  // Every row drawn in the view: each cell's drawn text against the row it shows, and its
  // colour as the view reads it. Returns the rows seen, top to bottom.
  static std::vector<int> RevisarVisibles(Lib_FrmCons3& f) {
    auto* vista = static_cast<QTreeView*>(f.ListView1.Widget());
    const std::vector<test::TextoDibujado> textos = test::TextosDibujados(*vista->viewport());
    std::vector<int> filas;
    for (int r = 0; r < vista->model()->rowCount(); ++r) {
      const QRect celda = vista->visualRect(vista->model()->index(r, 0));
      if (celda.isEmpty() || celda.top() >= vista->viewport()->height()) break;
      if (celda.bottom() < 0) continue;
      const auto dibujado = [&](int c) { return test::TextoEn(textos, vista->visualRect(vista->model()->index(r, c))); };
      const int i = Fila(dibujado(0));
      SCOPED_TRACE("row " + std::to_string(r) + ", article " + std::to_string(i));
      EXPECT_GE(i, 1);
      EXPECT_LE(i, kFilas);
      EXPECT_EQ(dibujado(0).toStdString(), Codigo(i));
      EXPECT_EQ(dibujado(1).toStdString(), Descripcion(i));
      EXPECT_EQ(dibujado(2).trimmed().toStdString(), std::to_string(i % 7));
      const QColor tinta = vista->model()->data(vista->model()->index(r, 1), Qt::ForegroundRole).value<QBrush>().color();
      const long c = Color(i);
      EXPECT_EQ(tinta, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      filas.push_back(i);
    }
    return filas;
  }
};

}  // namespace

TEST_F(Grande, TwentyThousandRowsSearchTickCountSortAndAccept) {
  Lib_FrmCons3& f = AbrirGrande();
  ListView& lv = f.ListView1;
  ASSERT_EQ(lv.ListItems.Count(), kFilas);
  // The two default values are ticked items; no other row has one.
  EXPECT_EQ(lv.ListItems.Creados(), 2);
  EXPECT_TRUE(lv.ListItems.Marcado(7));
  EXPECT_TRUE(lv.ListItems.Marcado(19999));
  EXPECT_FALSE(lv.ListItems.Marcado(8));
  // Cells read without an item, as the list shows them.
  EXPECT_EQ(lv.ListItems.Texto(20000, 0), Codigo(20000));
  EXPECT_EQ(lv.ListItems.Texto(20000, 2), "   1");
  EXPECT_THROW(lv.ListItems.Texto(20001, 0), Error);
  EXPECT_THROW(lv.ListItems.Texto(1, 5), Error);

  f.Show();
  EXPECT_EQ(RevisarVisibles(f).front(), 1);
  EXPECT_EQ(lv.ListItems.Creados(), 2) << "drawing made items";

  // The search selects and shows the row far down the list.
  f.CmbSearch(0).SetFocus();
  Teclear(f.CmbSearch(0), "51999");
  EXPECT_EQ(Seleccionado(f), "519990");
  std::vector<int> vistas = RevisarVisibles(f);
  EXPECT_NE(std::find(vistas.begin(), vistas.end(), 19990), vistas.end());
  // The code column searches the sub-item; the item made is the selected row.
  f.CmbSearch(1).SetFocus();
  Teclear(f.CmbSearch(1), "Articulo de prueba 12345");
  EXPECT_EQ(Seleccionado(f), "512345");

  // Quantities on the selected row tick it; a tick by the operator on another.
  ListItem& elegido = *lv.SelectedItem();
  f.ListView1.SetFocus();
  PulsarTecla(lv, vbKeyInsert);
  PulsarTecla(lv, vbKeyInsert);
  EXPECT_EQ(elegido.SubItems(4), "2,0");
  EXPECT_TRUE(elegido.Checked());
  ClicFila(lv, lv.ListItems(3));
  guion.Escribir("1,5");
  PulsarTecla(lv, vbKeyInsert, vbShiftMask);
  EXPECT_EQ(lv.ListItems(3).SubItems(4), "1,50");
  MarcarFila(lv, lv.ListItems(19999), false);  // a default value unticked
  MarcarFila(lv, lv.ListItems(15000), true);
  // Items only for the rows touched: the defaults, each row a keystroke selected, the ticked ones.
  EXPECT_LE(lv.ListItems.Creados(), 20);

  // Sorting by the code, descending: rows and their items move together.
  ClicColumna(lv, 1);
  EXPECT_EQ(lv.ListItems.Texto(1, 0), Codigo(kFilas));
  EXPECT_EQ(lv.ListItems.Texto(kFilas, 0), Codigo(1));
  EXPECT_EQ(elegido.Index(), kFilas - 12345 + 1);
  EXPECT_EQ(elegido.SubItems(4), "2,0");
  EXPECT_TRUE(lv.ListItems.Marcado(kFilas - 15000 + 1));
  lv.ListItems(1).EnsureVisible();
  vistas = RevisarVisibles(f);
  ASSERT_GE(vistas.size(), 3u);
  EXPECT_EQ(std::vector<int>(vistas.begin(), vistas.begin() + 3), (std::vector<int>{20000, 19999, 19998}));

  // The ticked rows, in list order, with their quantities.
  Clic(f.CmdAceptar);
  EXPECT_FALSE(f.Visible());
  ASSERT_TRUE(f.Valores && f.Cantidades);
  EXPECT_EQ(*f.Valores, (std::vector<std::string>{"515000", "512345", "500007", "500003"}));
  EXPECT_EQ(*f.Cantidades, (std::vector<double>{0, 2, 0, 1.5}));
  EXPECT_LE(lv.ListItems.Creados(), 20);
}

TEST_F(Grande, AReloadAndTheUnloadLetTheRowsGo) {
  Lib_FrmCons3& f = AbrirGrande();
  ASSERT_EQ(f.ListView1.ListItems.Count(), kFilas);
  // F5 on the description box narrows on the server: the new rows replace the old ones.
  f.Show();
  f.CmbSearch(1).SetFocus();
  f.CmbSearch(1).Text("Articulo de prueba 0000");
  PulsarTecla(f.CmbSearch(1), vbKeyF5);
  ASSERT_EQ(f.ListView1.ListItems.Count(), 9);  // 500001 to 500009
  EXPECT_EQ(f.ListView1.ListItems.Texto(9, 1), Descripcion(9));
  EXPECT_EQ(RevisarVisibles(f), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(f.ListView1.ListItems.Marcado(7));
  f.Hide();
  f.Unload();
  EXPECT_EQ(f.ListView1.ListItems.Count(), 0);
  EXPECT_EQ(f.ListView1.ListItems.Creados(), 0);
}
