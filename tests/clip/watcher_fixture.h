// A main window on the in-memory desktop whose clipboard changes go to a watcher, as the Select
// window's do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "clip/calculate_evaluator.h"
#include "clip/clipboard_watcher.h"
#include "clip/history.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::clip {

inline desktop::WindowSpec MainWindowSpec() {
  desktop::WindowSpec spec;
  spec.caption = "Kopino";
  return spec;
}

// Its parts are public so that tables of cases can arrange them.
class WatcherTest : public ::testing::Test {
 public:
  WatcherTest() { desktop.application().SetTitle("Kopino"); }

  desktop::WindowHandle Self() const { return window->Handle(); }

  // Watches the clipboard for our window, as RegisterKeys does.
  void Watch() {
    changes.Watch(Self(), [this] { watcher.ClipboardChanged(); });
  }
  // The change notifications we got since the last call.
  int NotificationsSinceLastAsked() {
    const int delivered = changes.Delivered();
    return delivered - std::exchange(notified_before_, delivered);
  }

  void Copy(std::string_view text) { clipboard.OtherProgramCopies(text); }
  std::vector<std::string> Entries() const { return history.Snapshot(); }

  desktop::memory::MemoryDesktop desktop;
  desktop::memory::MemoryClipboard& clipboard = desktop.clipboard();
  desktop::memory::MemoryClipboardChanges& changes = desktop.clipboard_changes();
  desktop::memory::MemoryMessageBoxes& boxes = desktop.message_boxes();

  std::int32_t history_max = 10;
  FormulaMode calc_mode = FormulaMode::kOff;
  History history{history_max};
  // Calculate, as in kopino.exe; a test may put another evaluator in its place.
  ClipboardWatcher::Evaluator evaluate = CalculateWithErrorBox(boxes);
  int evaluations = 0;
  ClipboardWatcher watcher{clipboard, boxes, history, calc_mode, [this](std::string_view text) {
                             ++evaluations;
                             return evaluate(text);
                           }};

  desktop::WindowMessages no_messages;
  std::unique_ptr<desktop::Window> window = desktop.NewWindow(MainWindowSpec(), no_messages);

 private:
  int notified_before_ = 0;
};

}  // namespace kopino::clip
