/*
 * Keeps a process-wide set of the connections opened here, so that the single Xlib error handler
 * can tell their errors from those of other connections. OpenDisplay enters a connection in the
 * set and DisplayCloser takes it out; a mutex guards both the set and the saved handler.
 */
#include "desktop/x11/display_x11.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "desktop/errors.h"

namespace kopino::desktop::x11 {
namespace {

struct OwnDisplays {
  std::mutex mutex;
  std::set<Display*> displays;
  XErrorHandler previous = nullptr;
};

OwnDisplays& Own() {
  static OwnDisplays own;
  return own;
}

// Xlib has one error handler per process, GTK's included: ours passes on what is not ours.
int IgnoreOwnErrors(Display* display, XErrorEvent* error) {
  XErrorHandler previous = nullptr;
  {
    std::lock_guard lock(Own().mutex);
    if (Own().displays.contains(display)) return 0;
    previous = Own().previous;
  }
  // Called after the lock is released, so a foreign handler does not run while holding our mutex.
  return previous ? previous(display, error) : 0;
}

}  // namespace

void DisplayCloser::operator()(Display* display) const {
  {
    std::lock_guard lock(Own().mutex);
    // Removed before closing: once freed, the address could be reused by a new connection, whose
    // entry would then be erased instead.
    Own().displays.erase(display);
  }
  XCloseDisplay(display);
}

DisplayPtr OpenDisplay() {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    throw Error(name && *name ? "cannot open the X display " + std::string(name)
                              : std::string("no X display (DISPLAY is not set)"));
  }
  std::lock_guard lock(Own().mutex);
  Own().displays.insert(display.get());
  // Put in place again each time: GTK may have set its own since.
  const XErrorHandler previous = XSetErrorHandler(IgnoreOwnErrors);
  // From the second call on, the handler replaced is often ours; saving it as the previous one
  // would make it call itself without end.
  if (previous != IgnoreOwnErrors) Own().previous = previous;
  return display;
}

Atom Intern(Display* display, const char* name) {
  return XInternAtom(display, name, False);
}

HiddenWindow::HiddenWindow(Display* display, long event_mask)
    : display_(display),
      window_(XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0)) {
  XSelectInput(display_, window_, event_mask);
}

HiddenWindow::~HiddenWindow() {
  XDestroyWindow(display_, window_);
  // Sends the destroy request now instead of leaving it in Xlib's output buffer.
  XFlush(display_);
}

}  // namespace kopino::desktop::x11
