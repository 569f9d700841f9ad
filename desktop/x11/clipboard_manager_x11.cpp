/*
 * Runs a small event loop of its own on the X connection: it publishes the target list as a
 * property, requests the conversion, then pumps events until the answer comes or a deadline
 * passes.
 */
#include "desktop/x11/clipboard_manager_x11.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>

#include "desktop/x11/display_x11.h"

namespace kopino::desktop::x11 {

bool HandToClipboardManager(Display* display, ::Window self, const std::vector<Atom>& targets,
                            const std::function<void(XEvent&)>& handle,
                            std::chrono::milliseconds patience, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const Atom manager = Intern(display, "CLIPBOARD_MANAGER");
  if (XGetSelectionOwner(display, manager) == None) return false;
  const Atom save_targets = Intern(display, "SAVE_TARGETS");
  // The targets worth saving, where the manager looks for them.
  const Atom property = Intern(display, "KOPINO_SAVE_TARGETS");
  // Format 32 makes Xlib read an array of longs, which is how Atoms are stored.
  XChangeProperty(display, self, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(targets.data()),
                  static_cast<int>(targets.size()));
  XConvertSelection(display, manager, save_targets, property, self, CurrentTime);
  XFlush(display);

  const auto give_up = Clock::now() + limit;
  auto silent_until = Clock::now() + patience;
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionNotify && event.xselection.requestor == self &&
          event.xselection.selection == manager && event.xselection.target == save_targets) {
        // A property of None is the manager's refusal.
        return event.xselection.property != None;
      }
      // A request, or a requestor's deletion of a piece: the manager is at work.
      if (event.type == SelectionRequest ||
          (event.type == PropertyNotify && event.xproperty.window != self)) {
        // Only the silence deadline moves. With the default limits, a sign of life at 9 s allows
        // waiting until 10 s, not 11.
        silent_until = Clock::now() + patience;
      }
      handle(event);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::min(silent_until, give_up) - Clock::now())
                          .count();
    if (left <= 0) return false;
    // Poll only once XPending returns 0: events already in Xlib's queue would not wake the socket,
    // and XPending also flushes the replies `handle` has written.
    pollfd socket{ConnectionNumber(display), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left));
  }
}

}  // namespace kopino::desktop::x11
