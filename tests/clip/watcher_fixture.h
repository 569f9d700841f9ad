// A main window on the in-memory desktop that hands its clipboard notifications to a watcher,
// as the Select window does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
class WatcherTest : public ::testing::Test, public desktop::WindowMessages {
 public:
  using FakeViewer = desktop::memory::FakeViewer;

  WatcherTest() : window(desktop.NewWindow(MainWindowSpec(), *this)) {
    desktop.application().SetTitle("Kopino");
  }

  void WMDrawClipboard() override { watcher.WMDrawClipboard(); }
  void WMChangeCBChain(desktop::WindowHandle removed, desktop::WindowHandle next) override {
    watcher.WMChangeCBChain(removed, next);
  }

  desktop::WindowHandle Self() const { return window->Handle(); }

  // Another program's viewer joins first, then we join in front of it. Its log starts empty.
  FakeViewer& StartWithViewerBehind() {
    FakeViewer& behind = chain.AddOtherViewer();
    watcher.Join(Self());
    behind.ClearReceived();
    return behind;
  }

  void Copy(std::string_view text) { clipboard.OtherProgramCopies(text); }
  std::vector<std::string> Entries() const { return history.Snapshot(); }

  desktop::memory::MemoryDesktop desktop;
  desktop::memory::MemoryClipboard& clipboard = desktop.clipboard();
  desktop::memory::MemoryViewerChain& chain = desktop.viewer_chain();
  desktop::memory::MemoryMessageBoxes& boxes = desktop.message_boxes();

  std::int32_t history_max = 10;
  FormulaMode calc_mode = FormulaMode::kOff;
  History history{history_max};
  // Calculate, as in kopino.exe; a test may put another evaluator in its place.
  ClipboardWatcher::Evaluator evaluate = CalculateWithErrorBox(boxes);
  int evaluations = 0;
  ClipboardWatcher watcher{
      clipboard, chain, boxes, history, calc_mode, [this](std::string_view text) {
        ++evaluations;
        return evaluate(text);
      }};

  std::unique_ptr<desktop::Window> window;
};

}  // namespace kopino::clip
