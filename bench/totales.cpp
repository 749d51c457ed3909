// ObtieneImporte on a document of 500 article rows, 100 service rows and 50 other-concept
// rows, against the same cell reads and the same VAT and money sums in a plain loop.
#include <string>

#include "bench/base_demo.h"
#include "common/grilla.h"
#include "common/regional.h"
#include "common/utiles_comunes.h"
#include "pricing/cls_totales.h"
#include "startup/estado.h"
#include "startup/formato.h"

using namespace kes;

namespace {

// The demo database opened on gDbDll, and the document's grids.
struct Documento : bench::BaseDemo {
  // Sizes are rows and columns. Row 0 is left for headings, so the data start at row 1, and the
  // column counts just cover the highest column used: 23, 96 and 6.
  GrillaMemoria servicios{101, 24}, articulos{501, 97}, otros{51, 7};

  Documento() : BaseDemo("totales") {
    // Set before the grids are read, because their amounts are written with a decimal comma.
    FijarRegionalArgentina();
    gCantidadDecimales = "2";
    for (long i = 1; i < servicios.Rows(); ++i) {
      servicios.TextMatrix(i, 0, "T" + std::to_string(i));
      // Hours and minutes without padding: row 75 gets "3:15" and row 5 "1:5". Row 60 gets "0:0",
      // which exercises the case of no time.
      servicios.TextMatrix(i, 2, std::to_string(i % 4) + ":" + std::to_string(i % 60));
      servicios.TextMatrix(i, 5, i % 10 == 0 ? "1" : "0");
      servicios.TextMatrix(i, 6, std::to_string(1000 + i) + ",5");
      servicios.TextMatrix(i, 23, i % 3 == 0 ? "10,5" : "");
    }
    // The differing moduli mix the cases. Row 8 has price 18,25, quantity 2, no discount, rate
    // 10,5 and 1,5 in column 40; row 50 is exempt, with a 10 discount and 3 in column 96.
    for (long i = 1; i < articulos.Rows(); ++i) {
      const std::string precio = std::to_string(10 + i % 90) + ",25";
      articulos.TextMatrix(i, 0, std::to_string(10000 + i));
      articulos.TextMatrix(i, 7, std::to_string(1 + i % 7));
      articulos.TextMatrix(i, 11, i % 5 == 0 ? "10" : "0");
      articulos.TextMatrix(i, 14, precio);
      articulos.TextMatrix(i, 16, i % 25 == 0 ? "1" : "0");
      articulos.TextMatrix(i, 17, precio);
      articulos.TextMatrix(i, 33, i % 4 == 0 ? "10,5" : "21");
      articulos.TextMatrix(i, 40, i % 8 == 0 ? "1,5" : "");
      articulos.TextMatrix(i, 93, "");
      articulos.TextMatrix(i, 96, i % 50 == 0 ? "3" : "");
    }
    for (long i = 1; i < otros.Rows(); ++i) {
      otros.TextMatrix(i, 0, "O" + std::to_string(i));
      otros.TextMatrix(i, 1, std::to_string(20 + i) + ",75");
      // Rows 10, 20, 30, 40 and 50 carry 43101, rows 17 and 34 RB, and multiples of 9 the -1 mark,
      // so no row has two of these.
      otros.TextMatrix(i, 3, i % 10 == 0 ? "43101" : "4101");
      otros.TextMatrix(i, 4, i % 17 == 0 ? "RB" : "");
      otros.TextMatrix(i, 6, i % 9 == 0 ? "-1" : "");
    }
  }
};

Documento& documento() {
  static Documento d;
  return d;
}

void BM_ObtieneImporte(benchmark::State& state) {
  // Built before the loop, so filling the grids stays out of the timing; both benchmarks share the
  // same document.
  Documento& d = documento();
  clsTotales t;
  for (auto _ : state) benchmark::DoNotOptimize(t.ObtieneImporte(&d.servicios, &d.articulos, &d.otros, "1", "A"));
}

// The floor: the cells the passes read, as often and in the same way (the rate and the
// quantity twice, the amount of a surcharge row twice), and the VAT and money sums.
void BM_LecturaYSumas(benchmark::State& state) {
  Documento& d = documento();
  const UtilesComunes& u = gUtilesComunes();
  clsTotales t;
  for (auto _ : state) {
    Money neto, iva, parcial, recargo;
    const Grilla& s = d.servicios;
    for (long i = 1; i < s.Rows(); ++i) {
      if (Trim(s.TextMatrix(i, 0)).empty()) continue;
      const double tasa = u.TextoADoble(s.TextMatrix(i, 23));
      const Money p = u.TextoAMoneda(s.TextMatrix(i, 6));
      const double m = HoraAMinutos(s.TextMatrix(i, 2), "HHHH", "MM", true);
      // The price is per hour and m is in minutes: row 75 gives 1075.5 * 195 / 60 = 3495.375.
      const Money a = Money::FromDouble(p.ToDouble() * m / 60);
      parcial += a;
      benchmark::DoNotOptimize(u.TextoADoble(s.TextMatrix(i, 23)));
      // A marked row still counts in parcial but adds nothing to the net or the VAT.
      if (Trim(s.TextMatrix(i, 5)) == "1") continue;
      neto += a;
      if (m > 0 && p > Money()) iva += Money::FromDouble(t.ImporteIVA(p, tasa) / 60 * m);
    }
    const Grilla& g = d.articulos;
    for (long i = 1; i < g.Rows(); ++i) {
      const bool exento = Val(Trim(g.TextMatrix(i, 16))) != 0;
      if (Trim(g.TextMatrix(i, 0)).empty()) continue;
      // Adding the quantity to a money sum has no meaning as a total; it keeps the first of the
      // two reads in use.
      parcial += u.TextoAMoneda(g.TextMatrix(i, 7));
      benchmark::DoNotOptimize(u.TextoAMoneda(g.TextMatrix(i, 14)));
      const double q = u.TextoAMoneda(g.TextMatrix(i, 7)).ToDouble();
      const Money un = t.ImporteMenosPorcDto(u.TextoAMoneda(g.TextMatrix(i, 17)), u.TextoADoble(g.TextMatrix(i, 11)));
      const Money in = u.TextoAMoneda(g.TextMatrix(i, 40));
      // VAT is worked out on the discounted unit price and then multiplied by the quantity: row 8
      // gives 18.25 * 10.5% * 2 = 3.8325.
      if (!exento) iva += Money::FromDouble(t.ImporteIVA(un, u.TextoADoble(g.TextMatrix(i, 33))) * q);
      const Money l = Money::FromDouble(un.ToDouble() * q);
      const Money x = u.TextoAMoneda(g.TextMatrix(i, 96));
      parcial += l + x;
      // Columns 40 and 93 are amounts per unit and reach the net even on exempt rows, while the
      // line amount l does not.
      neto += Money::FromDouble(in.ToDouble() * q) + Money::FromDouble(u.TextoAMoneda(g.TextMatrix(i, 93)).ToDouble() * q);
      if (!exento) neto += l;
      benchmark::DoNotOptimize(u.TextoADoble(g.TextMatrix(i, 33)));
    }
    const Grilla& o = d.otros;
    for (long i = 1; i < o.Rows(); ++i) {
      // Comes before the skips, and the row then goes on through the rest of the loop, so its
      // amount is read twice: row 10 adds 30.75 here and again to parcial and neto.
      if (Trim(o.TextMatrix(i, 3)) == "43101") recargo += u.TextoAMoneda(o.TextMatrix(i, 1));
      if (Trim(o.TextMatrix(i, 0)).empty()) continue;
      if (Trim(o.TextMatrix(i, 4)) == "RB") continue;
      const Money a = u.TextoAMoneda(o.TextMatrix(i, 1));
      parcial += a;
      if (Trim(o.TextMatrix(i, 6)) == "-1") continue;
      neto += a;
      iva += Money::FromDouble(t.ImporteIVA(a, 0));
    }
    // The four sums are joined so that the compiler cannot drop any of them; the result is not a
    // document total.
    benchmark::DoNotOptimize(neto + iva + parcial + recargo);
  }
}

BENCHMARK(BM_ObtieneImporte)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LecturaYSumas)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return kes::bench::MainConQApplication(argc, argv); }
