// Runs one event handler the way the event loop does: an error that escapes it is shown in the
// error box, and the loop goes on with the next event. The box belongs to `owner`, the window
// whose event it was, if that window is shown.
#pragma once

#include <exception>
#include <utility>

#include "desktop/services.h"

namespace kopino::desktop {

template <typename Handler>
void RunGuarded(MessageBoxes& boxes, Handler&& handler, WindowHandle owner = kNoWindow) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    boxes.ShowError(error.what(), owner);
  }
}

}  // namespace kopino::desktop
