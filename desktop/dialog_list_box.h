// A list box placed on a dialog's container. It behaves as the window's own list box
// (window.h); only the way it is made differs.
#pragma once

#include <functional>

#include "desktop/types.h"

namespace kopino::desktop {

struct DialogListBoxArgs {
  Bounds bounds{};
  int item_height = 12;
  std::function<void()> on_click{};         // the user selected an entry
  std::function<void()> on_double_click{};  // the user double-clicked an entry
};

}  // namespace kopino::desktop
