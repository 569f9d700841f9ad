// clip_bench: the memory report first, while the process is fresh, then the benchmarks.
#include <benchmark/benchmark.h>

#include "peak_memory.h"

int main(int argc, char** argv) {
  kopino::clip::bench::ReportHistoryMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
