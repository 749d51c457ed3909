// The articles list of the cost-change confirmation for 20,000 articles that use a task:
// the dialog's load (its query, the list filled and handed to the view in one event turn),
// against the bare read of the same query's rows through the record set. The ratio of the two
// ("relacion", goal within 3) is taken in each iteration, under the same load of the machine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <functional>
#include <string>

#include "bench/base_demo.h"
#include "bench/relacion.h"
#include "common/ado/ado.h"
#include "common/regional.h"
#include "data/db_dll.h"
#include "tasks/frm_confirma_tareas.h"
#include "tasks/frm_v_ta_labores.h"

using namespace kes;

namespace {

constexpr int kArticulos = 20000;

constexpr const char* kConsulta =
    "SELECT v_ma_insumostareas.*, V_MA_ARTICULOS.DESCRIPCION AS Descripcion, V_MA_ARTICULOS.COSTO AS Costo FROM "
    "V_MA_INSUMOStareas INNER JOIN V_MA_ARTICULOS ON V_MA_INSUMOStareas.IdArticulo = V_MA_Articulos.IDARTICULO "
    "where V_MA_INSUMOStareas.idtarea = '  B1' and v_ma_articulos.ActualizaCosto = 1";

// The demo database with a bench task used by the recipes of 20,000 articles.
struct Base : bench::BaseDemo {
  Base() : BaseDemo("confirmacion") {
    FijarRegionalArgentina();
    ado::Connection cn = gDbDll().gCnn;
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kArticulos) + ") ";
    cn.Execute("BEGIN");
    cn.Execute("INSERT INTO V_TA_LABORES (IdTarea, Descripcion, ValorCosto) VALUES ('  B1', 'Corte', 100)");
    cn.Execute(n + "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, Costo, ActualizaCosto, Moneda) "
                   "SELECT printf('%25d', 700000 + i), 'Receta de prueba numero ' || i, '  UN', 0, 1, '   1' FROM n");
    cn.Execute(n + "INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) "
                   "SELECT printf('%25d', 700000 + i), '  B1', 30, 0 FROM n");
    cn.Execute("COMMIT");
  }
};

Base& base() {
  static Base b;
  return b;
}

// The rows of the list's query, read as the list reads them.
[[gnu::noinline]] long LeerConsulta() {
  ado::Recordset rs;
  gDbDll().AbrirRecordset(kConsulta, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly);
  long filas = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    benchmark::DoNotOptimize(rs("IdArticulo").Value());
    benchmark::DoNotOptimize(rs("Descripcion").Value());
    ++filas;
  }
  gDbDll().CierraRecordset(rs);
  return filas;
}

// The articles pass's load and the event turn that hands the rows to the view.
[[gnu::noinline]] long CargarLista(frmV_TA_Labores& labores) {
  FrmConfirmaTareas c(labores);
  c.Insumos = true;
  c.Load();
  QCoreApplication::processEvents();
  return c.LvwActualizar.ListItems.Count();
}

void BM_LecturaConsulta(benchmark::State& state) {
  base();
  long filas = 0;
  for (auto _ : state) filas = LeerConsulta();
  state.counters["filas"] = static_cast<double>(filas);
}

void BM_CargaConfirmacion(benchmark::State& state) {
  base();
  frmV_TA_Labores labores;
  labores.TxtFields(0).Text("B1");
  bench::CargaContraLectura(state, [] { LeerConsulta(); },
                            [&] { return std::function<long()>([&] { return CargarLista(labores); }); });
}

BENCHMARK(BM_LecturaConsulta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaConfirmacion)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kes::bench::MainConQApplication(argc, argv); }
