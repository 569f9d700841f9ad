// Where a control of a dialog sits: the window's client area, a page of a page control or a
// panel. A control's place is relative to its container's top-left corner.
#pragma once

namespace kopino::desktop {

class Container {
 public:
  virtual ~Container() = default;
};

}  // namespace kopino::desktop
