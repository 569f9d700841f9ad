// X11 has no clipboard viewer chain: the server tells every client that asks of each change of
// the selection's owner. Joining starts those notifications for a window and leaving stops
// them; no one is a successor, so Join returns no window and passing on does nothing. Each
// member hears each change once, in the order the members joined.
#pragma once

#include <vector>

#include "desktop/gtk/window_registry.h"
#include "desktop/services.h"
// After the desktop's headers: Xlib's macros (KeyPress) would clash with their names.
#include "desktop/x11/clipboard_x11.h"

namespace kopino::desktop::x11 {

class X11ViewerChain final : public ViewerChain {
 public:
  X11ViewerChain(X11Clipboard& clipboard, const gtk::WindowRegistry& windows, MessageBoxes& boxes);
  ~X11ViewerChain() override;

  // The join's notification reaches `self` before this returns, as on Windows.
  WindowHandle Join(WindowHandle self) override;
  void Leave(WindowHandle self, WindowHandle next) override;
  void PassDrawClipboard(WindowHandle) override {}
  void PassChangeCBChain(WindowHandle, WindowHandle, WindowHandle) override {}

 private:
  void Notify(WindowHandle member);
  void NotifyMembers();

  X11Clipboard& clipboard_;
  const gtk::WindowRegistry& windows_;
  MessageBoxes& boxes_;
  std::vector<WindowHandle> members_;
};

}  // namespace kopino::desktop::x11
