// The viewer chain where the display system has none (X11, Wayland): each change is announced
// to every client that asks. Joining starts the announcements for a window and leaving stops
// them; no one is a successor, so Join returns no window and passing on does nothing. Each
// member hears each change once, in the order the members joined.
#pragma once

#include <functional>
#include <vector>

#include "desktop/linux/clipboard_changes.h"
#include "desktop/services.h"
#include "desktop/window.h"

namespace kopino::desktop::linux_desktop {

class BroadcastViewerChain final : public ViewerChain {
 public:
  // `find` gives a window's handlers, null for one that is gone.
  using FindWindow = std::function<WindowMessages*(WindowHandle)>;
  BroadcastViewerChain(ClipboardChanges& changes, FindWindow find, MessageBoxes& boxes);
  ~BroadcastViewerChain() override;
  BroadcastViewerChain(const BroadcastViewerChain&) = delete;
  BroadcastViewerChain& operator=(const BroadcastViewerChain&) = delete;

  // The join's notification reaches `self` before this returns, as on Windows.
  WindowHandle Join(WindowHandle self) override;
  void Leave(WindowHandle self, WindowHandle next) override;
  void PassDrawClipboard(WindowHandle) override {}
  void PassChangeCBChain(WindowHandle, WindowHandle, WindowHandle) override {}

 private:
  void Notify(WindowHandle member);
  void NotifyMembers();

  ClipboardChanges& changes_;
  FindWindow find_;
  MessageBoxes& boxes_;
  std::vector<WindowHandle> members_;
};

}  // namespace kopino::desktop::linux_desktop
