// The clipboard's changes on the in-memory desktop, with Windows' timing: each change is
// handled, with whatever it causes, before the call that made it returns, so notifications
// arrive inside clipboard writes and open boxes; watching delivers the first one before Watch
// returns.
#pragma once

#include <functional>

#include "desktop/services.h"

namespace kopino::desktop::memory {

class MemoryDesktop;

class MemoryClipboardChanges final : public ClipboardChanges {
 public:
  explicit MemoryClipboardChanges(MemoryDesktop& desktop) : desktop_(desktop) {}

  void Watch(WindowHandle window, std::function<void()> on_change) override;
  void StopWatching() override;

  bool Watching() const { return window_ != kNoWindow; }
  // The window watching, kNoWindow when none.
  WindowHandle Window() const { return window_; }
  // Notifications delivered so far.
  int Delivered() const { return delivered_; }

  // Runs `action` once, at the end of the next notification, after our handler: what another
  // program does while the change is still being announced (say, a viewer behind us).
  void AfterNextNotification(std::function<void()> action) { after_next_ = std::move(action); }

  // The desktop notifies once more, as after a change, so that a test chooses the moment. Used
  // by the in-memory clipboard after each change.
  void NotifyChange();

 private:
  MemoryDesktop& desktop_;
  WindowHandle window_ = kNoWindow;
  std::function<void()> on_change_;
  std::function<void()> after_next_;
  int delivered_ = 0;
};

}  // namespace kopino::desktop::memory
