/*
 * Measures how far the process's peak resident memory rises while large texts pass from the
 * in-memory clipboard through the watcher into a history with a list attached. The kernel's peak
 * never falls when memory is freed, so earlier heavy work would hide part of the growth.
 */
#include "peak_memory.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench_texts.h"
#include "clip/clipboard_watcher.h"
#include "clip/history.h"
#include "select/history_list.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::clip::bench {

std::size_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // Matches at position 0 only; stoull skips the blanks and stops at the unit, so "VmHWM: 2048
    // kB" gives 2048 * 1024 = 2097152.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;  // in kB
  }
  return 0;
}

void ReportHistoryMemory() {
  constexpr int kEntries = 100;
  constexpr std::size_t kEntrySize = 1 << 20;
  const std::size_t before = PeakResidentBytes();
  {
    desktop::memory::MemoryDesktop desktop;
    std::int32_t history_max = kEntries;
    FormulaMode calc_mode = FormulaMode::kOff;
    History history(history_max);
    ClipboardWatcher watcher(desktop.clipboard(), desktop.message_boxes(), history, calc_mode);
    desktop::WindowMessages messages;
    desktop::WindowSpec spec;
    std::unique_ptr<desktop::Window> window = desktop.NewWindow(spec, messages);
    select::HistoryList shown(history,
                              window->Controls().AddListBox(window->Controls().ClientArea(), {}));
    desktop.clipboard_changes().Watch(window->Handle(), [&] { watcher.ClipboardChanged(); });

    // Refilled in place, so the source text adds about one entry's size to the peak, not one per
    // copy.
    std::string text;
    for (int i = 0; i < kEntries; ++i) {
      // The number makes each text distinct; repeats would not add entries.
      FillNumberedText(text, kEntrySize, static_cast<std::uint64_t>(i));
      desktop.clipboard().OtherProgramCopies(text);
    }
    const std::size_t after = PeakResidentBytes();
    const double texts = static_cast<double>(kEntries) * kEntrySize;
    // Growth of 150 MB for 100 MB of texts prints ratio 1.500.
    std::printf(
        "history of %d entries of 1 MB (captured, shown in a list): peak grew by %.1f MB for "
        "%.1f MB of texts, ratio %.3f\n",
        history.Count(), static_cast<double>(after - before) / (1 << 20), texts / (1 << 20),
        static_cast<double>(after - before) / texts);
  }
}

}  // namespace kopino::clip::bench
