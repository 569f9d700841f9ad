#include "tests/memory_desktop/memory_clipboard_changes.h"

#include <utility>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

void MemoryClipboardChanges::Watch(WindowHandle window, std::function<void()> on_change) {
  if (Watching()) return;
  window_ = window;
  on_change_ = std::move(on_change);
  NotifyChange();  // what the clipboard holds now, before Watch returns
}

void MemoryClipboardChanges::StopWatching() {
  window_ = kNoWindow;
  on_change_ = nullptr;
}

void MemoryClipboardChanges::NotifyChange() {
  if (!Watching()) return;
  ++delivered_;
  // A copy: the handler may stop watching, or watch anew, while it runs.
  const std::function<void()> handler = on_change_;
  desktop_.Deliver(handler);
  if (after_next_) desktop_.Nest(std::exchange(after_next_, nullptr));
}

}  // namespace kopino::desktop::memory
