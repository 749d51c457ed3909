// One keystroke's work on the totals dialog's payment grid of 1,000 lines: MuestraVuelto (the
// payment totals, then the banner) and PintarImportes, against the floor of the same reads,
// FmtMoneda writes and sums over a vector of texts. Each iteration times both, so their ratio
// ("relacion") is taken under the same load of the machine.
#include <QCoreApplication>
#include <chrono>
#include <string>
#include <vector>

#include "bench/base_demo.h"
#include "common/regional.h"
#include "common/texto.h"
#include "common/utiles_comunes.h"
#include "startup/estado.h"
#include "totals/frm_mv_ventas_totales.h"
#include "totals/mod_medios_de_pago_grilla.h"
#include "totals/utiles_totales.h"

using namespace kes;
namespace col = totales::ModMediosDePago::col;

namespace {

constexpr long kLineas = 1000;

// The line's amount, its surcharge note and its kind.
std::string Importe(long i) { return (i % 7 == 0 ? "-" : "") + std::to_string(10 + i % 90) + ",25"; }
std::string Nota(long i) { return i % 10 == 0 ? "@1,5" : ""; }
std::string Tipo(long i) { return i % 5 == 0 ? "RI" : "EF"; }

struct Dialogo : bench::BaseDemo {
  totales::FrmMvVentasTotales f;
  Dialogo() : BaseDemo("pagos_totales") {
    FijarRegionalArgentina();
    gCantidadDecimales = "2";
    f.InicializaGrids();
    auto& g = f.MSFlexGrid2;
    g.Rows(kLineas + 1);
    for (long i = 1; i <= kLineas; ++i) {
      g.TextMatrix(i, col::Cpte, Tipo(i));
      g.TextMatrix(i, col::Importe, Importe(i));
      g.TextMatrix(i, col::Observaciones, Nota(i));
      g.TextMatrix(i, col::AuxMedioDePago, Tipo(i));
    }
    f.TxtTot_Debitos->Text("100000");
    f.SSTab1->Tab(1);
    f.Show();
    QCoreApplication::processEvents();
  }
  ~Dialogo() { f.Unload(); }
};

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

[[gnu::noinline]] double Tecla(Dialogo& d) {
  const auto t0 = std::chrono::steady_clock::now();
  d.f.MuestraVuelto();
  d.f.PintarImportes();
  return Segundos(std::chrono::steady_clock::now() - t0);
}

// The same work over vectors of texts: the sums, the rewritten amounts, the retentions, the
// duplicate check and the signs.
struct Textos {
  std::vector<std::string> importes, notas, tipos;
  std::vector<bool> negativos;
  Textos() {
    for (long i = 1; i <= kLineas; ++i) {
      importes.push_back(Importe(i));
      notas.push_back(Nota(i));
      tipos.push_back(Tipo(i));
    }
    negativos.resize(importes.size());
  }
};

[[gnu::noinline]] double Piso(Textos& t, Money& resultado) {
  const auto& u = gUtilesComunes();
  const auto t0 = std::chrono::steady_clock::now();
  Money cobrado, recargo, retIva;
  for (size_t i = 0; i < t.importes.size(); ++i) {
    cobrado += u.TextoAMoneda(t.importes[i]);
    if (t.notas[i].starts_with("@")) recargo += u.TextoAMoneda(t.notas[i].substr(1));
    t.importes[i] = totales::TextoFmt(u.TextoAMoneda(t.importes[i]));
  }
  for (size_t i = 0; i < t.importes.size(); ++i)
    if (IgualSinCaso(Trim(t.tipos[i]), "RI")) retIva += u.TextoAMoneda(t.importes[i]);
  const Money documento = Money::FromLong(100000);
  for (size_t i = 0; i < t.importes.size(); ++i) {
    const Money m = u.TextoAMoneda(t.importes[i]);
    if (m < Money() && -m == documento) break;
  }
  for (size_t i = 0; i < t.importes.size(); ++i) t.negativos[i] = u.TextoAMoneda(t.importes[i]) < Money();
  resultado = cobrado + recargo + retIva;
  return Segundos(std::chrono::steady_clock::now() - t0);
}

void BM_TeclaEnGrillaDePagos(benchmark::State& state) {
  Dialogo d;
  Textos t;
  Money m;
  double dialogo = 0, piso = 0;
  for (auto _ : state) {
    piso += Piso(t, m);
    const double s = Tecla(d);
    dialogo += s;
    state.SetIterationTime(s);
  }
  benchmark::DoNotOptimize(m);
  state.counters["lineas"] = kLineas;
  state.counters["piso_ms"] = benchmark::Counter(piso * 1000, benchmark::Counter::kAvgIterations);
  state.counters["relacion"] = piso > 0 ? dialogo / piso : 0;
}

BENCHMARK(BM_TeclaEnGrillaDePagos)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::MainConQApplication(argc, argv); }
