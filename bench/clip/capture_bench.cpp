// The cost of one capture: the watcher's handling of a change notification after another
// program has copied a text, per byte of the text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench_texts.h"
#include "clip/clipboard_watcher.h"
#include "clip/history.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::clip::bench {
namespace {

// A clipboard on which another program copies two texts of one size by turns, one before each
// notification. A read hands out a fresh copy, as the desktop's read does; the other
// program's own copying is not timed.
class TakingTurnsClipboard final : public desktop::Clipboard {
 public:
  explicit TakingTurnsClipboard(std::size_t size)
      : texts_{NumberedText(size, 1), NumberedText(size, 2)} {}
  std::optional<std::string> ReadText() override { return texts_[turn_++ % 2]; }
  void WriteText(std::string_view) override {}

 private:
  std::string texts_[2];
  std::size_t turn_ = 0;
};

// Each notification captures a text that differs from LastText only at its end and finds its
// entry after comparing the other one in full (twice in on-copy mode: once to decide on the
// evaluation, once to add it), then moves it to the top: the slowest path of that size.
void BM_Capture(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  desktop::memory::MemoryDesktop desktop;
  TakingTurnsClipboard clipboard(size);
  std::int32_t history_max = 10;
  FormulaMode calc_mode = FormulaMode::kOnCopy;
  History history(history_max);
  ClipboardWatcher watcher(clipboard, desktop.message_boxes(), history, calc_mode);
  // The first two captures put both texts in the history, through the evaluator.
  watcher.ClipboardChanged();
  watcher.ClipboardChanged();
  for (auto _ : state) watcher.ClipboardChanged();
  if (history.Count() != 2 || watcher.LastText().size() != size) {
    state.SkipWithError("the texts were not captured");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_Capture)
    ->Arg(1 << 10)
    ->Arg(16 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kopino::clip::bench
