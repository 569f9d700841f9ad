// A connection to the X server of our own, and the atoms the desktop names.
#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace kopino::desktop::x11 {

struct DisplayCloser {
  void operator()(Display* display) const;
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Opens the display named by DISPLAY. Throws desktop::Error with the reason when it cannot.
// Errors the server reports on this connection (a requestor's window gone in the middle of a
// transfer, say) are ignored: each caller checks the outcome that matters to it.
DisplayPtr OpenDisplay();

Atom Intern(Display* display, const char* name);

// A window that is never mapped: the clipboard's owner and requestor, and the hotkeys' owner.
class HiddenWindow {
 public:
  HiddenWindow(Display* display, long event_mask);
  ~HiddenWindow();
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  ::Window id() const { return window_; }

 private:
  Display* display_;
  ::Window window_;
};

}  // namespace kopino::desktop::x11
