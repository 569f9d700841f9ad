// The cost of Calculate per byte of formula, for flat chains and deep nesting of 1 KB, 64 KB and
// 1 MB. The cost grows linearly: bytes_per_second stays about the same across the sizes.
#include <string>

#include <benchmark/benchmark.h>

#include "calc/calc.h"

namespace {

// "1.5+2*3-4/7+" repeated to `size` bytes, ending in a number.
std::string FlatChain(std::size_t size) {
  const std::string piece = "1.5+2*3-4/7+";
  std::string text;
  while (text.size() + piece.size() < size) text += piece;
  text.append(size - text.size(), '1');  // the last piece's number, padded with digits
  return text;
}

// "((((...1+2...))))" of `size` bytes (the first number takes a digit more when needed).
std::string Nested(std::size_t size) {
  const std::size_t depth = (size - 3) / 2;
  std::string text(depth, '(');
  text.append(size - 2 * depth - 2, '1').append("+2").append(depth, ')');
  return text;
}

void Run(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::string answer = kopino::calc::Calculate(text);
    benchmark::DoNotOptimize(answer);
  }
  if (kopino::calc::Calculate(text) == "E") state.SkipWithError("the formula answered E");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["ns_per_byte"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(text.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CalculateFlatChain(benchmark::State& state) {
  Run(state, FlatChain(static_cast<std::size_t>(state.range(0))));
}

void BM_CalculateNested(benchmark::State& state) {
  Run(state, Nested(static_cast<std::size_t>(state.range(0))));
}

BENCHMARK(BM_CalculateFlatChain)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_CalculateNested)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
