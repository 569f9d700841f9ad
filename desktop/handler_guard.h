// Runs one event handler the way the event loop does: an error that escapes it is shown in the
// error box, and the loop goes on with the next event.
#pragma once

#include <exception>
#include <utility>

#include "desktop/services.h"

namespace kopino::desktop {

template <typename Handler>
void RunGuarded(MessageBoxes& boxes, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    boxes.ShowError(error.what());
  }
}

}  // namespace kopino::desktop
