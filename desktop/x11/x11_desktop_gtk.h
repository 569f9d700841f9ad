// The X11 desktop, on GTK 3 with Xlib, XFixes and XTest for what GTK does not offer.
#pragma once

#include <memory>

#include "desktop/desktop.h"
#include "desktop/errors.h"

namespace kopino::desktop::x11 {

// No X display to run on (none set, it does not answer, or a Wayland session without X).
class NoDisplayError : public Error {
 public:
  using Error::Error;
};

// The desktop for the calling thread, which becomes the UI thread. Initialises GTK on the X11
// backend; throws NoDisplayError when there is no X display.
std::unique_ptr<Desktop> MakeX11Desktop();

}  // namespace kopino::desktop::x11
