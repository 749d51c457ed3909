// The lookup dialog's load: columns, widths, headers, rows, stock colours, remembered widths.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QTreeView>
#include <filesystem>

#include "common/archivos_texto.h"
#include "common/ui/simular.h"
#include "lookup/anchos_columnas.h"
#include "tests/lookup/base_consulta.h"
#include "tests/support/imagen.h"
#include "tests/support/texto_dibujado.h"

using namespace kes;
using namespace kes::ui;

namespace {

constexpr const char* kArticulos =
    "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 "
    "ORDER BY DESCRIPCION";
constexpr const char* kClientes =
    "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 "
    "ORDER BY RAZON_SOCIAL";
// Ordering by the padded code puts task n on row n, which the test of padded codes relies on.
constexpr const char* kTareas =
    "SELECT TOP 1000 DESCRIPCION,IDTAREA FROM V_TA_LABORES  with(nolock)  ORDER BY IDTAREA";
// Stock levels of the boxes 10401..10405: 1, 2, 3, 4, 4.
constexpr const char* kStock =
    "SELECT IdArticulo, Descripcion, Precio1, Precio3, Stock, PuntoPedido FROM V_MA_ARTICULOS "
    "WHERE Descripcion LIKE 'Caja%' ORDER BY IdArticulo";

struct Carga : test::BaseConsulta {
  // The unit of the expected widths: the dialog itself measures n X's, so the expectations follow
  // its own text metrics instead of fixed twips.
  int X(Lib_FrmCons3& f, int n) { return f.TextWidth(std::string(static_cast<size_t>(n), 'X')); }
  // The colours are in red-green-blue order from the low byte up: 32768 is green, 16711680 blue,
  // 255 red and 0 black. The lower-case "si" also shows that the switch ignores case.
  void Niveles(Lib_FrmCons3& f) {
    f.MuestraStock = "si";
    f.StkNivel1 = 32768L;
    f.StkNivel2 = 16711680L;
    f.StkNivel3 = 255L;
    f.StkNivel4 = 0L;
  }
};

}  // namespace

TEST_F(Carga, ColumnsFollowTheDefinedSizesAndRowsAreAllLoaded) {
  Lib_FrmCons3& f = Abrir(kArticulos);
  EXPECT_EQ(f.Caption(), "Consulta...");
  EXPECT_EQ(Encabezados(f), (std::vector<std::string>{"DESCRIPCION", "IDARTICULO"}));
  // A 100-character description is capped at 60 X's; the 25-character code takes 25.
  EXPECT_EQ(f.ListView1.ColumnHeaders(1).Width(), X(f, 60));
  EXPECT_EQ(f.ListView1.ColumnHeaders(2).Width(), X(f, 25));
  // The query stops at 1000 rows, so this equality holds only while the demo data has no more
  // unsuspended articles than that.
  EXPECT_EQ(f.ListView1.ListItems.Count(), Contar("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE Suspendido = 0"));
  EXPECT_EQ(f.ListView1.ListItems(1).Text(), "Aguarrás mineral 1 l");
  // Sub-items are the field filled as a code: a code longer than the default width stays as it is.
  EXPECT_EQ(f.ListView1.ListItems(1).SubItems(1), "                    10176");
  // One search box per column, each keeping its field's name, 50 twips narrower than its column.
  ASSERT_EQ(f.CmbSearch.Count(), 2);
  EXPECT_EQ(f.CmbSearch(1).Tag(), "IDARTICULO");
  EXPECT_EQ(f.CmbSearch(1).Left(), f.ListView1.ColumnHeaders(2).Left());
  EXPECT_NEAR(f.CmbSearch(1).Width(), X(f, 25) - 50, 15);  // widths are whole pixels
  // Both result lists must exist after the load, though still empty, as nothing has been accepted
  // yet.
  EXPECT_TRUE(f.Valores && f.Valores->empty());
  EXPECT_TRUE(f.Cantidades && f.Cantidades->empty());
  // The window fits the columns.
  EXPECT_EQ(f.ListView1.Width(), X(f, 60) + X(f, 25) + 360);
  EXPECT_NEAR(f.Width(), f.ListView1.Width() + 280, 15);
}

TEST_F(Carga, TenMoreCharactersOnlyOutsideArticleQueries) {
  Lib_FrmCons3& f = Abrir(kClientes, [](Lib_FrmCons3& d) { d.ValoresDefault = "@10"; });
  // The ten extra characters take this column to 70 X's, past the 60 at which an article
  // description stops.
  EXPECT_EQ(f.ListView1.ColumnHeaders(1).Width(), X(f, 70));
  EXPECT_EQ(f.ListView1.ColumnHeaders(2).Width(), X(f, 16));
  // Abrir unloads and destroys the previous dialog before making the new one, so f dangles from
  // here on. The same holds wherever a test opens a second dialog.
  Lib_FrmCons3& g = Abrir("SELECT IdArticulo, Descripcion FROM V_MA_ARTICULOS",
                          [](Lib_FrmCons3& d) { d.ValoresDefault = "@10"; });
  EXPECT_EQ(g.ListView1.ColumnHeaders(1).Width(), X(g, 25));
  EXPECT_EQ(g.ListView1.ColumnHeaders(2).Width(), X(g, 60));
}

TEST_F(Carga, PriceColumnsOfArticleQueriesTakeThePriceClassNames) {
  // Without its key the class has no name, so the Precio3 header below becomes a single space,
  // while Precio1 still reads "Lista". The fixture builds a new database for each test, so nothing
  // has to be put back.
  gDbDll().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE Clave = 'NOM_PCLASE3'");
  Lib_FrmCons3& f = Abrir(kStock);
  EXPECT_EQ(Encabezados(f),
            (std::vector<std::string>{"IdArticulo", "Descripcion", "Lista", " ", "Stock", "PuntoPedido"}));
  // Money columns are 12 X's wide.
  EXPECT_EQ(f.ListView1.ColumnHeaders(3).Width(), X(f, 12));
  // The joined view is not the article table: its price columns keep their names.
  Lib_FrmCons3& g = Abrir("SELECT IDARTICULO, PRECIO2 FROM VT_MA_ARTICULOS");
  EXPECT_EQ(Encabezados(g), (std::vector<std::string>{"IDARTICULO", "PRECIO2"}));
}

TEST_F(Carga, StockColoursByReorderPoint) {
  Lib_FrmCons3& f = Abrir(kStock, [&](Lib_FrmCons3& d) { Niveles(d); });
  ASSERT_EQ(f.ListView1.ListItems.Count(), 5);
  // One colour per box in code order, matching the query's ORDER BY; the last two rows share the
  // fourth level.
  const long esperado[] = {32768, 16711680, 255, 0, 0};
  for (int i = 1; i <= 5; ++i) {
    ListItem& it = f.ListView1.ListItems(i);
    SCOPED_TRACE(it.SubItems(1));
    EXPECT_TRUE(it.Bold());
    EXPECT_EQ(it.ForeColor(), esperado[i - 1]);
    // Sub-items count from the second column, so 4 is Stock, the fifth field of the query. The
    // colour must reach both the row's item and this cell.
    EXPECT_TRUE(it.ListSubItems(4).Bold());
    EXPECT_EQ(it.ListSubItems(4).ForeColor(), esperado[i - 1]);
  }
  // A blank colour (missing key), another MuestraStock, or a query without the stock fields: no colour.
  Lib_FrmCons3& g = Abrir(kStock, [&](Lib_FrmCons3& d) {
    // Niveles goes first because it sets all four levels; the blank must overwrite the first one.
    // Only rows of that level lose their colour, so row 2 stays bold.
    Niveles(d);
    d.StkNivel1 = " ";
  });
  EXPECT_FALSE(g.ListView1.ListItems(1).Bold());
  EXPECT_TRUE(g.ListView1.ListItems(2).Bold());
  Lib_FrmCons3& h = Abrir(kStock, [&](Lib_FrmCons3& d) {
    Niveles(d);
    d.MuestraStock = "NO";
  });
  EXPECT_FALSE(h.ListView1.ListItems(2).Bold());
  Lib_FrmCons3& k = Abrir("SELECT IdArticulo, Descripcion FROM V_MA_ARTICULOS WHERE Descripcion LIKE 'Caja%'",
                          [&](Lib_FrmCons3& d) { Niveles(d); });
  EXPECT_FALSE(k.ListView1.ListItems(1).Bold());
}

// Amounts rounded to whole numbers would fail here: 10.25 and 9.75 would both become 10, equal the
// reorder point and take the fourth colour instead of the second and third.
TEST_F(Carga, StockColoursCompareFractionalAmounts) {
  struct Caso {
    const char* articulo;
    const char* stock;
    const char* punto;
    long color;
  } casos[] = {
      {"10401", "0.5", "0", 32768},      // no reorder point, some stock
      {"10402", "10.25", "10", 16711680},  // above the point
      {"10403", "9.75", "10", 255},      // below the point
      {"10404", "15.5", "15.5", 0},      // at the point
      {"10405", "-0.5", "0", 0},         // no point and no stock
  };
  // Codes are stored right-aligned in 25 characters, so 20 spaces go before the five digits;
  // without them the WHERE would match no row and the old stock would remain.
  for (const Caso& c : casos)
    gDbDll().gCnn.Execute(std::string("UPDATE V_MA_ARTICULOS SET Stock = ") + c.stock + ", PuntoPedido = " + c.punto +
                          " WHERE IdArticulo = '" + std::string(20, ' ') + c.articulo + "'");
  Lib_FrmCons3& f = Abrir(kStock, [&](Lib_FrmCons3& d) { Niveles(d); });
  ASSERT_EQ(f.ListView1.ListItems.Count(), 5);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(casos[i - 1].articulo);
    // The cases are listed in code order, the order of the query, so case i - 1 belongs to row i.
    EXPECT_EQ(f.ListView1.ListItems(i).ForeColor(), casos[i - 1].color);
    EXPECT_EQ(f.ListView1.ListItems(i).ListSubItems(4).ForeColor(), casos[i - 1].color);
  }
}

TEST_F(Carga, EmptyQueryLoadsNothing) {
  // With the connection closed, a load that tried to run a query could not pass unnoticed.
  gDbDll().gCnn.Close();  // the database is not touched
  Lib_FrmCons3& f = Abrir("  ");
  EXPECT_EQ(f.ListView1.ColumnHeaders.Count(), 0);
  EXPECT_EQ(f.ListView1.ListItems.Count(), 0);
  EXPECT_EQ(f.SQL, "  ");
  EXPECT_TRUE(f.Valores && f.Valores->empty());
}

TEST_F(Carga, InitialFilterSelectsTheFirstRowBeginningWithIt) {
  // The filter is lower case and ends in an apostrophe, so the match must ignore case and cope
  // with the quote.
  Lib_FrmCons3& f = Abrir(kClientes, [](Lib_FrmCons3& d) { d.FiltroInicial = "ferretería o'"; });
  EXPECT_EQ(f.CmbSearch(0).Text(), "ferretería o'");
  EXPECT_EQ(Seleccionado(f), "Ferretería O'Brien S.R.L.");
  // Busqueda gives a 1-based row: 0 when nothing begins with the text, and the first row for an
  // empty text.
  EXPECT_EQ(f.Busqueda(0, "zzz"), 0);
  EXPECT_EQ(f.Busqueda(0, ""), 1);
  // The code is found with blanks around it. Busqueda counts columns from 0 while IndiceColumna
  // counts from 1, so CODIGO is 1 here and 2 in the next check.
  EXPECT_EQ(f.Busqueda(1, "  73 "), f.Busqueda(0, "Ferretería O'Brien"));
  EXPECT_EQ(f.IndiceColumna(" codigo "), 2);
  EXPECT_EQ(f.IndiceColumna("NOEXISTE"), 0);
}

TEST_F(Carga, MultiSelectionTicksTheDefaultValuesByContainment) {
  Lib_FrmCons3& f = Abrir("SELECT IdVendedor, Nombre FROM V_TA_VENDEDORES ORDER BY IdVendedor", [](Lib_FrmCons3& d) {
    d.CheckBoxes = true;
    d.CampoDevuelto = "IDVENDEDOR";
    // The bars delimit the values: the rows with codes 1 and 3 are ticked, 2 and 4 are not.
    // CampoDevuelto differs in case from the field in the query and must still match.
    d.ValoresDefault = "|1|3|";
  });
  ASSERT_EQ(f.ListView1.ListItems.Count(), 4);
  EXPECT_TRUE(f.ListView1.Checkboxes());
  std::vector<bool> marcas;
  for (int i = 1; i <= 4; ++i) marcas.push_back(f.ListView1.ListItems(i).Checked());
  EXPECT_EQ(marcas, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Carga, RememberedWidthsApplyToTheirTable) {
  // The file must be in place before the dialog opens, since the widths are applied during the
  // load. The table name is in lower case to show that case does not matter.
  EscribirLineas(carpeta.Archivo(kArchivoAnchos), {"\"vt_clientes\",\"1500|3000|\"",
                                                   "\"V_TA_VENDEDORES\",\"900|1995|1000|1000|\""});
  // Fewer widths than columns: the third keeps its computed width.
  Lib_FrmCons3& f = Abrir(kClientes);
  EXPECT_EQ(f.ListView1.ColumnHeaders(1).Width(), 1500);
  EXPECT_EQ(f.ListView1.ColumnHeaders(2).Width(), 3000);
  EXPECT_EQ(f.ListView1.ColumnHeaders(3).Width(), X(f, 50));
  EXPECT_EQ(f.CmbSearch(1).Left(), 1500);
  // The box stays 50 twips narrower than its column for remembered widths too: 3000 - 50 = 2950.
  EXPECT_NEAR(f.CmbSearch(1).Width(), 2950, 15);
  // More widths than columns: the extra ones are ignored.
  Lib_FrmCons3& g = Abrir("SELECT IdVendedor, Nombre FROM V_TA_VENDEDORES");
  EXPECT_EQ(g.ListView1.ColumnHeaders(1).Width(), 900);
  EXPECT_EQ(g.ListView1.ColumnHeaders(2).Width(), 1995);
  EXPECT_EQ(g.ListView1.Width(), 900 + 1995 + 360);
}

TEST_F(Carga, WidthsAreSavedAtUnloadOnlyWhenAsked) {
  Lib_FrmCons3& f = Abrir(kClientes);
  f.ListView1.ColumnHeaders(1).Width(1995);
  // Nothing asked for saving, so the changed width is dropped and no file appears.
  f.Unload();
  EXPECT_FALSE(std::filesystem::exists(carpeta.Archivo(kArchivoAnchos)));
  Lib_FrmCons3& g = Abrir(kClientes, [](Lib_FrmCons3& d) { d.GrabarCfg = true; d.UsarUDBC = false; });
  g.ListView1.ColumnHeaders(1).Width(1995);
  // These widths are taken while the dialog is still loaded, to be compared with what the unload
  // writes.
  int w2 = g.ListView1.ColumnHeaders(2).Width(), w3 = g.ListView1.ColumnHeaders(3).Width();
  g.Unload();
  EXPECT_EQ(test::LeerBytes(carpeta.Archivo(kArchivoAnchos)),
            "\"VT_CLIENTES\",\"1995|" + std::to_string(w2) + "|" + std::to_string(w3) + "|\"\r\n");
}

TEST_F(Carga, PictureOfArticlesWithStockColours) {
  Lib_FrmCons3& f = Abrir(
      "SELECT Descripcion, IdArticulo, Precio1, Precio2, Stock, PuntoPedido FROM V_MA_ARTICULOS "
      "WHERE Suspendido = 0 ORDER BY Descripcion",
      [&](Lib_FrmCons3& d) { Niveles(d); d.StkNivel4 = 8421504L; d.FiltroInicial = "caja de p"; });
  f.Height(5115);
  f.Show();
  std::string png = kes::test::RutaImagen("consulta_articulos.png").string();
  // Fatal on failure, because the checks below read this file back. They ask only for a readable
  // picture of more than one colour and over 400 pixels wide; its content is not compared with a
  // reference.
  ASSERT_TRUE(GuardarImagen(f, png));
  QImage img(QString::fromStdString(png));
  EXPECT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  EXPECT_GT(img.width(), 400);
  f.Hide();
}

TEST_F(Carga, PaddedCodesShowTheirDigitsUnderAWholeHeader) {
  Lib_FrmCons3& f = Abrir(kTareas);
  f.Show();
  // The 4-character code's column is as wide as its header, which is drawn whole.
  ColumnHeader& codigo = f.ListView1.ColumnHeaders(2);
  EXPECT_EQ(codigo.Text(), "IdTarea");
  // Four X's are narrower than the title "IdTarea", so the header decides the width.
  EXPECT_GT(codigo.Width(), X(f, 4));
  EXPECT_EQ(codigo.Width(), codigo.AnchoEncabezado());
  // The cast is unchecked: it relies on the list's widget being a QTreeView. Qt counts sections,
  // rows and columns from 0, so section 1 is ColumnHeaders(2).
  const auto* vista = static_cast<QTreeView*>(f.ListView1.Widget());
  QRect titulo(vista->header()->sectionViewportPosition(1), 0, vista->header()->sectionSize(1),
               vista->header()->height());
  EXPECT_EQ(test::TextoEn(test::TextosDibujados(*vista->header()), titulo), "IdTarea");
  // Every code, padded as stored, reads with its digits.
  ASSERT_EQ(f.ListView1.ListItems(12).SubItems(1), "  12");
  const std::vector<test::TextoDibujado> textos = test::TextosDibujados(*vista->viewport());
  for (int fila = 1; fila <= 12; ++fila) {
    // The text is read from what was painted inside the cell, not from the model, so digits pushed
    // out of view by the padding would be noticed.
    const QRect celda = vista->visualRect(vista->model()->index(fila - 1, 1));
    EXPECT_EQ(test::TextoEn(textos, celda).trimmed(), QString::number(fila)) << fila;
  }
  ASSERT_TRUE(GuardarImagen(f, test::RutaImagen("consulta_tareas.png").string()));
  // A remembered width still applies, narrower than the header too.
  EscribirLineas(carpeta.Archivo(kArchivoAnchos), {"\"V_TA_LABORES\",\"3000|600|\""});
  Lib_FrmCons3& g = Abrir(kTareas);
  EXPECT_EQ(g.ListView1.ColumnHeaders(1).Width(), 3000);
  EXPECT_EQ(g.ListView1.ColumnHeaders(2).Width(), 600);
}

TEST_F(Carga, QueryThatCannotBeOpenedIsReportedOnceAndLeavesTheListEmpty) {
  // The answer must be queued before the load, which shows the error box. The fixture's TearDown
  // also fails if a queued answer is left unused.
  guion.Responder(vb::Ignore);
  Lib_FrmCons3& f = Abrir("SELECT NOEXISTE FROM VT_CLIENTES");
  EXPECT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(f.ListView1.ColumnHeaders.Count(), 0);
  EXPECT_EQ(f.ListView1.ListItems.Count(), 0);
  // The text is kept after the failure, with one blank added at its end; a blank query, by
  // contrast, keeps its text untouched.
  EXPECT_EQ(f.SQL, "SELECT NOEXISTE FROM VT_CLIENTES ");
}

TEST_F(Carga, ResizingLaysOutTheListAndTheButtons) {
  Lib_FrmCons3& f = Abrir("SELECT IdVendedor, Nombre FROM V_TA_VENDEDORES");
  f.Show();
  f.Move(0, 0, 9000, 6000);
  EXPECT_NEAR(f.picFields.Height(), 6000 - 375 - 480, 15);
  EXPECT_NEAR(f.ListView1.Height(), f.picFields.Height() - 375 - 600, 15);
  EXPECT_NEAR(f.ListView1.Width(), 9000 - 120 - 20, 15);
  EXPECT_NEAR(f.Frame1.Top(), 6000 - 375 - 520, 15);
  // With the three buttons in use, Cancelar is centred, near 3652, and Nueva sits at the right
  // edge, at 9000 - 1845 = 7155.
  EXPECT_NEAR(f.CmdCancelar.Left(), (9000 - 1695) / 2, 15);
  EXPECT_NEAR(f.CmdNueva.Left(), 9000 - (1695 + 150), 15);
  // Without Nueva Busqueda (the option pickers hide it) a narrow window halves Aceptar.
  f.CmdNueva.Visible(false);
  f.Width(3000);
  EXPECT_NEAR(f.CmdAceptar.Width(), 1695 / 2, 15);
  EXPECT_EQ(f.CmdCancelar.Width(), f.CmdAceptar.Width());
  // Cancelar now takes the right edge: with a width near 847 it starts at about 3000 - 997 = 2003.
  EXPECT_NEAR(f.CmdCancelar.Left(), 3000 - (f.CmdCancelar.Width() + 150), 15);
  f.Width(6000);
  // In a wide enough window Cancelar takes the place that the hidden button would have.
  EXPECT_EQ(f.CmdCancelar.Left(), f.CmdNueva.Left());
  f.Hide();
}

TEST_F(Carga, ListWiderThanTheScreenFitsTheScreenAndCapsTheScrollRange) {
  Lib_FrmCons3& f = Abrir("SELECT Descripcion, Descripcion AS D2, Descripcion AS D3, Descripcion AS D4, "
                          "Descripcion AS D5 FROM V_MA_ARTICULOS");
  // Checks the premise first: the five description columns must really exceed 32700 twips with the
  // current font, or the cap below would not be exercised.
  ASSERT_GT(f.picFields.Width(), 32700);
  EXPECT_EQ(f.HScroll1.Max(), 32700);
  EXPECT_NEAR(f.Width(), Screen.Width() - 480, 15);
  Lib_FrmCons3& g = Abrir("SELECT IdVendedor, Nombre FROM V_TA_VENDEDORES");
  // Below the cap the range is 60% of the field area's width plus 480, with the fraction cut off.
  EXPECT_EQ(g.HScroll1.Max(), static_cast<int>((g.picFields.Width() + 480) * 0.6));
}

TEST_F(Carga, TheLoadEndsWithTheCommonFormSetUpThatCentresTheDialog) {
  // Within the pixel that twips round to.
  Lib_FrmCons3& f = Abrir(kClientes, [](Lib_FrmCons3& g) { g.Move(0, 0); });
  EXPECT_GT(f.Left(), 0);
  EXPECT_NEAR(f.Left(), (Screen.Width() - f.Width()) / 2, TwipsPorPixel);
  EXPECT_NEAR(f.Top(), (Screen.Height() - f.Height()) / 2, TwipsPorPixel);
  // An empty query ends the load at once, also set up.
  Lib_FrmCons3 vacia;
  vacia.Move(0, 0);
  vacia.Load();
  EXPECT_NEAR(vacia.Left(), (Screen.Width() - vacia.Width()) / 2, TwipsPorPixel);
  EXPECT_EQ(vacia.ListView1.ColumnHeaders.Count(), 0);
}
