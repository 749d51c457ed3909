// Price resolution of 1,000 articles of a list (half of them in a date offer, a quarter with a
// quantity offer, a tenth in dollars) against the two reads per article it cannot do without:
// the article by its padded code and its list row, issued directly through the record set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/programa.h"
#include "common/regional.h"
#include "bench/base_demo.h"
#include "data/db_dll.h"
#include "pricing/cls_totales.h"
#include "startup/estado.h"

using namespace kes;

namespace {

constexpr int kArticulos = 1000;

// The demo database with the articles and their rows of sale list "  50", opened on gDbDll.
struct Base : bench::BaseDemo {
  std::vector<std::string> codigos;
  Base() : BaseDemo("precios") {
    FijarRegionalArgentina();
    DB_Dll& d = gDbDll();
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kArticulos) + ") ";
    d.gCnn.Execute(n +
                   "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, Costo, Precio1, "
                   "Precio2, Moneda) SELECT printf('%25d', 600000 + i), 'Articulo de lista ' || i, '101', '  UN', "
                   "i % 500 + 5, i % 500 + 10, i % 500 + 9, CASE WHEN i % 10 = 0 THEN '   2' ELSE '   1' END FROM n");
    d.gCnn.Execute(n +
                   "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, idunidad, COSTO, PRECIO1, PRECIO2, "
                   "PRECIO9, IdMoneda, Exento, ConIva, fhofertadesde, fhofertahasta, cantidadof2) "
                   "SELECT '  50', 'V', printf('%25d', 600000 + i), '  UN', i % 500 + 5, (i % 500 + 10) * 1.21, "
                   "(i % 500 + 9) * 1.21, (i % 500 + 10) * 3.3, CASE WHEN i % 10 = 0 THEN '   2' ELSE '   1' END, 0, "
                   "CASE WHEN i % 3 <> 0 THEN 1 ELSE 0 END, CASE WHEN i % 2 = 0 THEN '2025-01-01' END, "
                   "CASE WHEN i % 2 = 0 THEN '2025-01-31' END, CASE WHEN i % 4 = 0 THEN 3 END FROM n");
    d.gCnn.Execute("UPDATE TA_CONFIGURACION SET Valor = '2' WHERE Clave = 'CLASEPRECIOOFERTA'");
    gUsaMultilesMonedas = true;
    for (int i = 1; i <= kArticulos; ++i) codigos.push_back(std::to_string(600000 + i));
  }
};

Base& base() {
  static Base b;
  return b;
}

void BM_ImporteLista(benchmark::State& state) {
  Base& b = base();
  clsTotales t;
  for (auto _ : state) {
    Money total;
    for (const std::string& c : b.codigos) {
      std::string lista = "50", codigo = c, fecha = "02/01/2025";
      int16_t clase = 1;
      bool tieneIva = false;
      Money conIva;
      total += t.ImporteLista(lista, clase, codigo, tieneIva, conIva, "V", 0.0, fecha, 0.0, "1", "", Money(), false,
                              nullptr, false, 6.0);
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["articulos"] = kArticulos;
}

// The floor: the article and its list row, read by key through the record set.
void BM_DosLecturas(benchmark::State& state) {
  Base& b = base();
  ado::Connection cn = gDbDll().gCnn;
  for (auto _ : state) {
    Money total;
    for (const std::string& c : b.codigos) {
      const std::string codigo = "'" + std::string(25 - c.size(), ' ') + c + "'";
      ado::Recordset rs;
      rs.Open("SELECT * FROM V_MA_ARTICULOS  with(nolock)  WHERE IDARTICULO = " + codigo, cn);
      benchmark::DoNotOptimize(rs("Precio1").Value());
      rs.Close();
      rs.Open("SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = " + codigo +
                  "  AND IDLISTA = '  50' AND TIPOLISTA = 'V'",
              cn);
      total += rs("PRECIO1").Value().ToMoney();
      rs.Close();
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["articulos"] = kArticulos;
}

}  // namespace

BENCHMARK(BM_ImporteLista)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DosLecturas)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kes::bench::Correr(argc, argv); }
