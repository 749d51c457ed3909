// A list view over rows kept by a source: cells asked for when drawn or read, an item made
// only for a row code asks for, items added by code among the source's rows, sorting, and
// the source released with the rows.
#include <gtest/gtest.h>

#include <QBrush>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/ui/formulario.h"
#include "common/ui/listview.h"
#include "common/ui/simular.h"
#include "tests/support/texto_dibujado.h"

using namespace kes::ui;

namespace {

class FrmLista : public Formulario {
 public:
  ListView ListView1{this, "ListView1"};
  FrmLista() : Formulario("FrmLista") {
    Move(0, 0, 6000, 4000);
    ListView1.Move(0, 0, 5800, 3500);
    ListView1.ColumnHeaders.Add(-1, "", "Codigo", 1200);
    ListView1.ColumnHeaders.Add(-1, "", "Nombre", 2400);
  }
};

// Row i: "c<i>" and "Nombre <n - i>"; even rows bold in red in their second column.
class FilasPrueba : public OrigenFilas {
 public:
  FilasPrueba(int n, bool* liberada) : n_(n), liberada_(liberada) {}
  ~FilasPrueba() override { *liberada_ = true; }
  int Filas() const override { return n_; }
  void Celda(int fila, int columna, CeldaLista& c) const override {
    ++pedidas;
    c.texto = columna == 0 ? "c" + std::to_string(fila) : "Nombre " + std::to_string(n_ - fila);
    c.negrita = columna == 1 && fila % 2 == 0;
    c.color = c.negrita ? vbRed : -1;
  }
  mutable int pedidas = 0;

 private:
  int n_;
  bool* liberada_;
};

std::vector<std::string> Codigos(ListView& lv) {
  std::vector<std::string> r;
  for (int i = 1; i <= lv.ListItems.Count(); ++i) r.push_back(lv.ListItems.Texto(i, 0));
  return r;
}

}  // namespace

TEST(ListViewOrigen, ShowsTheSourcesRowsAndMakesAnItemOnlyWhenAsked) {
  FrmLista f;
  ListView& lv = f.ListView1;
  bool liberada = false;
  auto origen = std::make_unique<FilasPrueba>(5000, &liberada);
  const FilasPrueba& filas = *origen;
  lv.Checkboxes(true);
  lv.ListItems.Origen(std::move(origen), {3});
  ASSERT_EQ(lv.ListItems.Count(), 5000);
  EXPECT_EQ(lv.ListItems.Creados(), 1);  // the ticked row
  EXPECT_TRUE(lv.ListItems.Marcado(4));
  EXPECT_FALSE(lv.ListItems.Marcado(5));
  EXPECT_EQ(lv.ListItems.Texto(5000, 1), "Nombre 1");
  EXPECT_THROW(lv.ListItems.Texto(1, 2), kes::Error);

  // Drawing asks for the visible rows' cells only and makes no item.
  f.Show();
  // The list took the focus: its first row is the current one, an item.
  const int hechos = lv.ListItems.Creados();
  EXPECT_EQ(hechos, 2);
  auto* vista = static_cast<QTreeView*>(lv.Widget());
  const int antes = filas.pedidas;
  const auto textos = kes::test::TextosDibujados(*vista->viewport());
  EXPECT_LT(filas.pedidas - antes, 400);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(kes::test::TextoEn(textos, vista->visualRect(vista->model()->index(r, 0))).toStdString(),
              "c" + std::to_string(r));
    EXPECT_EQ(kes::test::TextoEn(textos, vista->visualRect(vista->model()->index(r, 1))).toStdString(),
              "Nombre " + std::to_string(5000 - r));
  }
  EXPECT_EQ(vista->model()->data(vista->model()->index(2, 1), Qt::ForegroundRole).value<QBrush>().color(),
            QColor(Qt::red));
  EXPECT_FALSE(vista->model()->data(vista->model()->index(1, 1), Qt::ForegroundRole).isValid());
  EXPECT_EQ(lv.ListItems.Creados(), hechos);

  // An item asked for carries the row's cells; what code changes on it is what the list shows.
  ListItem& it = lv.ListItems(3);
  EXPECT_EQ(it.Text(), "c2");
  EXPECT_EQ(it.SubItems(1), "Nombre 4998");
  EXPECT_TRUE(it.ListSubItems(1).Bold());
  EXPECT_EQ(it.ListSubItems(1).ForeColor(), vbRed);
  EXPECT_EQ(it.Index(), 3);
  it.SubItems(1, "Cambiado");
  EXPECT_EQ(lv.ListItems.Texto(3, 1), "Cambiado");
  EXPECT_EQ(vista->model()->data(vista->model()->index(2, 1)).toString(), "Cambiado");
  EXPECT_EQ(&lv.ListItems(3), &it);
  EXPECT_EQ(lv.ListItems.Creados(), hechos + 1);
  ClicFila(lv, lv.ListItems(2));
  EXPECT_EQ(lv.SelectedItem()->Text(), "c1");
  f.Hide();

  lv.ListItems.Clear();
  EXPECT_TRUE(liberada);
  EXPECT_EQ(lv.ListItems.Count(), 0);
}

TEST(ListViewOrigen, ItemsAddedAmongTheRowsSortAndGoWithThem) {
  FrmLista f;
  ListView& lv = f.ListView1;
  bool liberada = false;
  lv.ListItems.Origen(std::make_unique<FilasPrueba>(4, &liberada));
  lv.ListItems.Add(-1, "k", "b9").SubItems(1, "agregado");
  lv.ListItems.Add(1, "", "a0");
  EXPECT_EQ(Codigos(lv), (std::vector<std::string>{"a0", "c0", "c1", "c2", "c3", "b9"}));
  EXPECT_EQ(lv.ListItems("k").Index(), 6);
  lv.ListItems.Remove(3);  // c1
  EXPECT_EQ(Codigos(lv), (std::vector<std::string>{"a0", "c0", "c2", "c3", "b9"}));
  ListItem& c3 = lv.ListItems(4);
  c3.Selected(true);

  // By the second column, descending: the source's rows and the items move together.
  lv.SortKey(1);
  lv.SortOrder(lvwDescending);
  lv.Sorted(true);
  EXPECT_EQ(Codigos(lv), (std::vector<std::string>{"c0", "c2", "c3", "b9", "a0"}));
  EXPECT_EQ(lv.ListItems.Texto(1, 1), "Nombre 4");
  EXPECT_EQ(c3.Index(), 3);
  EXPECT_EQ(lv.SelectedItem(), &c3);
  EXPECT_EQ(lv.ListItems("k").SubItems(1), "agregado");

  // New rows replace the old ones and release their source.
  bool otra = false;
  lv.ListItems.Origen(std::make_unique<FilasPrueba>(2, &otra));
  EXPECT_TRUE(liberada);
  EXPECT_FALSE(otra);
  EXPECT_THROW(lv.ListItems("k"), kes::Error);
  EXPECT_EQ(Codigos(lv), (std::vector<std::string>{"c0", "c1"}));  // sorted by the second column, descending
}
