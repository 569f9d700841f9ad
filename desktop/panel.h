// A panel: a coloured area that holds other controls.
// Win32: a child window of its own class painting its background.
#pragma once

#include <functional>

#include "desktop/container.h"
#include "desktop/types.h"

namespace kopino::desktop {

struct PanelArgs {
  Bounds bounds{};
  Color background{};
  bool bevel = false;  // a raised edge
  // The mouse moves over the bare panel (not over a control on it).
  std::function<void()> on_mouse_move{};
};

class Panel : public Container {};

}  // namespace kopino::desktop
