// The cost of Calculate per byte of formula, for flat chains and deep nesting of 1 KB, 64 KB and
// 1 MB. The cost grows linearly: bytes_per_second stays about the same across the sizes.
//
// BM_CalculatePeakMemory gives, for the shapes of formula that make the evaluator hold the most,
// the peak of the heap that one call takes per byte of formula (peak_bytes_per_input_byte), at
// 1 MB and 16 MB: the figure stays the same across the sizes when memory grows linearly.
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "calc/calc.h"
#include "heap_counter.h"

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

// `piece` repeated until `size` bytes are nearly reached, then `tail` (once per piece when
// `tail_per_piece` is set), so that the formula is at most `size` bytes.
std::string Shape(std::size_t size, std::string_view piece, std::string_view tail,
                  bool tail_per_piece = false) {
  const std::size_t step = piece.size() + (tail_per_piece ? tail.size() : 0);
  const std::size_t count = (size - tail.size()) / step;
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < count; ++i) text.append(piece);
  for (std::size_t i = 0; i < (tail_per_piece ? count : 1); ++i) text.append(tail);
  return text;
}

struct MemoryShape {
  const char* name;
  std::function<std::string(std::size_t)> make;
};

// The shapes in which the evaluator's stacks grow with the length of the formula.
const MemoryShape kMemoryShapes[] = {
    // Numbers separated by blanks: all but the last are left below it ("1 2" answers "2").
    {"numbers_in_a_row", [](std::size_t n) { return Shape(n, "1 ", "1"); }},
    // The same numbers, then the operators that use every one of them.
    {"numbers_then_operators", [](std::size_t n) { return Shape(n, "1 ", "+", true); }},
    // Unmatched "(": the operator stack holds each of them to the end.
    {"open_parentheses", [](std::size_t n) { return Shape(n, "(", "1"); }},
    // A number before each "(" waits below it.
    {"numbers_before_parentheses", [](std::size_t n) { return Shape(n, "1(", "1"); }},
    // Results of parentheses left side by side, then the operators that use them.
    {"results_then_operators", [](std::size_t n) { return Shape(n, "(1+1)", "+", true); }},
    // Deep nesting, closed again.
    {"nested", [](std::size_t n) { return Nested(n); }},
    // A flat chain, for comparison: nothing waits.
    {"flat_chain", [](std::size_t n) { return FlatChain(n); }},
    // One number of the whole length: the answer is the number itself.
    {"one_number", [](std::size_t n) { return std::string(n, '7'); }},
};

void BM_CalculatePeakMemory(benchmark::State& state) {
  const MemoryShape& shape = kMemoryShapes[state.range(0)];
  const std::string text = shape.make(static_cast<std::size_t>(state.range(1)));
  state.SetLabel(shape.name);
  std::size_t peak = 0;
  for (auto _ : state) {
    kopino::bench::ResetHeapPeak();
    const std::size_t before = kopino::bench::HeapBytesInUse();
    std::string answer = kopino::calc::Calculate(text);
    benchmark::DoNotOptimize(answer);
    peak = kopino::bench::HeapPeakBytes() - before;
  }
  state.counters["peak_bytes_per_input_byte"] =
      static_cast<double>(peak) / static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void MemoryShapes(benchmark::internal::Benchmark* benchmark) {
  for (std::int64_t shape = 0; shape < static_cast<std::int64_t>(std::size(kMemoryShapes));
       ++shape) {
    for (const std::int64_t size : {std::int64_t{1} << 20, std::int64_t{16} << 20}) {
      benchmark->Args({shape, size});
    }
  }
}

BENCHMARK(BM_CalculatePeakMemory)->Apply(MemoryShapes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
