// Unit equivalences on the demo database.
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/utiles_comunes.h"
#include "pricing/stock.h"
#include "tests/data/base_dll.h"

using namespace kes;
using namespace kes::test;
namespace ado = kes::ado;

namespace {

// Fixture over the demo database. Base has to run first in a test, since it opens the database and
// fills in the two article codes. Buscar then gathers the output parameters of
// IdArticuloTieneEquivalencias in one Resultado.
struct Equivalencias : BaseDll {
  std::string cable;  // a cable sold in rolls of 100 m (base unit "  RL")
  std::string latex;  // a 4-litre latex paint (base unit "  LT")

  DB_Dll& Base() {
    DB_Dll& db = Demo();
    cable = Uno(db, "SELECT MIN(IdArticulo) FROM V_MA_ARTICULOS WHERE IdFamilia = '30' AND IdUnidad = '  RL'");
    latex = Uno(db, "SELECT MIN(IdArticulo) FROM V_MA_ARTICULOS WHERE IdFamilia = '20' AND Descripcion LIKE '% 4 l'");
    return db;
  }
  static std::string Uno(DB_Dll& db, const std::string& sql) {
    ado::Recordset rs = db.gCnn.Execute(sql);
    // MIN over no rows still returns one row holding Null, which becomes an empty code here.
    std::string v = rs(0).Value().IsNull() ? "" : rs(0).Value().ToText();
    rs.Close();
    return v;
  }

  struct Resultado {
    bool hay;
    std::string operador, unidadBase;
    double coeficiente;
    bool sinUnidad;
  };
  static Resultado Buscar(const std::string& articulo, const std::string& unidad, std::string unidadBase = "") {
    // The starting values show what the call writes. When no row is found, operador is still
    // "previo", while coeficiente has gone from -1 to 0.
    Resultado r{false, "previo", std::move(unidadBase), -1, true};
    r.hay = Stock::IdArticuloTieneEquivalencias(articulo, unidad, r.operador, r.unidadBase, r.coeficiente,
                                                r.sinUnidad);
    return r;
  }
};

TEST_F(Equivalencias, BaseUnitOfAnArticle) {
  Base();
  // The unit comes back trimmed although it is stored as "  RL", and the article code works with
  // or without its padding.
  EXPECT_EQ(Stock::ObtieneUnidadArticulo(cable), "RL");
  EXPECT_EQ(Stock::ObtieneUnidadArticulo(Trim(cable)), "RL");
  EXPECT_EQ(Stock::ObtieneUnidadArticulo("NO EXISTE"), "");
  // The quote in the code must not break the query: the result is empty and no dialog appears.
  EXPECT_EQ(Stock::ObtieneUnidadArticulo("O'Brien"), "");
  EXPECT_TRUE(guion.Cajas().empty());
}

// Without a base unit nothing is looked up in S_TA_EQUIV (the table is gone: a query would fail).
TEST_F(Equivalencias, NoBaseUnitGivesFalseWithoutLookingForRows) {
  DB_Dll& db = Base();
  // One article has a Null unit and the other a blank one. Both must give the same result as an
  // article that does not exist.
  db.gCnn.Execute("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad) VALUES "
                  "('                   SINUNI', 'Sin unidad', NULL), ('                   BLANCA', 'Blanca', '    ')");
  db.gCnn.Execute("DROP TABLE S_TA_EQUIV");
  for (const char* articulo : {"SINUNI", "BLANCA", "NO EXISTE"}) {
    Resultado r = Buscar(articulo, "MT");
    EXPECT_FALSE(r.hay) << articulo;
    EXPECT_TRUE(r.sinUnidad) << articulo;
    EXPECT_EQ(r.coeficiente, 0) << articulo;
    EXPECT_EQ(r.operador, "previo") << articulo;
    EXPECT_EQ(r.unidadBase, "") << articulo;
  }
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Equivalencias, DirectRowFirstThenReverse) {
  DB_Dll& db = Base();
  Resultado r = Buscar(cable, " MT ");
  EXPECT_TRUE(r.hay);
  // The direct row says that one roll is 100 metres. A price per roll is divided by it: 21000 /
  // 100 = 210 per metre.
  EXPECT_EQ(r.operador, "/");
  EXPECT_EQ(r.coeficiente, 100);
  EXPECT_EQ(r.unidadBase, "RL");
  EXPECT_FALSE(r.sinUnidad);
  EXPECT_EQ(Stock::AplicaEquivalencia(Money::FromLong(21000), r.operador, r.coeficiente), Money::FromLong(210));

  r = Buscar(Trim(latex), "UN");
  EXPECT_TRUE(r.hay);
  EXPECT_EQ(r.operador, "/");
  // The base unit is the litre and a litre is a quarter of the tin, so dividing by 0.25 makes the
  // tin cost four times the litre.
  EXPECT_EQ(r.coeficiente, 0.25);

  // Without the direct row, the reverse one from metres to rolls is used. Its 0.01 multiplies
  // instead of dividing, so the price per metre is still 210.
  db.gCnn.Execute("DELETE FROM S_TA_EQUIV WHERE IDUNIDAD = '  RL' AND IDUNIDAD_EQUIV = '  MT'");
  r = Buscar(cable, "MT");
  EXPECT_TRUE(r.hay);
  EXPECT_EQ(r.operador, "*");
  EXPECT_EQ(r.coeficiente, 0.01);
  EXPECT_EQ(Stock::AplicaEquivalencia(Money::FromLong(21000), r.operador, r.coeficiente), Money::FromLong(210));

  r = Buscar(cable, "KG");
  EXPECT_FALSE(r.hay);
  // Neither direction has a row. The base unit is still handed back, which tells this result apart
  // from an article without a unit.
  EXPECT_EQ(r.operador, "previo");
  EXPECT_EQ(r.coeficiente, 0);
  EXPECT_EQ(r.unidadBase, "RL");
  EXPECT_FALSE(r.sinUnidad);
  EXPECT_TRUE(guion.Cajas().empty());
}

TEST_F(Equivalencias, GivenBaseUnitIsUsedWithoutTheMaster) {
  DB_Dll& db = Base();
  db.gCnn.Execute("INSERT INTO S_TA_EQUIV VALUES ('                    FUERA', '  BL', '  UN', 12)");
  // Not in the master: reading it would find no unit.
  Resultado r = Buscar("FUERA", "UN", "BL");
  EXPECT_TRUE(r.hay);
  EXPECT_EQ(r.operador, "/");
  EXPECT_EQ(r.coeficiente, 12);
  EXPECT_EQ(r.unidadBase, "BL");
  // A given unit wins over the master's: metres to rolls is the cable's reverse direction.
  r = Buscar(cable, "RL", "MT");
  // With metres as the base, the row that was the reverse one before is now the direct one, so its
  // 0.01 comes with "/".
  EXPECT_TRUE(r.hay);
  EXPECT_EQ(r.operador, "/");
  EXPECT_EQ(r.coeficiente, 0.01);
  // Quotes in codes are data.
  r = Buscar("x' OR '1'='1", "MT", "RL");
  EXPECT_FALSE(r.hay);
  EXPECT_TRUE(guion.Cajas().empty());
}

// The direct query fails: its own dialog (Abort), then the routine's dialog; 5 goes on with
// the reverse row.
TEST_F(Equivalencias, FailingQueryGoesOn) {
  Base();
  // The failure hits the next statement run. Buscar is given "RL" as the base unit so that this is
  // the direct query and not the reading of the article's unit.
  ado::inyector::FallarProxima({err::EFail, 0, "42000", "Invalid object name 'S_TA_EQUIV'."});
  // The answers are used in order: Abort for the dialog of AbrirRecordset, Ignore for the
  // routine's own.
  guion.Responder(vb::Abort).Responder(vb::Ignore);
  Resultado r = Buscar(cable, "MT", "RL");
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_NE(guion.Cajas()[0].titulo.find("AbrirRecordset"), std::string::npos) << guion.Cajas()[0].titulo;
  EXPECT_NE(guion.Cajas()[1].titulo.find(" - IdArticuloTieneEquivalencias"), std::string::npos)
      << guion.Cajas()[1].titulo;
  EXPECT_TRUE(r.hay);
  EXPECT_EQ(r.operador, "*");
  EXPECT_EQ(r.coeficiente, 0.01);
}

// A Null coefficient fails where it is read; the answer decides what comes back.
TEST_F(Equivalencias, NullCoefficient) {
  struct Caso {
    int respuesta;
    bool hay;
    std::string operador;
  } casos[] = {{vb::Ignore, true, "/"}, {vb::Abort, false, "previo"}};
  DB_Dll& db = Base();
  db.gCnn.Execute("UPDATE S_TA_EQUIV SET Coeficiente = NULL WHERE IDUNIDAD = '  RL'");
  for (auto& c : casos) {
    guion.Responder(c.respuesta);
    Resultado r = Buscar(cable, "MT");
    EXPECT_NE(guion.Ultima().titulo.find(" - IdArticuloTieneEquivalencias"), std::string::npos);
    EXPECT_EQ(r.hay, c.hay) << c.respuesta;
    EXPECT_EQ(r.operador, c.operador) << c.respuesta;
    EXPECT_EQ(r.coeficiente, 0) << c.respuesta;
  }
  EXPECT_EQ(guion.Cajas().size(), 2u);
}

TEST(AplicaEquivalencia, Cases) {
  // A coefficient of 0 leaves the amount as it is, and an operator other than "/" or "*" gives 0.
  // Results have four decimals with ties to the even digit: 0.0005 / 2 = 0.00025 gives 0.0002,
  // while 0.0007 / 2 = 0.00035 gives 0.0004.
  struct Caso {
    const char* importe;
    const char* operador;
    double coeficiente;
    const char* esperado;
  } casos[] = {
      {"1500", "/", 100, "15"},      {"15", "*", 100, "1500"},        {"0", "*", 100, "0"},
      {"1500", "*", 0, "1500"},      {"1500", "/", 0, "1500"},        {"1500", "", 100, "0"},
      {"1500", "x", 100, "0"},       {"0.0005", "/", 2, "0.0002"},    {"0.0007", "/", 2, "0.0004"},
      {"10", "/", 3, "3.3333"},      {"-30", "*", 0.5, "-15"},
  };
  for (auto& c : casos)
    EXPECT_EQ(Stock::AplicaEquivalencia(*Money::Parse(c.importe), c.operador, c.coeficiente),
              *Money::Parse(c.esperado))
        << c.importe << " " << c.operador << " " << c.coeficiente;
  // The product does not fit in Money and must raise Overflow instead of giving a wrong amount.
  EXPECT_EQ(test::NumeroError([] { Stock::AplicaEquivalencia(*Money::Parse("900000000000000"), "*", 2); }),
            err::Overflow);
}

}  // namespace
