// The tree lookup dialog on the demo database, driven headless: family and automatic trees,
// incremental and F5 search, ticks, acceptance, cancel and its picture.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/ui/simular.h"
#include "lookup/lib_frmcons3tree.h"
#include "tests/data/base_dll.h"
#include "tests/support/imagen.h"

using namespace kes;
using kes::ui::Node;
namespace fs = std::filesystem;

namespace {

// Drives the tree lookup dialog on a database built from the demo scripts and checks the tree, the
// searches, the ticks and the returned codes. Mostrar sets the query and options, queues an action
// and shows the dialog modally; the action works on the tree and must hide or close the dialog so
// that the test can read the results. A query on the family view is replaced by the fixed
// statement below, which names each row's parent. Other queries keep their text and get their tree
// from code prefixes. Node keys are "A" plus the code, with the root as plain "A".
const std::string kFamilias = std::string("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
                              "(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  " +
                              " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                              "Len(LTrim(RTrim(b.IdFamilia)))) " +
                              " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' "
                              "ORDER BY IdFamilia";

// Gives each test its own database and TEMP folder, and puts the environment back afterwards.
class ArbolConsulta : public test::BaseDll {
 protected:
  ui::GuionFormularios formularios;
  std::string tempPrevio;
  // Kept apart from the saved text because a variable set to an empty string is not the same as
  // one that is not set.
  bool habiaTemp = false;

  void SetUp() override {
    if (const char* t = std::getenv("TEMP")) habiaTemp = true, tempPrevio = t;
    // Points TEMP at the test's own folder, so temporary files do not land in the user's.
    setenv("TEMP", carpeta.Ruta().string().c_str(), 1);
    // The suite's schema with its demo rows, opened as an administrator.
    ado::CrearBaseDesdeScripts(carpeta.Archivo("EMPRESA.db"), {(test::CarpetaFuentes() / "db" / "esquema.sql").string(),
                                                               (test::CarpetaFuentes() / "db" / "demo.sql").string()});
    DB_Dll& db = gDbDll();
    Credenciales(db, "EMPRESA");
    db.OpenServerADODB(false, ado::adUseClient, "", false, true);
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a closed
    // database.
    ASSERT_TRUE(db.gOpenFlag);
  }
  void TearDown() override {
    BaseDll::TearDown();
    // A script still pending means that a dialog the test expected was never shown; without this
    // check its assertions would be skipped silently.
    EXPECT_EQ(formularios.Pendientes(), 0u);
    if (habiaTemp)
      setenv("TEMP", tempPrevio.c_str(), 1);
    else
      unsetenv("TEMP");
  }

  static void Ejecutar(const std::string& sql) { gDbDll().gCnn.Execute(sql); }

  // Shows the dialog modally on the query; `accion` acts on it while it is shown.
  static void Mostrar(Lib_FrmCons3Tree& f, ui::GuionFormularios& g, const std::string& sql,
                      const std::string& campo, bool checks, std::function<void(Lib_FrmCons3Tree&)> accion) {
    // Query, field and ticks are set before Show, because the tree is already built when the
    // action runs.
    f.SQL = sql;
    f.CampoDevuelto = campo;
    f.CheckBoxes = checks;
    // Has to be queued first: the modal Show below returns only after the action has dismissed the
    // dialog.
    g.Al<Lib_FrmCons3Tree>(std::move(accion));
    f.Show(ui::vbModal);
  }

  // "key<parent" for every node but the root, in node order.
  static std::vector<std::string> Forma(const ui::TreeView& tv) {
    std::vector<std::string> r;
    // Starts at 2 because node 1 is the root, which has no parent to report.
    for (int i = 2; i <= tv.Nodes.Count(); ++i) {
      const Node& n = tv.Nodes(i);
      r.push_back(n.Key() + "<" + (n.Parent() ? n.Parent()->Key() : "-"));
    }
    return r;
  }

  static std::vector<std::string> Textos(const ColeccionTextos& c) {
    // A null collection is shown as "<nada>", so that it cannot be mistaken for an empty one when
    // compared.
    return c ? *c : std::vector<std::string>{"<nada>"};
  }
};

TEST_F(ArbolConsulta, FamilyViewInAnyCaseGivesTheFamilyTree) {
  Lib_FrmCons3Tree f;
  // The filter only shows that it is ignored: 102, 12 and 20 are not in it, yet they appear among
  // the first nodes below.
  Mostrar(f, formularios, "select IDFAMILIA from V_Ta_Familias where IdFamilia in ('1','10','101','11','2')",
          "IDFAMILIA", false, [](Lib_FrmCons3Tree& d) {
            ui::TreeView& tv = d.TreeV;
            EXPECT_EQ(tv.Nodes(1).Key(), "A");
            EXPECT_EQ(tv.Nodes(1).Text(), "Consulta...");
            EXPECT_TRUE(tv.Nodes(1).Expanded());
            EXPECT_EQ(tv.Nodes("A1").Text(), "1 - Ferretería");
            EXPECT_EQ(tv.Nodes("A101").Text(), "101 - Tornillos y bulones");
            auto forma = Forma(tv);
            // The whole view, in the order of the fixed query.
            std::vector<std::string> primeros(forma.begin(), forma.begin() + 8);
            EXPECT_EQ(primeros, (std::vector<std::string>{"A1<A", "A10<A1", "A101<A10", "A102<A10", "A11<A1", "A12<A1",
                                                          "A2<A", "A20<A2"}));
            EXPECT_EQ(tv.LineStyle(), 1);
            EXPECT_EQ(tv.Style(), 7);
            EXPECT_FALSE(tv.Checkboxes());
            ui::PulsarTecla(d.CmdCancelar, ui::vbKeyEscape);
          });
  // The caller's query has been replaced. The subquery takes as parent the greatest code that is
  // shorter and sorts before the row's own: for 101 the candidates are 1 and 10, so the parent is
  // 10; for 2 there are none, so it hangs from the root.
  EXPECT_EQ(f.SQL, kFamilias);
}

TEST_F(ArbolConsulta, FamiliesOneTenHundredOneElevenTwo) {
  // The rows are deleted from the view itself because a filter in the query would be dropped.
  Ejecutar("DELETE FROM V_TA_FAMILIAS WHERE IdFamilia NOT IN ('1','10','101','11','2')");
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "V_TA_FAMILIAS", "IDFAMILIA", false, [](Lib_FrmCons3Tree& d) {
    // 11 goes under 1 and not under 10, which has the same length and so is not a candidate for
    // parent.
    EXPECT_EQ(Forma(d.TreeV), (std::vector<std::string>{"A1<A", "A10<A1", "A101<A10", "A11<A1", "A2<A"}));
    d.Hide();
  });
}

// A family hidden from the user (restricted view) still names the parent of its children
// (the parent comes from the real table): the child cannot be placed; Ignore skips it and
// goes on, Abort stops the build with the nodes added so far.
TEST_F(ArbolConsulta, MissingParentIsReportedAndSkippedOrStops) {
  Ejecutar("UPDATE V_TA_FAMILIAS SET Confidencial = 1 WHERE IdFamilia = '10'");
  DB_Dll& db = gDbDll();
  // The restricted view applies only to users who are not administrators, and the fixture opened
  // the database as one.
  db.gEsAdmin = false;
  for (int respuesta : {vb::Ignore, vb::Abort}) {
    // One answer is needed for each report: Abort stops at the first orphan, while Ignore goes on
    // to the second and needs another.
    guion.Responder(respuesta);
    if (respuesta == vb::Ignore) guion.Responder(vb::Ignore);  // 101 and 102 both lack A10
    Lib_FrmCons3Tree f;
    Mostrar(f, formularios, "v_ta_familias", "IDFAMILIA", false, [&](Lib_FrmCons3Tree& d) {
      EXPECT_EQ(guion.Ultima().titulo, " - ArmarTreeVFamilias Aviso al operador!!! - 2 ");
      EXPECT_FALSE(d.TreeV.Nodes.Count() > 1 && d.TreeV.Nodes(2).Key() == "A10");
      if (respuesta == vb::Ignore) {
        EXPECT_EQ(d.TreeV.Nodes(2).Key(), "A1");
        EXPECT_EQ(d.TreeV.Nodes(3).Key(), "A11");
        // Of the 16 families, 10 is hidden and its children 101 and 102 are skipped, which leaves
        // 13 nodes below the root.
        EXPECT_EQ(Forma(d.TreeV).size(), 16u - 3u);  // all but 10, 101 and 102
      } else {
        // With 10 hidden, 101 is read straight after 1, so the build stops with only A1 in place.
        EXPECT_EQ(Forma(d.TreeV), (std::vector<std::string>{"A1<A"}));
      }
      d.Hide();
    });
  }
}

TEST_F(ArbolConsulta, AutomaticTreeFollowsCodePrefixes) {
  // The order of the rows matters: a code hangs from a prefix that is already in the tree. In
  // ascending order A10 goes under A1; in descending order A10 comes first, so it goes under the
  // root and is not moved when A1 arrives.
  struct Caso {
    std::string sql;
    std::vector<std::string> forma;
  } casos[] = {
      {"SELECT Codigo, Descripcion FROM TA_CCOSTO WHERE Codigo IN ('A1','A10','B') ORDER BY Codigo",
       {"AA1<A", "AA10<AA1", "AB<A"}},
      {"SELECT Codigo, Descripcion FROM TA_CCOSTO WHERE Codigo IN ('A1','A10','B') ORDER BY Codigo DESC",
       {"AB<A", "AA10<A", "AA1<A"}},
      {"SELECT IdPosicion, Descripcion FROM MA_POSICIONES WHERE IdPosicion LIKE '01%' AND IdPosicion <= '010102'",
       {"A01<A", "A0101<A01", "A010101<A0101", "A010102<A0101"}},
      {"SELECT Codigo, Descripcion FROM TA_CCOSTO WHERE Codigo = 'nada'", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    Lib_FrmCons3Tree f;
    Mostrar(f, formularios, c.sql, "CODIGO", false, [&](Lib_FrmCons3Tree& d) {
      EXPECT_EQ(Forma(d.TreeV), c.forma);
      // The root is there even for a query without rows.
      EXPECT_EQ(d.TreeV.Nodes(1).Key(), "A");
      d.Hide();
    });
    // An automatic tree leaves the caller's query as it was, unlike the family tree.
    EXPECT_EQ(f.SQL, c.sql);
  }
}

TEST_F(ArbolConsulta, AutomaticTreeKeepsCodesAsTheyCome) {
  Ejecutar("CREATE TABLE T_COD (Codigo VARCHAR(10), Descripcion VARCHAR(20))");
  // The leading blank is part of the code, and the null description checks that a missing text
  // does not stop the build.
  Ejecutar("INSERT INTO T_COD VALUES (' 1', 'uno'), (' 1a', NULL), ('x', 'equis')");
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM T_COD", "CODIGO", false, [](Lib_FrmCons3Tree& d) {
    // The blank stays in the key, so " 1a" is recognised as a child of " 1"; with trimmed codes
    // the keys would be A1 and A1a.
    EXPECT_EQ(Forma(d.TreeV), (std::vector<std::string>{"A 1<A", "A 1a<A 1", "Ax<A"}));
    // The null is shown as nothing after the separator.
    EXPECT_EQ(d.TreeV.Nodes("A 1a").Text(), " 1a - ");
    d.Hide();
  });
}

TEST_F(ArbolConsulta, IncrementalSearchSelectsTheFirstMatch) {
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "SELECT IdPosicion, Descripcion FROM MA_POSICIONES ORDER BY IdPosicion", "IDPOSICION", false,
          [](Lib_FrmCons3Tree& d) {
            // The search covers the code and the description: 0101 matches a code and TESOR a
            // description. For 010 the node 01 is too short to match, so the first hit is 0101.
            struct Caso {
              std::string texto, clave;
            } casos[] = {{"0101", "A0101"},     {"", "A"},         {"con", "A"}, {"0101", "A0101"},
                         {"TESOR", "A010202"}, {"010", "A0101"}, {"zz", "A0101"},  // no match: unchanged
                         {"Depósito", "A010302"}};
            for (const Caso& c : casos) {
              SCOPED_TRACE(c.texto);
              // Assigning the text is enough to run the search; no key press is needed.
              d.CmbSearch(0).Text(c.texto);
              ASSERT_NE(d.TreeV.SelectedItem(), nullptr);
              EXPECT_EQ(d.TreeV.SelectedItem()->Key(), c.clave);
            }
            // Typed by the user, key by key.
            d.CmbSearch(0).Text("");
            ui::Teclear(d.CmbSearch(0), "aten");
            EXPECT_EQ(d.TreeV.SelectedItem()->Key(), "A010102");
            ui::PulsarTecla(d.CmbSearch(0), ui::vbKeyDown);
            EXPECT_EQ(d.ActiveControl(), &d.TreeV);
            // Choosing an entry of the search box's list searches its text.
            d.TreeV.Nodes("A").Selected(true);
            ASSERT_EQ(d.TreeV.SelectedItem()->Key(), "A");
            d.CmbSearch(0).AddItem("aten");
            d.CmbSearch(0).ListIndex(0);
            EXPECT_EQ(d.TreeV.SelectedItem()->Key(), "A010102");
            d.Hide();
          });
}

TEST_F(ArbolConsulta, F5NarrowsTheQueryOnTheServer) {
  const std::string base = "SELECT IdPosicion, Descripcion FROM MA_POSICIONES ";
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, base + "ORDER BY IdPosicion", "IDPOSICION", true, [&](Lib_FrmCons3Tree& d) {
    // Ticked before the search, which rebuilds the tree.
    d.TreeV.Nodes(2).Checked(true);
    // Kept to compare with the collection after F5, which must be another object and not this one
    // emptied.
    auto valores = d.Valores;
    d.CmbSearch(0).SetFocus();
    d.CmbSearch(0).Text("geren");
    ui::PulsarTecla(d.CmbSearch(0), ui::vbKeyF5);
    // The base ends in a blank and the condition begins with one, hence the two blanks before
    // "where". The pattern has wildcards on both sides without any option being set.
    EXPECT_EQ(d.SQL, base + " where Descripcion like '%geren%' ORDER BY IdPosicion");
    EXPECT_EQ(d.CmbSearch(0).Text(), "");
    // Node 01 does not match the search, so its children find no prefix in the tree and hang from
    // the root.
    EXPECT_EQ(Forma(d.TreeV), (std::vector<std::string>{"A0101<A", "A0102<A", "A0103<A"}));
    EXPECT_NE(d.Valores, valores);  // a new, empty collection
    EXPECT_TRUE(d.Valores->empty());
    EXPECT_TRUE(d.TreeV.Checkboxes());

    d.CmbSearch(0).Text("l'o");
    ui::PulsarTecla(d.CmbSearch(0), ui::vbKeyF5);
    // The second search keeps the first condition and joins its own with "and"; the quote in l'o
    // is doubled inside the literal.
    EXPECT_EQ(d.SQL, base + " where Descripcion like '%geren%'  and Descripcion like '%l''o%' ORDER BY IdPosicion");
    // No description satisfies both conditions, so only the root is left.
    EXPECT_EQ(d.TreeV.Nodes.Count(), 1);

    // Nueva Busqueda rebuilds from the narrowed query.
    ui::Clic(d.CmdNueva);
    EXPECT_EQ(d.TreeV.Nodes.Count(), 1);
    EXPECT_EQ(d.SQL, base + " where Descripcion like '%geren%'  and Descripcion like '%l''o%' ORDER BY IdPosicion");
    d.Hide();
  });
}

TEST_F(ArbolConsulta, F5OnTheFamilyTreeOnlyClearsTheSearch) {
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "V_TA_FAMILIAS", "IDFAMILIA", false, [&](Lib_FrmCons3Tree& d) {
    // Counted before the search, so that the same total afterwards shows nothing was filtered out.
    int nodos = d.TreeV.Nodes.Count();
    d.CmbSearch(0).Text("Herr");
    ui::PulsarTecla(d.CmbSearch(0), ui::vbKeyF5);
    EXPECT_EQ(d.SQL, kFamilias);
    EXPECT_EQ(d.TreeV.Nodes.Count(), nodos);
    EXPECT_EQ(d.CmbSearch(0).Text(), "");
    d.Hide();
  });
}

// Eight levels below the root: 1, 12, ..., 12345678, and a sibling branch 2.
class ArbolNiveles : public ArbolConsulta {
 protected:
  void SetUp() override {
    // Must come first, since the statements below need the open database.
    ArbolConsulta::SetUp();
    Ejecutar("CREATE TABLE T_NIVELES (Codigo VARCHAR(10), Descripcion VARCHAR(20))");
    std::string codigo;
    for (char c = '1'; c <= '8'; ++c) {
      // The code grows by one digit each time, so each one is the prefix of the next and the
      // automatic tree becomes a single chain.
      codigo += c;
      Ejecutar("INSERT INTO T_NIVELES VALUES ('" + codigo + "', 'Nivel " + std::string(1, c) + "')");
    }
    Ejecutar("INSERT INTO T_NIVELES VALUES ('2', 'Otra rama'), ('21', 'Hoja')");
  }
  static std::vector<std::string> Marcados(const ui::TreeView& tv) {
    std::vector<std::string> r;
    // Starts at 1, unlike Forma, because the root can be ticked too.
    for (int i = 1; i <= tv.Nodes.Count(); ++i)
      if (tv.Nodes(i).Checked()) r.push_back(tv.Nodes(i).Key());
    return r;
  }
};

TEST_F(ArbolNiveles, TickingANodeTicksSixLevelsBelowIt) {
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM T_NIVELES ORDER BY Codigo", "CODIGO", true,
          [](Lib_FrmCons3Tree& d) {
            ui::TreeView& tv = d.TreeV;
            ASSERT_EQ(tv.Nodes("A12345678").Parent()->Key(), "A1234567");
            ui::MarcarNodo(tv, tv.Nodes("A1"), true);
            // Six levels below A1 end at A1234567; A12345678 is the seventh and stays unticked.
            EXPECT_EQ(Marcados(tv), (std::vector<std::string>{"A1", "A12", "A123", "A1234", "A12345", "A123456",
                                                              "A1234567"}));
            ui::MarcarNodo(tv, tv.Nodes("A12"), false);
            // Unticking also goes down the branch, but not up: A1 keeps its tick although its only
            // child has lost it.
            EXPECT_EQ(Marcados(tv), (std::vector<std::string>{"A1"}));
            ui::MarcarNodo(tv, tv.Nodes("A123"), true);  // reaches the deepest node; the ancestors keep theirs
            ui::MarcarNodo(tv, tv.Nodes("A21"), true);
            EXPECT_EQ(Marcados(tv), (std::vector<std::string>{"A1", "A123", "A1234", "A12345", "A123456", "A1234567",
                                                              "A12345678", "A21"}));
            ui::Clic(d.CmdAceptar);
          });
  // The codes come in tree order without the key's leading A. The root was not ticked, so it adds
  // nothing.
  EXPECT_EQ(Textos(f.Valores), (std::vector<std::string>{"1", "123", "1234", "12345", "123456", "1234567", "12345678",
                                                         "21"}));
  // With ticks on, the answer is in Valores and the single value is left untouched.
  EXPECT_TRUE(f.ValorDevuelto.IsEmpty());
  EXPECT_FALSE(f.Visible());
}

TEST_F(ArbolNiveles, TickedRootGivesAnEmptyCode) {
  // The first two fields return codes; DESCRIPCION is not one the acceptance handles, so nothing
  // is collected for it.
  for (std::string campo : {"IDFAMILIA", "codigo", "DESCRIPCION"}) {
    SCOPED_TRACE(campo);
    Lib_FrmCons3Tree f;
    // The filter leaves 1, 12, 2 and 21, few enough levels for a tick on the root to reach all of
    // them.
    Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM T_NIVELES WHERE Codigo NOT LIKE '123%'", campo, true,
            [](Lib_FrmCons3Tree& d) {
              ui::MarcarNodo(d.TreeV, d.TreeV.Nodes("A"), true);
              EXPECT_EQ(Marcados(d.TreeV), (std::vector<std::string>{"A", "A1", "A12", "A2", "A21"}));
              ui::PulsarTecla(d, ui::vbKeyReturn);
            });
    std::vector<std::string> esperado;
    // The root's key is just "A", so taking that letter off gives the empty first entry. For
    // DESCRIPCION the expected list is empty but not null, which would read as "<nada>".
    if (campo != "DESCRIPCION") esperado = {"", "1", "12", "2", "21"};
    EXPECT_EQ(Textos(f.Valores), esperado);
  }
}

TEST_F(ArbolConsulta, TickedPositionsAreLookedUp) {
  Ejecutar("CREATE TABLE T_POS (Codigo VARCHAR(10), Descripcion VARCHAR(20))");
  // 0199 is not in the table of positions, and 0101 comes with a trailing blank. Both hang from 01
  // and are ticked along with it; 02 is not.
  Ejecutar("INSERT INTO T_POS VALUES ('01', 'a'), ('0101 ', 'b'), ('0199', 'no existe'), ('02', 'c')");
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM T_POS", "IdPosicion", true, [](Lib_FrmCons3Tree& d) {
    ui::MarcarNodo(d.TreeV, d.TreeV.Nodes("A01"), true);
    ui::Clic(d.CmdAceptar);
  });
  // 0199 is dropped because the lookup does not find it, and 0101 is returned without its trailing
  // blank.
  EXPECT_EQ(Textos(f.Valores), (std::vector<std::string>{"01", "0101"}));
}

TEST_F(ArbolConsulta, AcceptingLooksTheCodeUp) {
  // An account whose code begins with blanks, to check that the lookup finds it and returns it
  // with them.
  Ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('   A99', 'Cuenta rellena', 0)");
  struct Caso {
    std::string sql, campo, clave;
    // A Variant, because the type counts as well as the text: a code that is not found gives an
    // empty string, while a field that is not handled leaves the value Empty.
    Variant esperado;
  } casos[] = {
      {"V_TA_FAMILIAS", "IdFamilia", "A101", "101"},
      {"V_TA_FAMILIAS", "IDFAMILIA", "A", ""},  // the root: the empty code is not found
      {"SELECT IdPosicion, Descripcion FROM MA_POSICIONES", "IDPOSICION", "A0101", "0101"},
      {"SELECT Codigo, Descripcion FROM TA_CCOSTO", "CODIGO", "AA10", "A10"},
      // not a cost centre: the account
      {"SELECT Codigo, Descripcion FROM MA_CUENTAS WHERE Codigo LIKE '11%'", "Codigo", "A1101", "1101"},
      {"SELECT Codigo, Descripcion FROM MA_CUENTAS WHERE Codigo LIKE '%A99'", "CODIGO", "A   A99", "   A99"},
      {"SELECT IdPosicion, Descripcion FROM MA_POSICIONES", "CODIGO", "A0101", ""},  // in neither table
      {"SELECT IdPosicion, Descripcion FROM MA_POSICIONES", "DESCRIPCION", "A0101", Variant()},  // untouched
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo + " " + c.clave);
    Lib_FrmCons3Tree f;
    Mostrar(f, formularios, c.sql, c.campo, false, [&](Lib_FrmCons3Tree& d) {
      ui::ClicNodo(d.TreeV, d.TreeV.Nodes(c.clave));
      ui::Clic(d.CmdAceptar);
    });
    // The text alone would not separate an empty string from an Empty value, since both read as
    // "".
    EXPECT_EQ(f.ValorDevuelto.Tipo(), c.esperado.Tipo());
    EXPECT_EQ(f.ValorDevuelto.Texto(), c.esperado.Texto());
    ASSERT_NE(f.Valores, nullptr);
    // Without ticks the result goes to ValorDevuelto only, and Valores stays as an empty
    // collection.
    EXPECT_TRUE(f.Valores->empty());
  }
}

TEST_F(ArbolConsulta, DoubleClickAccepts) {
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM TA_CCOSTO", "CODIGO", false, [](Lib_FrmCons3Tree& d) {
    // The double click both selects the node and accepts it, without the Aceptar button.
    ui::DobleClicNodo(d.TreeV, d.TreeV.Nodes("AB2"));
  });
  EXPECT_EQ(f.ValorDevuelto.Texto(), "B2");
}

// Accepting with no node selected reports the failure; leaving keeps the dialog open.
TEST_F(ArbolConsulta, AcceptanceFailureLeavesTheDialogOpen) {
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM TA_CCOSTO", "CODIGO", false, [&](Lib_FrmCons3Tree& d) {
    // Takes away the selection, so that Aceptar has no node to read a code from.
    d.TreeV.SelectedItem(nullptr);
    // Queued before the click, because the error box opens and is answered inside it.
    guion.Responder(vb::Abort);
    ui::Clic(d.CmdAceptar);
    EXPECT_EQ(guion.Ultima().titulo, " - CmdAceptar_Click Aviso al operador!!! - 2 ");
    EXPECT_TRUE(d.Visible());
    EXPECT_TRUE(d.ValorDevuelto.IsEmpty());
    // The failed acceptance left the dialog open, so it has to be hidden here or the modal Show
    // would not return.
    d.Hide();
  });
}

TEST_F(ArbolConsulta, CancelReturnsNothing) {
  Lib_FrmCons3Tree f;
  // Given a collection beforehand, so that finding it null afterwards shows that the cancel
  // released it.
  f.CmpsDevueltos = NuevaColeccion<std::string>();
  Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM TA_CCOSTO", "CODIGO", true, [](Lib_FrmCons3Tree& d) {
    // There is a ticked node to lose, so the null Valores below is the work of the cancel.
    ui::MarcarNodo(d.TreeV, d.TreeV.Nodes("AA1"), true);
    ui::PulsarTecla(d.TreeV, ui::vbKeyEscape);
  });
  // Cancelling sets an empty string, which differs from the Empty value of a dialog that was never
  // answered.
  EXPECT_EQ(f.ValorDevuelto.Tipo(), VarTipo::String);
  EXPECT_EQ(f.ValorDevuelto.Texto(), "");
  EXPECT_EQ(f.Valores, nullptr);
  EXPECT_EQ(f.CmpsDevueltos, nullptr);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());  // hidden, not closed
}

TEST_F(ArbolConsulta, ClosingTheWindowClearsTheTree) {
  Lib_FrmCons3Tree f;
  Mostrar(f, formularios, "SELECT Codigo, Descripcion FROM TA_CCOSTO", "CODIGO", false, [](Lib_FrmCons3Tree& d) {
    EXPECT_TRUE(d.Unload(ui::vbFormControlMenu));
  });
  EXPECT_FALSE(f.Loaded());
  // Not even the root remains, whereas a search without results keeps it.
  EXPECT_EQ(f.TreeV.Nodes.Count(), 0);
  // Closing the window is not a cancel: the value stays Empty and Valores stays as an empty
  // collection, where a cancel leaves an empty string and a null.
  EXPECT_TRUE(f.ValorDevuelto.IsEmpty());
  ASSERT_NE(f.Valores, nullptr);
  EXPECT_TRUE(f.Valores->empty());
}

TEST_F(ArbolConsulta, PictureOfTheDialog) {
  Lib_FrmCons3Tree f;
  auto ruta = kes::test::RutaImagen("Lib_FrmCons3Tree.png");
  // Removes the picture of an earlier run, so that a failed save cannot go unnoticed by reading
  // the old file.
  fs::remove(ruta);
  Mostrar(f, formularios, "v_ta_familias", "IDFAMILIA", true, [&](Lib_FrmCons3Tree& d) {
    EXPECT_EQ(d.Caption(), "Consulta...");
    EXPECT_EQ(d.ScaleWidth(), 5910);
    EXPECT_EQ(d.ScaleHeight(), 4755);
    EXPECT_EQ(d.BorderStyle(), ui::vbSizableToolWindow);
    EXPECT_FALSE(d.ShowInTaskbar());
    EXPECT_TRUE(d.KeyPreview());
    d.TreeV.Nodes("A1").Expanded(true);
    ui::MarcarNodo(d.TreeV, d.TreeV.Nodes("A10"), true);
    d.CmbSearch(0).Text("Herr");
    ASSERT_TRUE(ui::GuardarImagen(d, ruta.string()));
    d.Hide();
  });
  QImage img(QString::fromStdString(ruta.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  // The form measures in twips, 15 to a pixel at 96 dpi: 5910 twips make a picture 394 pixels
  // wide.
  EXPECT_EQ(img.width() * 15, f.ScaleWidth());
}

}  // namespace
