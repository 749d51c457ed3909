// Filling the lookup dialog from VT_MA_ARTICULOS against reading the same rows through the
// record set alone.
#include <string>

#include "bench/base_demo.h"
#include "lookup/lib_frmcons3.h"

using namespace kes;

namespace {

std::string Consulta(int64_t filas) {
  return "SELECT TOP " + std::to_string(filas) +
         " DESCRIPCION,IDARTICULO,Familia,PRECIO1,PRECIO2,Stock,PUNTOPEDIDO FROM VT_MA_ARTICULOS  with(nolock)  "
         "WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION";
}

// The demo database with 20,000 more articles, opened on gDbDll.
struct Base : bench::BaseDemo {
  Base() : BaseDemo("lookup") {
    gDbDll().gCnn.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, Costo, Precio1, Precio2, Stock, "
        "PuntoPedido) SELECT printf('%25d', 500000 + i), 'Articulo de ferreteria ' || (i * 7919 % 20000), '101', "
        "'  UN', i % 500, i % 500 * 1.6, i % 500 * 1.4, i % 37, i % 5 * 4 FROM n");
  }
};

Base& base() {
  static Base b;
  return b;
}

void BM_LecturaRecordset(benchmark::State& state) {
  base();
  const std::string sql = Consulta(state.range(0));
  for (auto _ : state) {
    ado::Recordset rs;
    std::string s = sql;
    gDbDll().AbrirRecordset(s, rs);
    long filas = 0;
    ado::Fields& f = rs.GetFields();
    while (!rs.Eof()) {
      for (long k = 0; k < f.Count(); ++k) benchmark::DoNotOptimize(f[k].Value());
      ++filas;
      rs.MoveNext();
    }
    gDbDll().CierraRecordset(rs);
    state.counters["filas"] = static_cast<double>(filas);
  }
}

void BM_CargaDialogo(benchmark::State& state) {
  base();
  const std::string sql = Consulta(state.range(0));
  for (auto _ : state) {
    Lib_FrmCons3 f;
    f.SQL = sql;
    f.MuestraStock = "SI";
    f.StkNivel1 = 32768L;
    f.StkNivel2 = 16711680L;
    f.StkNivel3 = 255L;
    f.StkNivel4 = 8421504L;
    f.Load();
    state.counters["filas"] = f.ListView1.ListItems.Count();
    state.PauseTiming();
    f.Unload();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_LecturaRecordset)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaDialogo)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kes::bench::MainConQApplication(argc, argv); }
