// Article cost recalculation of 20,000 articles (3 task inputs and 5 inputs each, one of them
// stated in another unit) through RecalculaCostoArticulos, against one set-based UPDATE that
// computes the same costs. The data keep every amount exact at two decimals, so the two agree
// without rounding ties; the benchmark checks that they do before timing them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "common/ado/ado.h"
#include "common/programa.h"
#include "common/regional.h"
#include "common/ui/controles.h"
#include "common/ui/formulario.h"
#include "bench/base_demo.h"
#include "data/db_dll.h"
#include "tasks/rt_articulos.h"

using namespace kes;

namespace {

// Builds a database of recipe articles, works out their costs in two ways and times both. main
// creates the Qt application, then calls Coinciden, which fills the database through base(), runs
// each way from zeroed costs and compares the results; a mismatch ends the program before any
// timing. The two benchmarks run on the database that Coinciden leaves behind and do not build it
// themselves, so that call has to stay ahead of Correr.
constexpr int kArticulos = 20000;

// Cost is labour plus inputs. For article 700012 (i = 12) the tasks give 0.5 h * 100 + 0.75 h *
// 150 + 1.5 h * 90 = 297.5 and the inputs 25 + 9.6 + 3 + 40 + 2 * 24 / 0.5 = 173.6, so Costo
// becomes 471.1. An input in another unit with no S_TA_EQUIV row divides by NULL, and SUM skips
// it. The inputs have ActualizaCosto = 0, so the statement does not change a cost it also reads.
const char* kActualizacion =
    "UPDATE V_MA_ARTICULOS SET Costo = "
    "(SELECT COALESCE(SUM(round((t.Minutos + t.Segundos / 60.0) / 60.0, 4) * l.ValorCosto), 0) "
    " FROM V_MA_INSUMOSTAREAS t JOIN V_TA_LABORES l ON l.IdTarea = t.IdTarea "
    " WHERE t.IdArticulo = V_MA_ARTICULOS.IdArticulo) + "
    "(SELECT COALESCE(SUM(i.Cantidad * CASE WHEN i.IdUnidadInsumo = a.IdUnidad THEN a.Costo "
    "                                    ELSE a.Costo / e.Coeficiente END), 0) "
    " FROM V_MA_INSUMOS i JOIN V_MA_ARTICULOS a ON a.IdArticulo = i.IdArticuloInsumo "
    " LEFT JOIN S_TA_EQUIV e ON e.IdArticulo = a.IdArticulo AND e.IDUNIDAD = a.IdUnidad "
    "  AND e.IDUNIDAD_EQUIV = i.IdUnidadInsumo "
    " WHERE i.IdArticulo = V_MA_ARTICULOS.IdArticulo) "
    "WHERE ActualizaCosto = 1 AND IdArticulo IN (SELECT IdArticulo FROM V_MA_INSUMOSTAREAS WHERE IdTarea = '  B1')";

// Exists to own the progress bar that RecalculaCostoArticulos takes as an argument.
struct Confirmacion : ui::Formulario {
  ui::ProgressBar PBActualizando{this, "PBActualizando"};
  Confirmacion() : Formulario("FrmConfirmaTareas") {}
};

// The demo database with three bench tasks, five input articles and the recipe articles.
struct Base : bench::BaseDemo {
  Base() : BaseDemo("recalculo") {
    FijarRegionalArgentina();
    DB_Dll& d = gDbDll();
    ado::Connection cn = d.gCnn;
    cn.Execute("INSERT INTO V_TA_LABORES (IdTarea, Descripcion, ValorCosto) VALUES "
               "('  B1', 'Corte', 100), ('  B2', 'Armado', 150), ('  B3', 'Control', 90)");
    // Codes are padded on the left to 25 characters, the width printf('%25d') gives the recipe
    // codes; the joins compare them as text.
    cn.Execute("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto, Moneda) VALUES "
               "('                      BI1', 'Insumo 1', '  UN', 12.5, 0, '   1'), "
               "('                      BI2', 'Insumo 2', '  KG', 3.2, 0, '   1'), "
               "('                      BI3', 'Insumo 3', '  MT', 0.75, 0, '   1'), "
               "('                      BI4', 'Insumo 4', '  UN', 40, 0, '   1'), "
               "('                      BI5', 'Insumo 5', '  UN', 24, 0, '   1')");
    // With a coefficient of 0.5, BI5's cost of 24 per UN becomes 48 per BL, the unit the recipes
    // state. The values go in by position, so they must follow the table's column order.
    cn.Execute("INSERT INTO S_TA_EQUIV VALUES ('                      BI5', '  UN', '  BL', 0.5)");
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kArticulos) + ") ";
    // One transaction around the nine bulk inserts, so that SQLite commits once.
    cn.Execute("BEGIN");
    cn.Execute(n + "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto, Moneda) "
                   "SELECT printf('%25d', 700000 + i), 'Receta ' || i, '  UN', 0, 1, '   1' FROM n");
    const char* tareas[][3] = {{"  B1", "30", "15"}, {"  B2", "45", "30"}, {"  B3", "90", "45"}};
    // Minutes move in quarter hours: B1 gets 30, 45, 60 or 75 as i % 4 goes from 0 to 3. The hours
    // are then exact at the four decimals the UPDATE rounds to.
    for (auto& t : tareas)
      cn.Execute(n + "INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) "
                     "SELECT printf('%25d', 700000 + i), '" + t[0] + "', " + t[1] + " + i % 4 * 15, 0 FROM n");
    const char* insumos[][3] = {{"BI1", "  UN", "2"}, {"BI2", "  KG", "3"}, {"BI3", "  MT", "4"},
                                {"BI4", "  UN", "1"}, {"BI5", "  BL", "2"}};
    for (auto& e : insumos)
      cn.Execute(n + "INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad) "
                     "SELECT printf('%25d', 700000 + i), '" + std::string(25 - 3, ' ') + e[0] + "', '" + e[1] +
                     "', " + e[2] + " + i % 3 FROM n");
    cn.Execute("COMMIT");
  }
  static std::map<std::string, Money> Costos() {
    std::map<std::string, Money> m;
    ado::Recordset rs = gDbDll().gCnn.Execute("SELECT IdArticulo, Costo FROM V_MA_ARTICULOS WHERE ActualizaCosto = 1");
    while (!rs.Eof()) {
      m[rs(0).Value().ToText()] = rs(1).Value().ToMoney();
      rs.MoveNext();
    }
    rs.Close();
    return m;
  }
  static void Limpiar() { gDbDll().gCnn.Execute("UPDATE V_MA_ARTICULOS SET Costo = 0 WHERE ActualizaCosto = 1"); }
};

Base& base() {
  static Base b;
  return b;
}

// Both ways give the same costs on these data.
bool Coinciden() {
  // Limpiar and Costos are static and go straight to gDbDll, so the database has to be built
  // first.
  base();
  Confirmacion f;
  Base::Limpiar();
  RT_ARTICULOS::RecalculaCostoArticulos(f.PBActualizando, "B1", "1");
  auto uno = Base::Costos();
  // Zeroed again, or costs left by the first way could pass for results of the UPDATE.
  Base::Limpiar();
  gDbDll().gCnn.Execute(kActualizacion);
  auto otro = Base::Costos();
  size_t distintos = 0;
  for (auto& [k, v] : uno)
    if (otro[k] != v) ++distintos;
  std::printf("articles compared: %zu, different: %zu\n", uno.size(), distintos);
  // The size test keeps an empty or short read from counting as agreement.
  return distintos == 0 && uno.size() >= kArticulos;
}

void BM_RecalculaCostoArticulos(benchmark::State& state) {
  Confirmacion f;
  for (auto _ : state) {
    const ResultadoPase r = RT_ARTICULOS::RecalculaCostoArticulos(f.PBActualizando, "B1", "1");
    benchmark::DoNotOptimize(r.rechazadas);
  }
  state.counters["articulos"] = kArticulos;
}

void BM_UpdateConjunto(benchmark::State& state) {
  // Needs no reset between runs: the costs derive from rows the UPDATE leaves alone, so each run
  // writes the same values.
  for (auto _ : state) gDbDll().gCnn.Execute(kActualizacion);
  state.counters["articulos"] = kArticulos;
}

BENCHMARK(BM_RecalculaCostoArticulos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UpdateConjunto)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform while QApplication is constructed, so the variable has to be set
  // before that.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (!Coinciden()) {
    std::fprintf(stderr, "the two calculations differ\n");
    return 1;
  }
  return kes::bench::Correr(argc, argv);
}
