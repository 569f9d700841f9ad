/*
 * Reports mouse presses outside a watched window through XInput raw events selected on the root
 * window. Watch turns the selection on or off, and the event source calls DispatchQueued, which
 * compares the top-level window under the pointer with the watched one's. Without a usable XInput,
 * xinput_ stays negative and Watch does nothing.
 */
#include "desktop/x11/outside_clicks_x11.h"

#include <X11/extensions/XInput2.h>

#include <utility>

namespace kopino::desktop::x11 {

OutsideClicks::OutsideClicks(std::function<void()> on_click)
    : on_click_(std::move(on_click)),
      display_(OpenDisplay()),
      source_(
          display_.get(), [] { return false; }, [this] { DispatchQueued(); }) {
  int opcode = 0, event = 0, error = 0;
  int major = 2, minor = 2;  // raw events for every client from 2.1 on
  if (XQueryExtension(display_.get(), "XInputExtension", &opcode, &event, &error) &&
      XIQueryVersion(display_.get(), &major, &minor) == Success) {
    xinput_ = opcode;
  }
}

void OutsideClicks::Watch(::Window window) {
  if (xinput_ < 0 || window == watched_) return;
  watched_ = window;
  // An empty mask deselects the raw events, which is how a window of 0 stops the watching.
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (window != 0) XISetMask(bits, XI_RawButtonPress);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(display_.get(), DefaultRootWindow(display_.get()), &mask, 1);
  XFlush(display_.get());
}

::Window OutsideClicks::TopLevelOf(::Window window) const {
  Display* display = display_.get();
  // Climbs until the parent is the root. For window W inside frame F, the first pass moves to F
  // and the second returns F. A failed query falls back to W itself.
  for (::Window at = window;;) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root) return at;
    at = parent;
  }
}

void OutsideClicks::DispatchQueued() {
  Display* display = display_.get();
  bool outside = false;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    // The extension and evtype are in the cookie itself, so XGetEventData is not needed.
    if (event.type != GenericEvent || event.xcookie.extension != xinput_ ||
        event.xcookie.evtype != XI_RawButtonPress || watched_ == 0) {
      continue;
    }
    // Where the pointer is: the top-level window under it, the window manager's frame of ours
    // included, against ours.
    ::Window root = 0, child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y,
                  &buttons);
    outside = outside || child != TopLevelOf(watched_);
  }
  // Runs after the queue is drained, so several presses handled together give one call.
  if (outside && on_click_) on_click_();
}

}  // namespace kopino::desktop::x11
