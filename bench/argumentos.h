#pragma once
// Runs the registered benchmarks: five repetitions with their aggregates by default, unless the
// command line names its own repetitions.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace kes::bench {

// `intercalar`: repetitions interleaved at random, so a shared machine's load falls on all alike.
inline int Correr(int argc, char** argv, bool intercalar = false) {
  std::vector<char*> v(argv, argv + argc);
  std::string extra[] = {"--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                         "--benchmark_enable_random_interleaving=true"};
  bool propias = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) propias = true;
  if (!propias)
    for (int i = 0; i < (intercalar ? 3 : 2); ++i) v.push_back(extra[i].data());
  int n = static_cast<int>(v.size());
  v.push_back(nullptr);
  benchmark::Initialize(&n, v.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kes::bench
