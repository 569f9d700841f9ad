// The cost of one capture: the watcher's handling of a change notification after another
// program has copied a text, per byte of the text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench_texts.h"
#include "clip/clipboard_watcher.h"
#include "clip/history.h"
#include "desktop/memory/memory_desktop.h"

namespace kopino::clip::bench {
namespace {

// Two texts of one size take turns on the clipboard, so each notification captures a text that
// differs from LastText only at its end and finds its entry (moved to the top) after comparing
// the other one in full: the slowest path a capture of that size can take.
void BM_Capture(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string texts[2] = {NumberedText(size, 1), NumberedText(size, 2)};
  desktop::memory::MemoryDesktop desktop;
  std::int32_t history_max = 10;
  std::int32_t calc_mode = 1;
  History history(history_max);
  ClipboardWatcher watcher(desktop.clipboard(), desktop.viewer_chain(), desktop.message_boxes(),
                           history, calc_mode);
  // Not in the chain: the copies below reach nobody, and the notification is timed alone.
  std::size_t turn = 0;
  for (auto _ : state) {
    desktop.clipboard().OtherProgramCopies(texts[turn++ % 2]);
    const auto start = std::chrono::steady_clock::now();
    watcher.WMDrawClipboard();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  if (history.Count() != 2) state.SkipWithError("the texts were not captured");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Capture)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 64 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kopino::clip::bench
