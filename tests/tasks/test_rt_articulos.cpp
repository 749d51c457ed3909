// Article cost recalculation on the demo database (2 configured decimals). The tests' own task
// "  T9" costs 100 an hour; article RT1 is marked for cost updating, RT0 is not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/regional.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "tasks/rt_articulos.h"
#include "tests/data/base_dll.h"
#include "tests/support/otro_puesto.h"

using namespace kes;
using namespace kes::test;

namespace {

Money M(const char* t) { return *Money::Parse(t); }
std::string Art(const std::string& c) { return "'" + std::string(25 - c.size(), ' ') + c + "'"; }

struct Confirmacion : ui::Formulario {
  ui::ProgressBar PBActualizando{this, "PBActualizando"};
  Confirmacion() : Formulario("FrmConfirmaTareas") {}
};

struct Recalculo : BaseDll {
  Confirmacion forma;

  Recalculo() {
    FijarRegionalArgentina();
    Demo();
    Sql("INSERT INTO V_TA_LABORES (IdTarea, Descripcion, ValorCosto) VALUES ('  T9', 'Prueba', 100)");
    Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto, Moneda) VALUES "
        "(" + Art("RT1") + ", 'Armado', '  UN', 1, 1, '   1'), (" + Art("RT0") + ", 'Fijo', '  UN', 777, 0, '   1'), "
        "(" + Art("RTI") + ", 'Insumo', '  UN', 41.30, 0, '   1')");
    Sql("INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) VALUES (" + Art("RT1") +
        ", '  T9', 90, 30), (" + Art("RT0") + ", '  T9', 60, 0)");
  }
  static void Sql(const std::string& sql) { gDbDll().gCnn.Execute(sql); }
  static Money Costo(const std::string& articulo) {
    ado::Recordset rs = gDbDll().gCnn.Execute("SELECT Costo FROM V_MA_ARTICULOS WHERE IdArticulo = " + Art(articulo));
    Money m = rs(0).Value().ToMoney();
    rs.Close();
    return m;
  }
  // The number of refused updates.
  long Recalcular(const std::string& tarea = "T9") {
    const ResultadoPase r = RT_ARTICULOS::RecalculaCostoArticulos(forma.PBActualizando, tarea, "1");
    EXPECT_FALSE(r.deshecho) << r.motivo;
    return r.rechazadas;
  }
  // n more articles marked for updating, each with RT1's task input (90.5 minutes of T9) and
  // a cost of 1.
  static void Recetas(int n) {
    const std::string serie = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                              std::to_string(n) + ") ";
    Sql(serie + "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto, Moneda) "
                "SELECT printf('%25d', 800000 + i), 'Receta ' || i, '  UN', 1, 1, '   1' FROM n");
    Sql(serie + "INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) "
                "SELECT printf('%25d', 800000 + i), '  T9', 90, 30 FROM n");
  }
  // Articles marked for updating that hold the cost.
  static long ConCosto(const char* costo) {
    return Contar(gDbDll(), std::string("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE ActualizaCosto = 1 AND Costo = ") +
                                costo);
  }
  ResultadoPase Pase() { return RT_ARTICULOS::RecalculaCostoArticulos(forma.PBActualizando, "T9", "1"); }
  // RT1 takes `cantidad` of RTI stated in boxes of 12 units ("  BL").
  static void Insumo(const char* cantidad, bool directa) {
    Sql("INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + Art("RT1") +
        ", " + Art("RTI") + ", '  BL', " + cantidad + ")");
    Sql(std::string("INSERT INTO S_TA_EQUIV VALUES (") + Art("RTI") + (directa ? ", '  UN', '  BL', 12)" : ", '  BL', '  UN', 12)"));
  }
};

TEST(HorasDeMinutos, MinutesAndSecondsToHours) {
  struct Caso {
    const char* minutos;
    int16_t segundos;
    const char* total;
    const char* horas;
  } casos[] = {{"90", 30, "90.5", "1.5083"}, {"0", 0, "0", "0"}, {"59", 59, "59.9833", "0.9997"}, {"120", 0, "120", "2"}};
  for (const Caso& c : casos) {
    Money minutos = M(c.minutos);
    EXPECT_EQ(RT_ARTICULOS::HorasDeMinutos(minutos, c.segundos), M(c.horas)) << c.minutos;
    EXPECT_EQ(minutos, M(c.total)) << c.minutos;
  }
}

TEST_F(Recalculo, TaskTimeAndInputsConvertedIntoTheRecipesUnit) {
  EXPECT_EQ(Recalcular(), 0);
  EXPECT_EQ(Costo("RT1"), M("150.83"));
  EXPECT_EQ(Costo("RT0"), Money::FromLong(777));
  EXPECT_EQ(forma.PBActualizando.Value(), 100);

  Insumo("6", true);  // 41.30 a unit is 3.4417 a box
  EXPECT_EQ(Recalcular(" T9 "), 0);
  EXPECT_EQ(Costo("RT1"), M("171.48"));

  Sql("DELETE FROM V_MA_INSUMOS");
  Sql("DELETE FROM S_TA_EQUIV WHERE IdArticulo = " + Art("RTI"));
  Insumo("0.5", false);  // the reverse row: 495.60 a box
  EXPECT_EQ(Recalcular(), 0);
  EXPECT_EQ(Costo("RT1"), M("398.63"));
  EXPECT_EQ(Costo("RT0"), Money::FromLong(777));
  EXPECT_TRUE(guion.Cajas().empty());
}

// An input without equivalence is shown once and keeps the article's cost; the article is
// listed at the end.
TEST_F(Recalculo, InputWithoutEquivalenceKeepsTheCost) {
  Sql("INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + Art("RT1") +
      ", " + Art("RTI") + ", '  KG', 2)");
  guion.Responder(vb::OK).Responder(vb::OK);
  EXPECT_EQ(Recalcular(), 0);
  EXPECT_EQ(Costo("RT1"), Money::FromLong(1));
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Cajas()[0].prompt, "No tiene equivalencia informada");
  EXPECT_EQ(guion.Cajas()[0].titulo, "ATENCION");
  EXPECT_EQ(guion.Cajas()[0].estilo, vb::OKOnly + vb::Information);
  EXPECT_NE(guion.Cajas()[1].prompt.find("RT1: un insumo no tiene equivalencia"), std::string::npos)
      << guion.Cajas()[1].prompt;
}

TEST_F(Recalculo, MissingInputArticleKeepsTheCost) {
  Sql("INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + Art("RT1") +
      ", " + Art("NOHAY") + ", NULL, 2)");
  guion.Responder(vb::OK).Responder(vb::OK);
  EXPECT_EQ(Recalcular(), 0);
  EXPECT_EQ(Costo("RT1"), Money::FromLong(1));
  ASSERT_EQ(guion.Cajas().size(), 2u);
  EXPECT_EQ(guion.Cajas()[0].prompt, "El Artículo informado no existe!!!");
  EXPECT_NE(guion.Cajas()[1].prompt.find("RT1: un insumo no existe"), std::string::npos);
}

// Recipes sharing an input: the same cost for all of them; an input whose lookup fails shows
// its box at every recipe that uses it, as each asks again.
TEST_F(Recalculo, AnInputSharedByRecipesCostsTheSameAndAFailingOneIsShownAtEachUse) {
  Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto, Moneda) VALUES (" +
      Art("RT2") + ", 'Otro armado', '  UN', 1, 1, '   1')");
  Sql("INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) VALUES (" + Art("RT2") + ", '  T9', 90, 30)");
  for (const char* receta : {"RT1", "RT2"})
    Sql("INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + Art(receta) +
        ", " + Art("RTI") + ", '  UN', 2)");
  EXPECT_EQ(Recalcular(), 0);
  EXPECT_EQ(Costo("RT1"), M("233.43"));  // 150.83 of the task and 2 x 41.30
  EXPECT_EQ(Costo("RT2"), M("233.43"));
  EXPECT_TRUE(guion.Cajas().empty());

  for (const char* receta : {"RT1", "RT2"})
    Sql("INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES (" + Art(receta) +
        ", " + Art("NOHAY") + ", NULL, 1)");
  Sql("UPDATE V_MA_ARTICULOS SET Costo = 5 WHERE IdArticulo = " + Art("RTI"));
  guion.Responder(vb::OK).Responder(vb::OK).Responder(vb::OK);
  EXPECT_EQ(Recalcular(), 0);
  ASSERT_EQ(guion.Cajas().size(), 3u);
  EXPECT_EQ(guion.Cajas()[0].prompt, "El Artículo informado no existe!!!");
  EXPECT_EQ(guion.Cajas()[1].prompt, "El Artículo informado no existe!!!");
  EXPECT_EQ(Costo("RT1"), M("233.43"));  // kept, with the input's old cost
  EXPECT_EQ(Costo("RT2"), M("233.43"));
}

// A Null time stops only its own article.
TEST_F(Recalculo, FailingArticleIsReportedAndTheNextOneIsUpdated) {
  Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto) VALUES (" + Art("RT2") +
      ", 'Sin tiempo', '  UN', 5, 1)");
  Sql("DELETE FROM V_MA_INSUMOSTAREAS WHERE IdArticulo = " + Art("RT1"));
  Sql("INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) VALUES (" + Art("RT2") +
      ", '  T9', NULL, 0), (" + Art("RT1") + ", '  T9', 90, 30)");
  guion.Responder(vb::OK);
  EXPECT_EQ(Recalcular(), 0);
  ASSERT_EQ(guion.Cajas().size(), 1u);
  EXPECT_EQ(guion.Ultima().titulo, "Aviso al Operador - RecalculaCostoArticulos - RT2");
  EXPECT_EQ(Costo("RT2"), Money::FromLong(5));
  EXPECT_EQ(Costo("RT1"), M("150.83"));
}

// EjecutaConsultaSQL keeps a refused statement to itself: the count tells the caller.
TEST_F(Recalculo, RefusedUpdatesAreCounted) {
  Sql("CREATE TRIGGER rechaza BEFORE UPDATE OF Costo ON V_MA_ARTICULOS WHEN NEW.IdArticulo = " + Art("RT1") +
      " BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
  EXPECT_EQ(Recalcular(), 1);
  EXPECT_EQ(Costo("RT1"), Money::FromLong(1));
  EXPECT_TRUE(guion.Cajas().empty());
}

// The run's updates share transactions: one the engine rolls back whole for an article leaves
// that article's cost and still stores the articles before and after it.
TEST_F(Recalculo, ArticleThatRollsBackTheTransactionKeepsTheOthers) {
  Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto) VALUES (" + Art("RT2") +
      ", 'Rechazado', '  UN', 5, 1), (" + Art("RT3") + ", 'Otro', '  UN', 6, 1)");
  Sql("INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) VALUES (" + Art("RT2") +
      ", '  T9', 60, 0), (" + Art("RT3") + ", '  T9', 30, 0)");
  Sql("CREATE TRIGGER rechaza BEFORE UPDATE OF Costo ON V_MA_ARTICULOS WHEN NEW.IdArticulo = " + Art("RT2") +
      " BEGIN SELECT RAISE(ROLLBACK, 'rechazado'); END");
  EXPECT_EQ(Recalcular(), 1);
  EXPECT_EQ(Costo("RT1"), M("150.83"));
  EXPECT_EQ(Costo("RT2"), Money::FromLong(5));
  EXPECT_EQ(Costo("RT3"), Money::FromLong(50));
  EXPECT_EQ(gDbDll().gCnn.NivelTransaccion(), 0);
  EXPECT_TRUE(guion.Cajas().empty());
}

// The pass lands whole or not at all: a network fault at its 300th cost update, or a COMMIT
// that another workstation's read holds past the time-out, leaves all 321 articles as they
// were, with no transaction left open; the same pass then stores every one.
TEST_F(Recalculo, AFaultAtThe300thWriteOrARefusedCommitLeavesEveryArticleAsItWas) {
  Recetas(320);
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    const char* motivo;
  };
  test::OtroPuesto otro(carpeta.Archivo("EMPRESA.db"));
  const Caso casos[] = {
      {"fault",
       [] {
         ado::inyector::FallarSentencia(300, "update v_ma_articulos", {err::EFail, 11, "08S01", "General network error."});
       },
       "General network error."},
      {"commit",
       [&] {
         gDbDll().gCnn.SetCommandTimeout(1);
         ASSERT_EQ(otro.RetenerLectura(), SQLITE_OK);
       },
       "Se superó el tiempo de espera de la solicitud de bloqueo"}};
  for (const Caso& c : casos) {
    c.preparar();
    const ResultadoPase r = Pase();
    EXPECT_TRUE(r.deshecho) << c.nombre;
    EXPECT_NE(r.motivo.find(c.motivo), std::string::npos) << r.motivo;
    EXPECT_EQ(ConCosto("1"), 321) << c.nombre;
    EXPECT_EQ(gDbDll().gCnn.NivelTransaccion(), 0);
    otro.Soltar();
    ado::inyector::Limpiar();
  }
  EXPECT_TRUE(guion.Cajas().empty());
  EXPECT_EQ(Recalcular(), 0);
  EXPECT_EQ(ConCosto("150.83"), 321);
}

// The demo's recipes: every input has its equivalence; the kit is not marked for updating.
TEST_F(Recalculo, DemoRecipes) {
  EXPECT_EQ(Recalcular("1"), 0);
  EXPECT_GT(Costo("96001"), M("13574.7"));  // more than the labour alone
  EXPECT_GT(Costo("96002"), Money::FromLong(36000));
  EXPECT_EQ(Costo("96003"), Money::FromLong(5000));
  EXPECT_TRUE(guion.Cajas().empty());
}

}  // namespace
