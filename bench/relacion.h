#pragma once
// A load timed against the bare read of the same rows: each iteration reads the rows (`leer`),
// then prepares the load untimed and runs it; only the load is the iteration's time (the
// benchmark uses manual time). The ratio of the two ("relacion") is so taken under the same
// load of the machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace kes::bench {

// `preparar` gives the load to time, which returns the number of rows it shows.
inline void CargaContraLectura(benchmark::State& state, const std::function<void()>& leer,
                               const std::function<std::function<long()>()>& preparar) {
  using reloj = std::chrono::steady_clock;
  auto segundos = [](reloj::duration d) { return std::chrono::duration<double>(d).count(); };
  long filas = 0;
  double carga = 0, lectura = 0;
  for (auto _ : state) {
    auto t0 = reloj::now();
    leer();
    lectura += segundos(reloj::now() - t0);
    const std::function<long()> cargar = preparar();
    t0 = reloj::now();
    filas = cargar();
    const double t = segundos(reloj::now() - t0);
    carga += t;
    state.SetIterationTime(t);
  }
  state.counters["filas"] = static_cast<double>(filas);
  state.counters["lectura_ms"] = benchmark::Counter(lectura * 1000, benchmark::Counter::kAvgIterations);
  state.counters["relacion"] = lectura > 0 ? carga / lectura : 0;
}

}  // namespace kes::bench
