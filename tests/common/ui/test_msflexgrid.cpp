// The grid of texts: one table of cases over the in-memory grid and the form's MSFlexGrid.
#include <gtest/gtest.h>

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/error.h"
#include "common/grilla.h"
#include "common/mensajes.h"
#include "common/ui/formulario.h"
#include "common/ui/msflexgrid.h"
#include "common/ui/simular.h"
#include "tests/support/testsupport.h"
#include "tests/support/imagen.h"

using namespace kes::ui;
using kes::Grilla;
using kes::test::NumeroError;

namespace {

class FrmGrilla : public Formulario {
 public:
  MSFlexGrid MSFlexGrid1{this, "MSFlexGrid1"};
  FrmGrilla() : Formulario("FrmGrilla") {
    Move(0, 0, 6000, 3600);
    // Twips: 5600 by 2800 is about 373 by 186 pixels at the 15 twips per pixel these tests use.
    MSFlexGrid1.Move(120, 120, 5600, 2800);
  }
};

// The error's text names the address.
std::string TextoError(const std::function<void()>& f) {
  try {
    f();
  } catch (const kes::Error& e) {
    // Number and text are joined so that one comparison checks both, as in "381 ...: fila 3".
    return std::to_string(e.Number) + " " + e.Description;
  }
  // An f that throws nothing gives an empty string, which fails the comparison with an expected
  // error.
  return "";
}

// One case of the table. It sees the grid only through Grilla, so the same checks run on both
// implementations; nombre marks the case in a failure.
struct Caso {
  const char* nombre;
  std::function<void(Grilla&)> probar;
};

// Cases don't build on each other: Recorrer hands each one a new grid, 2 x 2 with (1, 1) current,
// and the expectations start from there.
const Caso kCasos[] = {
    {"a new grid has 2 x 2 cells and the current cell (1, 1)",
     [](Grilla& g) {
       EXPECT_EQ(g.Rows(), 2);
       EXPECT_EQ(g.Cols(), 2);
       EXPECT_EQ(g.Row(), 1);
       EXPECT_EQ(g.Col(), 1);
       EXPECT_EQ(g.TextMatrix(1, 1), "");
     }},
    {"Rows 3 and Cols 100, then TextMatrix(2, 96) round-trips",
     [](Grilla& g) {
       g.Rows(3);
       g.Cols(100);
       EXPECT_EQ(g.Rows(), 3);
       EXPECT_EQ(g.Cols(), 100);
       g.TextMatrix(2, 96, "1.210,50");
       EXPECT_EQ(g.TextMatrix(2, 96), "1.210,50");
       EXPECT_EQ(g.TextMatrix(2, 95), "");
       EXPECT_EQ(g.TextMatrix(1, 96), "");
     }},
    {"row 0 keeps its titles while rows and columns come and go",
     [](Grilla& g) {
       g.Cols(4);
       const char* titulos[] = {"Codigo", "Descripcion", "Cantidad", "Importe"};
       for (long c = 0; c < 4; ++c) g.TextMatrix(0, c, titulos[c]);
       g.Rows(5);
       g.TextMatrix(4, 3, "99");
       g.TextMatrix(1, 0, "A1");
       // Shrinking to 2 rows drops rows 2 to 4 with their texts, while row 1 keeps "A1". Growing
       // to 3 then adds a blank row 2.
       g.Rows(2);
       g.Rows(3);
       g.Cols(6);
       for (long c = 0; c < 4; ++c) EXPECT_EQ(g.TextMatrix(0, c), titulos[c]);
       EXPECT_EQ(g.TextMatrix(1, 0), "A1");
       EXPECT_EQ(g.TextMatrix(2, 3), "");  // a row that came back starts empty
       // Columns 2 and 3 go, titles included, so "Importe" is not there when the grid has 4
       // columns again.
       g.Cols(2);
       g.Cols(4);
       EXPECT_EQ(g.TextMatrix(0, 1), "Descripcion");
       EXPECT_EQ(g.TextMatrix(0, 3), "");
     }},
    {"Row and Col move, and follow a grid that shrinks",
     [](Grilla& g) {
       g.Rows(10);
       g.Cols(8);
       g.Row(7);
       g.Col(5);
       EXPECT_EQ(g.Row(), 7);
       EXPECT_EQ(g.Col(), 5);
       g.Row(0);
       g.Col(0);
       EXPECT_EQ(g.Row(), 0);
       EXPECT_EQ(g.Col(), 0);
       g.Row(9);
       g.Col(7);
       // The current cell (9, 7) falls outside the 4 x 3 grid, so each coordinate drops to the
       // last one left: row 3, column 2.
       g.Rows(4);
       g.Cols(3);
       EXPECT_EQ(g.Row(), 3);
       EXPECT_EQ(g.Col(), 2);
     }},
    {"ColWidth round-trips in twips",
     [](Grilla& g) {
       g.Cols(5);
       EXPECT_EQ(g.ColWidth(4), kes::GrillaMemoria::kAnchoColumna);
       g.ColWidth(0, 1500);
       // Zero is a valid width and reads back as zero, not as the default. Only a negative one is
       // refused below.
       g.ColWidth(4, 0);
       g.ColWidth(2, 3000);
       EXPECT_EQ(g.ColWidth(0), 1500);
       EXPECT_EQ(g.ColWidth(4), 0);
       EXPECT_EQ(g.ColWidth(2), 3000);
       // A width lives as long as its column: column 2 keeps its 3000, but column 4 loses its 0
       // here and comes back with the default.
       g.Cols(3);
       g.Cols(5);
       EXPECT_EQ(g.ColWidth(2), 3000);
       EXPECT_EQ(g.ColWidth(4), kes::GrillaMemoria::kAnchoColumna);
       // A bad width is error 380, a bad column 381. The refused call leaves the width as it was.
       EXPECT_EQ(NumeroError([&] { g.ColWidth(1, -15); }), 380);
       EXPECT_EQ(g.ColWidth(1), kes::GrillaMemoria::kAnchoColumna);
     }},
    {"row -1, row Rows and column Cols give error 381 naming the address",
     [](Grilla& g) {
       g.Rows(3);
       g.Cols(4);
       // The value read is dropped: the getter itself must throw. With 3 rows and 4 columns the
       // valid addresses end at row 2 and column 3, so 3 and 4 are the first ones outside.
       EXPECT_EQ(TextoError([&] { g.TextMatrix(-1, 0); }), "381 El índice de la matriz de propiedades no es válido: fila -1");
       EXPECT_EQ(TextoError([&] { g.TextMatrix(3, 0); }), "381 El índice de la matriz de propiedades no es válido: fila 3");
       EXPECT_EQ(TextoError([&] { g.TextMatrix(0, 4); }), "381 El índice de la matriz de propiedades no es válido: columna 4");
       EXPECT_EQ(TextoError([&] { g.TextMatrix(3, 1, "x"); }), "381 El índice de la matriz de propiedades no es válido: fila 3");
       EXPECT_EQ(TextoError([&] { g.TextMatrix(1, -1, "x"); }), "381 El índice de la matriz de propiedades no es válido: columna -1");
       // Setting the current cell is checked like reading a text, and after the refusals the
       // current cell must still be (1, 1).
       EXPECT_EQ(NumeroError([&] { g.Row(3); }), 381);
       EXPECT_EQ(NumeroError([&] { g.Col(-1); }), 381);
       EXPECT_EQ(NumeroError([&] { g.ColWidth(4); }), 381);
       EXPECT_EQ(NumeroError([&] { g.ColWidth(-1, 100); }), 381);
       EXPECT_EQ(g.Row(), 1);
       EXPECT_EQ(g.Col(), 1);
     }},
    {"a negative Rows or Cols is refused and the grid stays as it was",
     [](Grilla& g) {
       g.Rows(3);
       g.Cols(3);
       g.TextMatrix(2, 2, "z");
       // The message names the property and the refused value. The check has to come before any
       // resizing, or the "z" in the last cell could be lost.
       EXPECT_EQ(TextoError([&] { g.Rows(-1); }), "381 El índice de la matriz de propiedades no es válido: Rows -1");
       EXPECT_EQ(TextoError([&] { g.Cols(-5); }), "381 El índice de la matriz de propiedades no es válido: Cols -5");
       EXPECT_EQ(g.Rows(), 3);
       EXPECT_EQ(g.Cols(), 3);
       EXPECT_EQ(g.TextMatrix(2, 2), "z");
     }},
    {"an empty grid has no cell at all",
     [](Grilla& g) {
       // With no rows, even row 0 is out of range, so there is no valid current row to set. The
       // columns outlive this: after Rows(2), cell (1, 1) can be read at once.
       g.Rows(0);
       EXPECT_EQ(g.Rows(), 0);
       EXPECT_EQ(NumeroError([&] { g.TextMatrix(0, 0); }), 381);
       EXPECT_EQ(NumeroError([&] { g.Row(0); }), 381);
       g.Rows(2);
       EXPECT_EQ(g.TextMatrix(1, 1), "");
     }},
};

// Takes a function that makes grids rather than a grid, so what one case changes can't reach the
// next. The trace adds the case's name to its failures.
void Recorrer(const std::function<std::unique_ptr<Grilla>()>& nueva) {
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    auto g = nueva();
    c.probar(*g);
  }
}

// The control inside its form, owned together.
struct GrillaEnForma : Grilla {
  // Declared before g, because members are initialised in order and g refers to a control inside
  // this form.
  FrmGrilla f;
  MSFlexGrid& g = f.MSFlexGrid1;
  // This and the overrides below only forward to the control, so a case that fails here but passes
  // in memory points at the control.
  long Rows() const override { return g.Rows(); }
  void Rows(long n) override { g.Rows(n); }
  long Cols() const override { return g.Cols(); }
  void Cols(long n) override { g.Cols(n); }
  long Row() const override { return g.Row(); }
  void Row(long r) override { g.Row(r); }
  long Col() const override { return g.Col(); }
  void Col(long c) override { g.Col(c); }
  std::string TextMatrix(long r, long c) const override { return g.TextMatrix(r, c); }
  void TextMatrix(long r, long c, const std::string& t) override { g.TextMatrix(r, c, t); }
  long ColWidth(long c) const override { return g.ColWidth(c); }
  void ColWidth(long c, long t) override { g.ColWidth(c, t); }
};

// The cast is not checked at run time: it relies on the control's widget being a QTableView, and
// must change if that class does.
QTableView* Vista(MSFlexGrid& g) { return static_cast<QTableView*>(g.Widget()); }

}  // namespace

TEST(Grilla, CasesInMemory) {
  Recorrer([] { return std::make_unique<kes::GrillaMemoria>(); });
}

TEST(Grilla, CasesOnTheFormControl) {
  // Each grid brings its own form, destroyed with it at the end of the case.
  Recorrer([] { return std::make_unique<GrillaEnForma>(); });
}

TEST(Grilla, TheControlShowsWhatCodeSets) {
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  EXPECT_STREQ(g.TypeName(), "MSFlexGrid");
  g.Rows(4);
  g.Cols(3);
  g.TextMatrix(0, 1, "Descripcion");
  g.TextMatrix(3, 2, "12,50");
  g.ColWidth(1, 1800);
  auto* v = Vista(g);
  auto* m = v->model();
  // Row 0, with the titles, is an ordinary row of the model and counts here; it is not a header of
  // the view.
  EXPECT_EQ(m->rowCount(), 4);
  EXPECT_EQ(m->columnCount(), 3);
  EXPECT_EQ(m->index(0, 1).data().toString().toStdString(), "Descripcion");
  EXPECT_EQ(m->index(3, 2).data().toString().toStdString(), "12,50");
  // The view measures in pixels, the grid in twips: 1800 / 15 = 120 pixels.
  EXPECT_EQ(v->columnWidth(1), 1800 / 15);
  // Setting Row and Col in code has to move the view's own current index too, or the keyboard
  // would go on from another cell.
  g.Row(2);
  g.Col(2);
  EXPECT_EQ(v->currentIndex().row(), 2);
  EXPECT_EQ(v->currentIndex().column(), 2);
}

TEST(Grilla, TheUserMovesTheCurrentCellAndResizesColumns) {
  kes::GuionMensajes guion;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  g.Rows(5);
  g.Cols(4);
  f.Show();
  g.SetFocus();
  // From the initial cell (1, 1), Down gives row 2 and Right column 2.
  PulsarTecla(g, vbKeyDown);
  PulsarTecla(g, vbKeyRight);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);
  // Resizing the header's section stands for the user's drag. The new width must come back in
  // twips: 150 x 15 = 2250.
  Vista(g)->horizontalHeader()->resizeSection(3, 150);
  EXPECT_EQ(g.ColWidth(3), 2250);
}

// Rows and columns added and removed on a shown grid reach the view as inserts and removals:
// the cell the user moved to stays current and selected, widths and texts stay.
TEST(Grilla, RowsAndColumnsComeAndGoWithoutResettingTheView) {
  kes::GuionMensajes guion;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  g.Rows(5);
  g.Cols(4);
  g.ColWidth(1, 1800);
  g.TextMatrix(3, 1, "Soldadura");
  f.Show();
  auto* v = Vista(g);
  // The signals are connected after the grid is filled and shown, so the counts hold only the
  // changes made from here on. A model reset would make the view drop its current cell and
  // selection.
  int reinicios = 0, insertadas = 0, quitadas = 0;
  QObject::connect(v->model(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
  QObject::connect(v->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertadas; });
  QObject::connect(v->model(), &QAbstractItemModel::rowsRemoved, [&] { ++quitadas; });
  g.SetFocus();
  // Two steps down from row 1 reach row 3, the row with "Soldadura"; the column stays 1.
  for (int k = 0; k < 2; ++k) PulsarTecla(g, vbKeyDown);
  ASSERT_EQ(g.Row(), 3);
  ASSERT_EQ(g.Col(), 1);
  // Checks the cell in three places that must agree: the grid's Row and Col, the view's current
  // index, and a selection of exactly that one cell.
  auto enCelda = [&](int fila, int col) {
    SCOPED_TRACE("cell " + std::to_string(fila) + ", " + std::to_string(col));
    EXPECT_EQ(g.Row(), fila);
    EXPECT_EQ(g.Col(), col);
    EXPECT_EQ(v->currentIndex(), v->model()->index(fila, col));
    const auto sel = v->selectionModel()->selectedIndexes();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel.front(), v->model()->index(fila, col));
  };
  struct Paso {
    const char* nombre;
    long rows, cols;
    int fila, col;  // the current cell after it
  };
  // Each step gives the whole size, and the side that doesn't change is set again to its own
  // value, which must not count as a change. Going from 8 rows to 4 is one removal, not four. The
  // last step removes row 3, the current one, so the current cell falls back to row 2.
  const Paso pasos[] = {
      {"rows added one by one", 6, 4, 3, 1},  {"", 7, 4, 3, 1},
      {"", 8, 4, 3, 1},                       {"rows removed below the current one", 4, 4, 3, 1},
      {"columns added", 4, 6, 3, 1},          {"columns removed", 4, 3, 3, 1},
      {"the current row removed", 3, 3, 2, 1},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(std::string(p.nombre) + " " + std::to_string(p.rows) + " x " + std::to_string(p.cols));
    g.Rows(p.rows);
    g.Cols(p.cols);
    EXPECT_EQ(v->model()->rowCount(), p.rows);
    EXPECT_EQ(v->model()->columnCount(), p.cols);
    enCelda(p.fila, p.col);
    EXPECT_EQ(v->columnWidth(1), 1800 / 15);
    EXPECT_EQ(g.ColWidth(1), 1800);
  }
  EXPECT_EQ(reinicios, 0);
  // Three steps add one row each. The two removals are 8 to 4 rows and 4 to 3. The column changes
  // have signals of their own and are not counted.
  EXPECT_EQ(insertadas, 3);
  EXPECT_EQ(quitadas, 2);
  // Only the current cell moved up: "Soldadura" went with row 3 and did not slide into row 2.
  EXPECT_EQ(g.TextMatrix(2, 1), "");
  g.Rows(5);
  EXPECT_EQ(g.TextMatrix(4, 1), "");  // a row that comes back is a new one
  EXPECT_EQ(v->model()->index(4, 1).data().toString().toStdString(), "");
  g.TextMatrix(4, 2, "900,00");
  EXPECT_EQ(v->model()->index(4, 2).data().toString().toStdString(), "900,00");
  // The user goes on from where the grid kept the current cell.
  PulsarTecla(g, vbKeyDown);
  enCelda(3, 1);
  EXPECT_EQ(reinicios, 0);
}

TEST(Grilla, FormPictureShowsTheTexts) {
  kes::GuionMensajes guion;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  g.Rows(4);
  g.Cols(3);
  const char* filas[][3] = {{"Codigo", "Descripcion", "Importe"},
                            {"0001", "Soldadura", "1.500,00"},
                            {"0002", "Pintura", "900,00"},
                            {"0003", "Armado", "1.200,00"}};
  for (long r = 0; r < 4; ++r)
    for (long c = 0; c < 3; ++c) g.TextMatrix(r, c, filas[r][c]);
  g.ColWidth(1, 2400);
  // Puts the current cell in column 0, so its highlight stays out of column 1, where the dark
  // pixels are counted.
  g.Row(3);
  g.Col(0);
  f.Show();
  auto ruta = kes::test::RutaImagen("FrmGrilla.png");
  // Removes the picture of an earlier run, so that the load below can't succeed with an old file.
  std::filesystem::remove(ruta);
  ASSERT_TRUE(GuardarImagen(f, ruta.string()));
  QImage img(QString::fromStdString(ruta.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  // The texts leave dark pixels inside the description cells, a blank row does not.
  auto oscuros = [&](int fila) {
    int n = 0;
    QRect celda = Vista(g)->visualRect(Vista(g)->model()->index(fila, 1));
    // The picture is of the whole form, so the cell's corner is mapped into the form's window.
    // Leaving out a pixel on each side keeps the cell's edges out of the count.
    QPoint origen = g.Widget()->mapTo(f.Ventana(), celda.topLeft() + QPoint(1, 1));
    for (int y = origen.y(); y < origen.y() + celda.height() - 2; ++y)
      for (int x = origen.x(); x < origen.x() + celda.width() - 2; ++x)
        if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
  };
  EXPECT_GT(oscuros(0), 10);
  EXPECT_GT(oscuros(1), 10);
  g.TextMatrix(2, 1, "");
  ASSERT_TRUE(GuardarImagen(f, ruta.string()));
  // oscuros reads img by reference, so loading the new picture into the same variable is what
  // makes the next count look at it.
  img.load(QString::fromStdString(ruta.string()));
  EXPECT_EQ(oscuros(2), 0);
}

// The payment editor's members: the cells by index, Clear, the colours of the current cell,
// rows added and removed in the middle, and the current cell's rectangle.
TEST(Grilla, CellsByIndexColoursAndRowsInTheMiddle) {
  kes::GuionMensajes guion;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  g.Rows(4);
  g.Cols(3);
  // The index runs along the rows: row x Cols + column. With 3 columns, 2 is cell (0, 2) and 7 = 2
  // x 3 + 1 is cell (2, 1). The 4 x 3 grid ends at 11, so 12 is refused.
  g.TextArray(2, "Titulo");
  g.TextArray(7, "x");
  EXPECT_EQ(g.TextMatrix(0, 2), "Titulo");
  EXPECT_EQ(g.TextMatrix(2, 1), "x");
  EXPECT_EQ(g.TextArray(7), "x");
  EXPECT_EQ(NumeroError([&] { g.TextArray(12, "fuera"); }), kes::err::InvalidPropertyIndex);
  EXPECT_EQ(NumeroError([&] { (void)g.TextArray(-1); }), kes::err::InvalidPropertyIndex);

  g.Row(2);
  g.Col(1);
  // The grid's own colours, read before any is set, to compare with a cell that has none and with
  // the cleared grid.
  const long fondo = g.CellBackColor(), letra = g.CellForeColor();
  g.CellBackColor(vbRed);
  g.CellForeColor(vbWhite);
  EXPECT_EQ(g.CellBackColor(), vbRed);
  EXPECT_EQ(g.CellForeColor(), vbWhite);
  auto* m = Vista(g)->model();
  EXPECT_EQ(m->index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  // The cell colours always refer to the current cell, so moving one column to the right must show
  // the grid's colours again.
  g.Col(2);
  EXPECT_EQ(g.CellBackColor(), fondo) << "another cell keeps the grid's colours";
  EXPECT_EQ(g.CellForeColor(), letra);

  // Rows 1 to 3: "a", "x" (red), "c"; a row added above moves them and their colours down.
  g.TextMatrix(1, 0, "a");
  g.TextMatrix(3, 0, "c");
  std::vector<int> insertadas;
  int quitadas = 0;
  // Keeps the first row of each insertion, to check where rows went in and not only how many.
  QObject::connect(m, &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int desde, int) { insertadas.push_back(desde); });
  QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&] { ++quitadas; });
  // The tab separates the columns: "n0" and "n1" fill columns 0 and 1, and column 2 stays blank.
  // The old rows 1 to 3 become 2 to 4, and the current row goes from 2 to 3 with its content.
  g.AddItem("n0\tn1", 1);
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.Row(), 3) << "the current cell stays on its row";
  for (auto [fila, texto] : {std::pair{1, "n0"}, {2, "a"}, {3, ""}, {4, "c"}}) EXPECT_EQ(g.TextMatrix(fila, 0), texto);
  EXPECT_EQ(g.TextMatrix(1, 1), "n1");
  EXPECT_EQ(g.TextMatrix(1, 2), "");
  EXPECT_EQ(g.TextMatrix(3, 1), "x");
  // Back to column 1: the current cell is now (3, 1), where the red "x" has moved.
  g.Col(1);
  EXPECT_EQ(g.CellBackColor(), vbRed);
  // Without an index the row goes at the end: the grid had 5 rows, so it becomes row 5.
  g.AddItem("fin");
  EXPECT_EQ(g.TextMatrix(5, 0), "fin");
  // Takes out the "n0" row above the current one, so the current row goes from 3 back to 2 and is
  // still on "x". Six rows become five.
  g.RemoveItem(1);
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.TextMatrix(2, 1), "x");
  EXPECT_EQ(g.CellBackColor(), vbRed);
  EXPECT_EQ(m->rowCount(), 5);
  EXPECT_EQ(insertadas, (std::vector<int>{1, 5}));
  EXPECT_EQ(quitadas, 1);
  // With 5 rows the last is 4, so 5 can't be removed, and 7 lies beyond the end for an insertion.
  // Neither call may change the row count.
  EXPECT_EQ(NumeroError([&] { g.RemoveItem(5); }), kes::err::InvalidPropertyIndex);
  EXPECT_EQ(NumeroError([&] { g.AddItem("", 7); }), kes::err::InvalidPropertyIndex);
  EXPECT_EQ(g.Rows(), 5);

  // Clear empties texts, titles and cell colours but keeps the size.
  g.Clear();
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.TextMatrix(0, 2), "");
  EXPECT_EQ(g.TextMatrix(2, 1), "");
  EXPECT_EQ(g.CellBackColor(), fondo);

  EXPECT_EQ(g.FixedRows(), 1);
  // More fixed rows than the 5 there are is a bad value, not a bad index, hence the other error.
  EXPECT_EQ(NumeroError([&] { g.FixedRows(6); }), kes::err::InvalidPropertyValue);

  // The current cell's rectangle: the widths and row heights before it, in twips.
  f.Show();
  g.ColWidth(0, 1500);
  g.ColWidth(1, 900);
  g.Row(2);
  g.Col(1);
  EXPECT_EQ(g.CellWidth(), 900);
  EXPECT_EQ(g.CellHeight(), Vista(g)->rowHeight(2) * 15);
  // Kept before the current cell moves. Only differences are compared, so the test doesn't depend
  // on where the grid's first cell begins.
  const long izquierda = g.CellLeft(), arriba = g.CellTop();
  g.Col(0);
  EXPECT_EQ(izquierda - g.CellLeft(), 1500);
  g.Row(1);
  // CellHeight now speaks of row 1, the row that separates the two tops.
  EXPECT_EQ(arriba - g.CellTop(), g.CellHeight());
  EXPECT_EQ(g.TopRow(), 1);
}

// A move of the current cell, by code or by the user's click, raises LeaveCell on the cell
// left, then EnterCell on the new one; staying on the cell raises neither.
TEST(Grilla, LeaveCellThenEnterCellOnEveryMove) {
  kes::GuionMensajes guion;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  // Far more rows than fit in the grid's height, so that TopRow has somewhere to scroll.
  g.Rows(80);
  g.Cols(4);
  std::vector<std::string> eventos;
  // Reads the current cell while the event runs: LeaveCell must still see the old cell and
  // EnterCell already the new one.
  auto celda = [&] { return std::to_string(g.Row()) + "," + std::to_string(g.Col()); };
  g.LeaveCell = [&] { eventos.push_back("leave " + celda()); };
  g.EnterCell = [&] { eventos.push_back("enter " + celda()); };
  int dobles = 0;
  g.DblClick = [&] { ++dobles; };
  g.Row(3);
  g.Col(1);
  // Column 1 is already current, so this adds nothing: the two moves around it give the four
  // events expected.
  g.Col(1);
  g.Col(2);
  EXPECT_EQ(eventos, (std::vector<std::string>{"leave 1,1", "enter 3,1", "leave 3,1",
                                               "enter 3,2"}));
  eventos.clear();
  EXPECT_EQ(NumeroError([&] { g.Row(80); }), kes::err::InvalidPropertyIndex);
  EXPECT_TRUE(eventos.empty()) << "a refused move raises nothing";

  f.Show();
  // Row and column change together in one click, so there is one pair of events, with no stop at
  // (2, 2) or (3, 3).
  ClicCelda(g, 2, 3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(eventos, (std::vector<std::string>{"leave 3,2", "enter 2,3"}));
  DobleClicCelda(g, 1, 0);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 0);
  EXPECT_EQ(dobles, 1);

  g.TopRow(30);
  EXPECT_EQ(g.TopRow(), 30);
  ClicCelda(g, 35, 1);
  EXPECT_EQ(g.Row(), 35);
  // Row 2 is above the visible rows, which now begin at 30. The next key moves from this hidden
  // cell, to row 3, and that does scroll.
  g.Row(2);
  EXPECT_EQ(g.TopRow(), 30) << "a current cell set by code does not scroll the grid";
  PulsarTecla(g, vbKeyDown);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_LT(g.TopRow(), 4) << "the user's move brings the cell into view";
}
