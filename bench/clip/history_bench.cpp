// Searching and adding on a full history of 100 entries of 1 MB each. Every entry has the same
// length and differs from the others only at its end, so a comparison of two of them reads
// both in full; the searched texts differ in letter case, so the case folding does its work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_texts.h"
#include "clip/history.h"

namespace kopino::clip::bench {
namespace {

constexpr int kEntries = 100;
constexpr std::size_t kEntrySize = 1 << 20;

class FullHistory {
 public:
  FullHistory() {
    for (int i = kEntries - 1; i >= 0; --i) history.AddHistory(NumberedText(kEntrySize, i));
  }
  std::int32_t history_max = kEntries;
  History history{history_max};
};

FullHistory& SharedHistory() {
  static FullHistory full;
  return full;
}

// Entry `index` in capitals: a match at that index after `index` + 1 full comparisons.
void BM_InHistory_FoundAt(benchmark::State& state) {
  History& history = SharedHistory().history;
  const auto index = static_cast<std::uint64_t>(state.range(0));
  const std::string text = NumberedText(kEntrySize, index, 'X');
  for (auto _ : state) benchmark::DoNotOptimize(history.InHistory(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (index + 1) * kEntrySize));
}
BENCHMARK(BM_InHistory_FoundAt)->Arg(0)->Arg(49)->Arg(99)->Unit(benchmark::kMicrosecond);

// Of the entries' length but in none of them: all 100 compared in full.
void BM_InHistory_MissSameLength(benchmark::State& state) {
  History& history = SharedHistory().history;
  const std::string text = NumberedText(kEntrySize, kEntries + 1, 'X');
  for (auto _ : state) benchmark::DoNotOptimize(history.InHistory(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntries * kEntrySize));
}
BENCHMARK(BM_InHistory_MissSameLength)->Unit(benchmark::kMicrosecond);

// One byte longer than every entry: rejected without reading any of them.
void BM_InHistory_MissOtherLength(benchmark::State& state) {
  History& history = SharedHistory().history;
  const std::string text = NumberedText(kEntrySize + 1, 0, 'X');
  for (auto _ : state) benchmark::DoNotOptimize(history.InHistory(text));
}
BENCHMARK(BM_InHistory_MissOtherLength)->Unit(benchmark::kNanosecond);

// A repeat of the oldest entry: found after comparing all 100, moved to the top.
void BM_AddHistory_RepeatOfTheOldest(benchmark::State& state) {
  History& history = SharedHistory().history;
  for (auto _ : state) history.AddHistory(history.Entry(kEntries - 1));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntries * kEntrySize));
}
BENCHMARK(BM_AddHistory_RepeatOfTheOldest)->Unit(benchmark::kMicrosecond);

// A new text of the entries' length: compared with all 100, copied in, the oldest dropped.
void BM_AddHistory_NewText(benchmark::State& state) {
  FullHistory full;  // of its own: it is changed for good
  std::string text = NumberedText(kEntrySize, 0, 'X');
  std::uint64_t number = 1000;
  for (auto _ : state) {
    const std::string digits = NumberedText(16, number++);
    text.replace(kEntrySize - 16, 16, digits);
    full.history.AddHistory(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kEntries * kEntrySize));
}
BENCHMARK(BM_AddHistory_NewText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kopino::clip::bench
