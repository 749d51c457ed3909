// Rows added one at a time to a shown flex grid, as the payment grid's editor adds them,
// against the same rows set with one change of Rows. Each side starts from the title row alone
// and ends when the view has taken the rows in (one event turn); each iteration times both, so
// that their ratio ("relacion") is taken under the same load of the machine.
#include <QCoreApplication>
#include <chrono>

#include "bench/base_demo.h"
#include "common/ui/formulario.h"
#include "common/ui/msflexgrid.h"

using namespace kes;

namespace {

constexpr long kFilas = 1000;
constexpr long kColumnas = 8;

class FrmGrilla : public ui::Formulario {
 public:
  ui::MSFlexGrid MSFlexGrid1{this, "MSFlexGrid1"};
  FrmGrilla() : Formulario("FrmGrilla") {
    Move(0, 0, 9000, 6000);
    MSFlexGrid1.Move(120, 120, 8600, 5600);
    MSFlexGrid1.Cols(kColumnas);
    MSFlexGrid1.Rows(1);
    Show();
    QCoreApplication::processEvents();
  }
};

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Brings the grid back to its title row, untimed.
void Vaciar(ui::MSFlexGrid& g) {
  g.Rows(1);
  QCoreApplication::processEvents();
}

[[gnu::noinline]] double UnaPorUna(ui::MSFlexGrid& g) {
  Vaciar(g);
  const auto t0 = std::chrono::steady_clock::now();
  for (long r = 1; r <= kFilas; ++r) g.Rows(r + 1);
  QCoreApplication::processEvents();
  return Segundos(std::chrono::steady_clock::now() - t0);
}

[[gnu::noinline]] double DeUnaVez(ui::MSFlexGrid& g) {
  Vaciar(g);
  const auto t0 = std::chrono::steady_clock::now();
  g.Rows(kFilas + 1);
  QCoreApplication::processEvents();
  return Segundos(std::chrono::steady_clock::now() - t0);
}

void BM_FilasDeUnaVez(benchmark::State& state) {
  FrmGrilla f;
  for (auto _ : state) state.SetIterationTime(DeUnaVez(f.MSFlexGrid1));
  state.counters["filas"] = kFilas;
}

void BM_FilasUnaPorUna(benchmark::State& state) {
  FrmGrilla f;
  double una = 0, todas = 0;
  for (auto _ : state) {
    todas += DeUnaVez(f.MSFlexGrid1);
    const double t = UnaPorUna(f.MSFlexGrid1);
    una += t;
    state.SetIterationTime(t);
  }
  state.counters["filas"] = kFilas;
  state.counters["de_una_vez_ms"] = benchmark::Counter(todas * 1000, benchmark::Counter::kAvgIterations);
  state.counters["relacion"] = todas > 0 ? una / todas : 0;
}

BENCHMARK(BM_FilasDeUnaVez)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilasUnaPorUna)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kes::bench::MainConQApplication(argc, argv); }
