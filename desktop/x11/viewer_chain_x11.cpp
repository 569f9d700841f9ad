/*
 * Passes the clipboard's change callback on to the windows that joined, and has the clipboard
 * watch for changes only while there are members.
 */
#include "desktop/x11/viewer_chain_x11.h"

#include <algorithm>

#include "desktop/handler_guard.h"

namespace kopino::desktop::x11 {

X11ViewerChain::X11ViewerChain(X11Clipboard& clipboard, const gtk::WindowRegistry& windows,
                               MessageBoxes& boxes)
    : clipboard_(clipboard), windows_(windows), boxes_(boxes) {
  clipboard_.SetOnChange([this] { NotifyMembers(); });
}

X11ViewerChain::~X11ViewerChain() {
  // The callback holds `this`, so it has to go before the chain does; the clipboard must outlive
  // both.
  clipboard_.WatchChanges(false);
  clipboard_.SetOnChange({});
}

WindowHandle X11ViewerChain::Join(WindowHandle self) {
  if (std::find(members_.begin(), members_.end(), self) == members_.end()) {
    members_.push_back(self);
  }
  // Watching starts before the notification: if the member leaves while handling it, Leave's
  // switching off must come last.
  clipboard_.WatchChanges(true);
  Notify(self);
  return kNoWindow;
}

void X11ViewerChain::Leave(WindowHandle self, WindowHandle) {
  std::erase(members_, self);
  if (members_.empty()) clipboard_.WatchChanges(false);
}

void X11ViewerChain::Notify(WindowHandle member) {
  if (WindowMessages* messages = windows_.Find(member)) {
    RunGuarded(
        boxes_, [&] { messages->WMDrawClipboard(); }, member);
  }
}

void X11ViewerChain::NotifyMembers() {
  // A copy: a member may leave, or another join, while it handles the change. One that has
  // left by its turn hears nothing.
  const std::vector<WindowHandle> members = members_;
  // With members A and B, if A's handler makes B leave, the check skips B; a C that joins there is
  // notified by Join itself.
  for (const WindowHandle member : members) {
    if (std::find(members_.begin(), members_.end(), member) != members_.end()) Notify(member);
  }
}

}  // namespace kopino::desktop::x11
