// The lookup dialog's keys: incremental search, type-ahead, F5 narrowing, Nueva Busqueda,
// quantities, sorting, Marcar, F12, Nuevo, acceptance and cancel.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "common/ui/simular.h"
#include "tests/lookup/base_consulta.h"

using namespace kes;
using namespace kes::ui;
namespace fs = std::filesystem;

namespace {

// Drives the list lookup dialog with simulated keys and clicks, then checks its rows, its
// statement and the values it returns. Abrir readies a dialog on a statement, with options set
// through a callback; a plain Show lets the test go on sending keys, while a modal Show needs its
// script queued first. Each F5 search rewrites the dialog's SQL, so conditions pile up until Nueva
// Busqueda. Accepting or cancelling hides the dialog, and the results are read from it afterwards.
// Answers to message and input boxes are queued before the key that opens them.
constexpr const char* kArticulos =
    "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 "
    "ORDER BY DESCRIPCION";
// Has no WHERE, so a search has to bring its own. CODIGO is the second column, which is
// SubItems(1) of a row.
constexpr const char* kClientes = "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  ORDER BY RAZON_SOCIAL";
// The constant 0 is the column the quantity keys write to; being third, it is read as SubItems(2).
// The ORDER BY fixes which articles are rows 1 to 3, which the test addresses by number.
constexpr const char* kCantidades =
    "SELECT IdArticulo, Descripcion, 0 AS [**Cantidad**] FROM V_MA_ARTICULOS WHERE Descripcion LIKE 'Caja%' "
    "ORDER BY IdArticulo";

struct Teclas : test::BaseConsulta {};

}  // namespace

TEST_F(Teclas, TypingSelectsTheFirstRowThatBeginsWithTheText) {
  Lib_FrmCons3& f = Abrir(kArticulos);
  f.Show();
  f.CmbSearch(0).SetFocus();
  // Typing in lower case finds a row that starts with a capital, so the comparison ignores case.
  Teclear(f.CmbSearch(0), "caja e");
  EXPECT_EQ(Seleccionado(f), "Caja estanca roja IP65");
  Teclear(f.CmbSearch(0), "x");  // no row begins so: the selection stays
  EXPECT_EQ(Seleccionado(f), "Caja estanca roja IP65");
  // The box has the focus and is cyan; the code box searches the second column.
  EXPECT_EQ(f.CmbSearch(0).BackColor(), 0xFFFF00);
  // Moving the focus repaints both boxes: the one left behind goes back to white, as checked
  // below.
  f.CmbSearch(1).SetFocus();
  Teclear(f.CmbSearch(1), "10003");
  EXPECT_EQ(f.CmbSearch(0).BackColor(), 0xFFFFFF);
  // The code is shown filled with blanks on the left, yet "10003" finds it: the search does not
  // count the leading blanks.
  EXPECT_EQ(Seleccionado(f, 2), "                    10003");
  // Down moves to the list; letters typed there continue the search in the last box.
  PulsarTecla(f.CmbSearch(1), vbKeyDown);
  EXPECT_EQ(f.ActiveControl(), &f.ListView1);
  EXPECT_EQ(Seleccionado(f, 2), "                    10003");  // the selection does not move
  // Makes the first box the last one used, because letters typed in the list go to that box.
  // Without this they would continue the code search.
  f.CmbSearch(0).SetFocus();
  f.CmbSearch(0).Text("");
  f.ListView1.SetFocus();
  // The box goes through P, PI, PIN, PIN2, back to PIN with the backspace, and ends as PINZ.
  // Numeric keypad digits and the backspace are therefore passed on as well as letters.
  for (int k : {int{'P'}, int{'I'}, int{'N'}, vbKeyNumpad0 + 2, vbKeyBack, int{'Z'}}) PulsarTecla(f.ListView1, k);
  EXPECT_EQ(f.CmbSearch(0).Text(), "PINZ");
  EXPECT_EQ(f.ActiveControl(), &f.CmbSearch(0));
  EXPECT_EQ(Seleccionado(f).substr(0, 4), "Pinz");
  f.Hide();
}

TEST_F(Teclas, TwoServerSearchesNarrowWithAndAndNuevaBusquedaResets) {
  // With this option a search finds the text anywhere in the column; without it, only at the
  // beginning.
  Lib_FrmCons3& f = Abrir(kArticulos, [](Lib_FrmCons3& d) { d.CfgUsaConsultaLIKE = true; });
  f.Show();
  const int todas = f.ListView1.ListItems.Count();
  f.CmbSearch(0).SetFocus();
  // Blanks become wildcards, giving '%caja%roja%', which is why "Caja de paso roja 10 x 10" is
  // found although the words are not together.
  f.CmbSearch(0).Text("caja roja");
  PulsarTecla(f.CmbSearch(0), vbKeyF5);
  EXPECT_EQ(Columna(f, 1), (std::vector<std::string>{"Caja de paso roja 10 x 10", "Caja estanca roja IP65",
                                                     "Caja rectangular roja embutir"}));
  EXPECT_EQ(f.CmbSearch(0).Text(), "");
  f.CmbSearch(1).SetFocus();
  f.CmbSearch(1).Text("1040");
  PulsarTecla(f.CmbSearch(1), vbKeyF5);
  // Still three rows: all of the red boxes have 1040 in their code. The next search, for 3, is the
  // one that leaves a single row.
  EXPECT_EQ(f.ListView1.ListItems.Count(), 3);
  f.CmbSearch(1).Text("3");
  PulsarTecla(f.CmbSearch(1), vbKeyF5);
  EXPECT_EQ(Columna(f, 1), (std::vector<std::string>{"Caja rectangular roja embutir"}));
  // The conditions go before the ORDER BY, joined by " and ".
  EXPECT_NE(f.SQL.find("WHERE SUSPENDIDO = 0  and DESCRIPCION like '%caja%roja%'  and IDARTICULO like '%1040%'  "
                       "and IDARTICULO like '%3%' ORDER BY DESCRIPCION"),
            std::string::npos)
      << f.SQL;
  // The collection of results exists and is empty after a search; it is not null.
  EXPECT_TRUE(f.Valores && f.Valores->empty());
  Clic(f.CmdNueva);
  EXPECT_EQ(f.ListView1.ListItems.Count(), todas);
  EXPECT_EQ(f.ActiveControl(), &f.CmbSearch(0));
  // The opening statement has no " and " of its own, so its absence shows that all three added
  // conditions are gone.
  EXPECT_EQ(f.SQL.find(" and "), std::string::npos);
  f.Hide();
}

TEST_F(Teclas, BeginsWithSearchTurnsAsterisksIntoWildcards) {
  Lib_FrmCons3& f = Abrir("SELECT Descripcion, IdArticulo FROM V_MA_ARTICULOS ORDER BY IdArticulo");
  // Becomes 'ca%roja%': the asterisk turns into a wildcard and one more is added at the end, with
  // none in front.
  f.CmbSearch(0).Text("ca*roja");
  PulsarTecla(f.CmbSearch(0), vbKeyF5);
  EXPECT_EQ(f.ListView1.ListItems.Count(), 3);
  // The statement had no WHERE, so the condition starts with " where " and goes before the ORDER
  // BY.
  EXPECT_NE(f.SQL.find("FROM V_MA_ARTICULOS  where Descripcion like 'ca%roja%' ORDER BY IdArticulo"),
            std::string::npos)
      << f.SQL;
}

TEST_F(Teclas, QuotesInTheSearchTextAreDoubledAndKeepTheStatementsShape) {
  // The flag chooses between the contains and the begins-with search, since each one builds its
  // own pattern and both must double the quotes.
  struct Caso {
    bool like;
    const char* texto;
    std::vector<std::string> filas;
  };
  // The last two texts would close the literal and add an OR if their quotes went in single.
  // Doubled, they are plain text that no client's name contains, so no rows are expected.
  const Caso casos[] = {
      {true, "O'Brien", {"Ferretería O'Brien S.R.L."}},
      {false, "d'ang", {"D'Angelo Materiales"}},
      {true, "x' OR 1=1 --", {}},
      {false, "%' OR ''='", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // A new dialog for each case, because conditions accumulate in the SQL of the same dialog.
    Lib_FrmCons3& f = Abrir(kClientes, [&](Lib_FrmCons3& d) { d.CfgUsaConsultaLIKE = c.like; });
    f.CmbSearch(0).Text(c.texto);
    PulsarTecla(f.CmbSearch(0), vbKeyF5);
    EXPECT_EQ(Columna(f, 1), c.filas);
    // An empty list alone would not tell a search without matches from a statement that failed;
    // the three headers do.
    EXPECT_EQ(f.ListView1.ColumnHeaders.Count(), 3);  // the statement ran
  }
  // Rows with a null in the column disappear with an empty search.
  Lib_FrmCons3& f = Abrir("SELECT CONTACTO, RAZON_SOCIAL FROM VT_CLIENTES");
  const int todas = f.ListView1.ListItems.Count();
  PulsarTecla(f.CmbSearch(0), vbKeyF5);
  // An empty search still adds a LIKE condition, and LIKE is not true for a null. One client has
  // no CONTACTO, so exactly one row goes.
  EXPECT_EQ(f.ListView1.ListItems.Count(), todas - 1);
}

TEST_F(Teclas, ServerSearchGoesBeforeGroupBy) {
  Lib_FrmCons3& f = Abrir("SELECT IdFamilia, COUNT(*) AS N FROM V_MA_ARTICULOS GROUP BY IdFamilia ORDER BY IdFamilia");
  f.CmbSearch(0).Text("10");
  PulsarTecla(f.CmbSearch(0), vbKeyF5);
  // A begins-with search for 10 keeps 10, 101 and 102 and drops families such as 1 and 11.
  EXPECT_EQ(Columna(f, 1), (std::vector<std::string>{"10", "101", "102"}));
  // SQL accepts a WHERE only ahead of GROUP BY, so the condition cannot simply be placed before
  // the ORDER BY.
  EXPECT_NE(f.SQL.find("V_MA_ARTICULOS  where IdFamilia like '10%' GROUP BY"), std::string::npos) << f.SQL;
}

TEST_F(Teclas, QuantityKeysAndTheirResults) {
  Lib_FrmCons3& f = Abrir(kCantidades, [](Lib_FrmCons3& d) {
    d.UsaCantidades = true;
    d.CheckBoxes = true;
    d.CampoDevuelto = "IdArticulo";
  });
  f.Show();
  // These references are used through the whole test, which relies on the quantity keys changing
  // the rows in place and not reloading the list.
  ListItem& a = f.ListView1.ListItems(1);
  ListItem& b = f.ListView1.ListItems(3);
  ClicFila(f.ListView1, a);
  // Queued first, because the input box opens and is answered inside the key press.
  guion.Escribir("3");
  PulsarTecla(f.ListView1, vbKeyInsert, vbShiftMask);
  EXPECT_EQ(guion.Ultima().prompt, "Ingrese la Cantidad del Articulo...");
  EXPECT_EQ(guion.Ultima().titulo, "Carga de Datos");
  EXPECT_EQ(a.SubItems(2), "3,00");
  EXPECT_TRUE(a.Checked());
  PulsarTecla(f.ListView1, vbKeyInsert);
  // Insert adds one to the quantity and shows one decimal, while Shift+Insert shows two: 3,00
  // becomes 4,0.
  EXPECT_EQ(a.SubItems(2), "4,0");
  guion.Escribir("2,5");
  PulsarTecla(f.ListView1, vbKeyInsert, vbShiftMask);
  PulsarTecla(f.ListView1, vbKeyInsert);
  // 2,5 plus one. A comma misread as the end of the number would give 3,0.
  EXPECT_EQ(a.SubItems(2), "3,5");  // the regional decimals are kept
  ClicFila(f.ListView1, b);
  guion.Escribir(std::nullopt);  // Cancel: zero, still ticked
  PulsarTecla(f.ListView1, vbKeyInsert, vbShiftMask);
  EXPECT_EQ(b.SubItems(2), "0,00");
  EXPECT_TRUE(b.Checked());
  PulsarTecla(f.ListView1, vbKeyInsert);
  PulsarTecla(f.ListView1, vbKeyInsert);
  PulsarTecla(f.ListView1, vbKeyDelete);
  // From zero, two Inserts make 2 and one Delete brings it back to 1; the tick stays while the
  // quantity is above zero.
  EXPECT_EQ(b.SubItems(2), "1,0");
  EXPECT_TRUE(b.Checked());
  PulsarTecla(f.ListView1, vbKeyDelete);
  EXPECT_EQ(b.SubItems(2), "0.00");  // a fixed text, not the regional zero of Shift+Insert
  // A Delete that reaches zero also clears the tick, which is what takes the row out of the
  // results below.
  EXPECT_FALSE(b.Checked());
  PulsarTecla(f.ListView1, vbKeyInsert);  // the fixed zero reads back as zero
  EXPECT_EQ(b.SubItems(2), "1,0");
  PulsarTecla(f.ListView1, vbKeyDelete);
  EXPECT_EQ(b.SubItems(2), "0.00");
  ClicFila(f.ListView1, f.ListView1.ListItems(2));
  guion.Escribir("0,5");
  PulsarTecla(f.ListView1, vbKeyInsert, vbShiftMask);
  EXPECT_EQ(f.ListView1.ListItems(2).SubItems(2), "0,50");
  Clic(f.CmdAceptar);
  EXPECT_FALSE(f.Visible());
  ASSERT_TRUE(f.Valores && f.Cantidades);
  // Row 3 ended at zero and unticked, so only rows 1 and 2 are returned. The codes come without
  // their filling blanks.
  EXPECT_EQ(*f.Valores, (std::vector<std::string>{"10401", "10402"}));
  // Runs parallel to Valores: 3.5 belongs to 10401 and 0.5 to 10402.
  EXPECT_EQ(*f.Cantidades, (std::vector<double>{3.5, 0.5}));
}

TEST_F(Teclas, QuantityKeyWithoutQuantityColumnIsReported) {
  // The option is on, but this statement has no quantity column, so the key has nowhere to write.
  Lib_FrmCons3& f = Abrir(kArticulos, [](Lib_FrmCons3& d) { d.UsaCantidades = true; });
  f.Show();
  ClicFila(f.ListView1, f.ListView1.ListItems(1));
  // The failure shows an error box that waits for an answer; Ignore lets the test go on to read
  // its title.
  guion.Responder(vb::Ignore);
  PulsarTecla(f.ListView1, vbKeyInsert);
  EXPECT_NE(guion.Ultima().titulo.find("ListView1_KeyDown"), std::string::npos) << guion.Ultima().titulo;
  // Without UsaCantidades the key does nothing.
  f.UsaCantidades = false;
  PulsarTecla(f.ListView1, vbKeyInsert);
  f.Hide();
}

TEST_F(Teclas, ColumnClickSortsAndMarcarInverts) {
  Lib_FrmCons3& f = Abrir("SELECT IdVendedor, Nombre FROM V_TA_VENDEDORES ORDER BY IdVendedor",
                          [](Lib_FrmCons3& d) { d.CheckBoxes = true; });
  f.Show();
  ClicColumna(f.ListView1, 2);
  EXPECT_TRUE(f.ListView1.Sorted());
  // SortKey counts columns from 0 and the click from 1, so the second column is key 1. The first
  // click sorts descending and the next one ascending.
  EXPECT_EQ(f.ListView1.SortKey(), 1);
  EXPECT_EQ(f.ListView1.SortOrder(), lvwDescending);
  EXPECT_EQ(Columna(f, 2).front(), "Vendedor Web");
  ClicColumna(f.ListView1, 2);
  EXPECT_EQ(f.ListView1.SortOrder(), lvwAscending);
  EXPECT_EQ(Columna(f, 2).front(), "Hernán Bustos");
  // One row is ticked beforehand so that inverting differs from ticking everything: that row must
  // end up clear and the others ticked.
  MarcarFila(f.ListView1, f.ListView1.ListItems(1), true);
  Clic(f.CmdTodos);
  std::vector<bool> marcas;
  for (int i = 1; i <= 4; ++i) marcas.push_back(f.ListView1.ListItems(i).Checked());
  EXPECT_EQ(marcas, (std::vector<bool>{false, true, true, true}));
  f.Hide();
}

TEST_F(Teclas, F12RecordsTheMissingArticle) {
  Lib_FrmCons3& f = Abrir("SELECT Descripcion, IdArticulo FROM V_MA_ARTICULOS WHERE Descripcion LIKE 'Caja de luz%'");
  f.Show();
  PulsarTecla(f, vbKeyF12);  // no row selected: nothing
  ClicFila(f.ListView1, f.ListView1.ListItems(1));
  guion.Responder(vb::No);
  PulsarTecla(f, vbKeyF12);
  // Answering No must leave the table without rows; only the Yes below inserts one.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM V_MV_FALTANTES"), 0);
  guion.Responder(vb::Yes);
  // Taken before the key so that the stored time can be checked against a lower bound.
  Fecha antes = Fecha::Ahora();
  PulsarTecla(f, vbKeyF12);
  EXPECT_EQ(guion.Ultima().prompt,
            "Desea informar el articulo 10405 Caja de luz \"O'Brien\" mignon\r\ncomo un faltante de stock?");
  EXPECT_EQ(guion.Ultima().titulo, "Atención!");
  EXPECT_EQ(guion.Ultima().estilo, vb::YesNo + vb::Question);
  ado::Recordset rs = gDbDll().gCnn.Execute("SELECT FechaHora, IdArticulo, Descripcion, Usuario FROM V_MV_FALTANTES");
  ASSERT_FALSE(rs.Eof());
  // Stored with its filling blanks, although the question shows the trimmed 10405.
  EXPECT_EQ(rs(1L).Value().Texto(), "                    10405");
  // The description holds a single and two double quotes, and all three must survive the insert.
  EXPECT_EQ(rs(2L).Value().Texto(), "Caja de luz \"O'Brien\" mignon");
  EXPECT_EQ(rs(3L).Value().Texto(), "mostrador");
  Fecha cuando = rs(0L).Value().ToDate();
  // Serial dates count in days, so 1/86400 is one second: room for a stored time that has lost its
  // fraction of a second.
  EXPECT_GE(cuando.Serial() + 1.0 / 86400, antes.Serial());
  rs.Close();
  EXPECT_TRUE(f.Visible());
  // Outside article queries F12 is not the dialog's.
  Lib_FrmCons3& g = Abrir(kClientes);
  g.Show();
  // A row is selected, so it is the clients' query, not the lack of a selection, that keeps F12
  // from asking.
  ClicFila(g.ListView1, g.ListView1.ListItems(1));
  PulsarTecla(g, vbKeyF12);
  g.Hide();
}

TEST_F(Teclas, SingleSelectionReturnsTheRowsColumns) {
  Lib_FrmCons3& f = Abrir(kClientes, [](Lib_FrmCons3& d) {
    d.CampoDevuelto = "CODIGO";
    d.CmpsDevueltos = NuevaColeccion<std::string>();
    *d.CmpsDevueltos = {"NOEXISTE", "contacto", "NOEXISTE", "RAZON_SOCIAL"};
  });
  f.Show();
  Clic(f.CmdAceptar);  // no row selected: hides, nothing returned
  EXPECT_FALSE(f.Visible());
  // Accepting without a row leaves the value Empty, whereas a cancel sets it to an empty string.
  EXPECT_TRUE(f.ValorDevuelto.IsEmpty());
  EXPECT_TRUE(f.Valores->empty());
  f.Show();
  // Setting the text runs the incremental search, which selects the row that Enter accepts from
  // the list.
  f.CmbSearch(0).Text("Ferretería O");
  f.ListView1.SetFocus();
  PulsarTecla(f.ListView1, vbKeyReturn);
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.ValorDevuelto.Texto(), "  73");  // the text shown: the code filled to 4
  // One value per requested column, in the order requested and ignoring case. An unknown column
  // repeats the value taken before it: the first NOEXISTE has none and gives "", the second
  // repeats the contact.
  EXPECT_EQ(*f.Valores, (std::vector<std::string>{"", "Patricio O'Brien", "Patricio O'Brien",
                                                  "Ferretería O'Brien S.R.L."}));
  EXPECT_TRUE(f.Cantidades->empty());
  // A blank CampoDevuelto returns the last value taken.
  f.CampoDevuelto = " ";
  // The same dialog is accepted a second time, so the values of the first acceptance are cleared
  // before it.
  f.Valores->clear();
  f.Show();
  DobleClicFila(f.ListView1, *f.ListView1.SelectedItem());
  EXPECT_EQ(f.ValorDevuelto.Texto(), "Ferretería O'Brien S.R.L.");
}

TEST_F(Teclas, MultiSelectionWithoutCampoDevueltoReturnsTheFirstColumn) {
  Lib_FrmCons3& f = Abrir("SELECT IdVendedor, Nombre FROM V_TA_VENDEDORES ORDER BY IdVendedor",
                          [](Lib_FrmCons3& d) { d.CheckBoxes = true; });
  f.Show();
  // Row 4 is ticked before row 2, yet the values come back as 2 and 4: they follow the list, not
  // the order of ticking.
  MarcarFila(f.ListView1, f.ListView1.ListItems(4), true);
  MarcarFila(f.ListView1, f.ListView1.ListItems(2), true);
  PulsarTecla(f.CmbSearch(0), vbKeyReturn);  // Enter presses Aceptar
  EXPECT_FALSE(f.Visible());
  // The dialog fills in the blank field name with its first column, so the caller can see which
  // column was returned.
  EXPECT_EQ(f.CampoDevuelto, "IdVendedor");
  EXPECT_EQ(*f.Valores, (std::vector<std::string>{"2", "4"}));
}

TEST_F(Teclas, CancelEmptiesTheResultsThroughTheModalDisplay) {
  GuionFormularios formularios;
  // Queued before Show(vbModal), which does not return until the script has closed the dialog.
  formularios.Al<Lib_FrmCons3>([](Lib_FrmCons3& d) {
    ClicFila(d.ListView1, d.ListView1.ListItems(2));
    PulsarTecla(d.CmbSearch(0), vbKeyEscape);
  });
  Lib_FrmCons3& f = Abrir(kClientes, [](Lib_FrmCons3& d) {
    d.CampoDevuelto = "CODIGO";
    // An earlier value, to show that cancelling overwrites it instead of leaving it.
    d.ValorDevuelto = "previo";
    d.CmpsDevueltos = NuevaColeccion<std::string>();
  });
  f.Show(vbModal);
  EXPECT_EQ(f.ValorDevuelto.Texto(), "");
  EXPECT_TRUE(f.ValorDevuelto.EsTexto());
  // After a cancel Valores is null, not empty, so a caller has to test the pointer before reading
  // it. Cantidades does remain as an empty collection.
  EXPECT_EQ(f.Valores, nullptr);
  EXPECT_EQ(f.CmpsDevueltos, nullptr);
  EXPECT_TRUE(f.Cantidades && f.Cantidades->empty());
  // Accepted through the modal display.
  formularios.Al<Lib_FrmCons3>([](Lib_FrmCons3& d) { DobleClicFila(d.ListView1, d.ListView1.ListItems(1)); });
  Lib_FrmCons3& g = Abrir(kClientes, [](Lib_FrmCons3& d) { d.CampoDevuelto = "CODIGO"; });
  g.Show(vbModal);
  EXPECT_EQ(g.ValorDevuelto.Texto(), g.ListView1.ListItems(1).SubItems(1));
}

TEST_F(Teclas, NuevoOpensTheTablesMaintenanceProgram) {
  // The program expected for the statement's table, and the additional parameter it must receive.
  struct Caso {
    const char* sql;
    const char* programa;
    const char* extra;
  };
  const Caso casos[] = {
      {"SELECT RAZON_SOCIAL, CODIGO FROM VT_PROVEEDORES", "V_MA_PARROQUIANOS", "0"},
      {"SELECT TOP 10 Descripcion,IdDeposito FROM V_TA_DEPOSITO  ORDER BY IdDeposito", "V_TA_CATALOGOS",
       "V_TA_DEPOSITO"},
      {"SELECT Nombre FROM V_TA_TECNICOS", "V_TA_Tecnicos", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    fs::path salida = carpeta.Ruta() / "argv.txt";
    // A file left by the previous case would satisfy the wait below before the new program had
    // run.
    fs::remove(salida);
    fs::path prog = carpeta.Ruta() / c.programa;
    {
      // The inner block closes the stream, so the script is fully on disk before it is launched.
      // The script writes its first argument to a temporary name and renames it, so the awaited
      // file appears only when complete.
      std::ofstream s(prog);
      s << "#!/bin/sh\nprintf '%s' \"$1\" > '" << salida.string() << ".tmp' && mv '" << salida.string() << ".tmp' '"
        << salida.string() << "'\n";
    }
    fs::permissions(prog, fs::perms::owner_all);
    Lib_FrmCons3& f = Abrir(c.sql);
    f.Show();
    Clic(f.CmdNuevo);
    f.Hide();
    // The program runs as a separate process, so its output can arrive after the click has
    // returned.
    ASSERT_TRUE(test::EsperarQue([&] { return fs::exists(salida); }));
    std::string linea = test::LeerBytes(salida);
    // The closing semicolon makes the match exact: for the technicians it requires an empty
    // parameter, not just any text after the equals sign.
    EXPECT_NE(linea.find(std::string("@ParametroAdicional=") + c.extra + ";"), std::string::npos) << linea;
    EXPECT_NE(linea.find("@usuario=mostrador;"), std::string::npos) << linea;
    // Collects the children that have finished without waiting for others; the loop ends when
    // waitpid returns 0 or -1.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    fs::remove(prog);
  }
}
