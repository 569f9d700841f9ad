// Mouse clicks anywhere outside one window of ours, while it is watched: a click on another
// program's window closes the popup even when the window manager does not move the focus there
// (openbox moves it on a plain click, not on one with Ctrl held). XInput's raw events reach us
// whichever window gets the click, so the click itself still goes where the user aimed it; a
// click on the window's own frame (its caption) is no click outside. On a connection of its own.
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "desktop/x11/display_x11.h"
#include "desktop/x11/event_source_x11.h"

namespace kopino::desktop::x11 {

class OutsideClicks {
 public:
  // `on_click` runs from the main loop for each press of a mouse button outside the window.
  explicit OutsideClicks(std::function<void()> on_click);
  OutsideClicks(const OutsideClicks&) = delete;
  OutsideClicks& operator=(const OutsideClicks&) = delete;

  // Starts watching around `window`; 0 stops.
  void Watch(::Window window);

 private:
  ::Window TopLevelOf(::Window window) const;
  void DispatchQueued();

  std::function<void()> on_click_;
  DisplayPtr display_;
  int xinput_ = -1;  // XInput's major opcode; -1 without XInput 2.2
  ::Window watched_ = 0;
  EventSource source_;
};

}  // namespace kopino::desktop::x11
