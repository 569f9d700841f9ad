// Pages with a tab each; one page is shown at a time. Each page is a container of its own.
// Win32: a SysTabControl32 (TCS_MULTILINE when the tabs may wrap) with one child panel a page.
#pragma once

#include <string>
#include <vector>

#include "desktop/container.h"
#include "desktop/types.h"

namespace kopino::desktop {

struct PageControlArgs {
  Bounds bounds{};
  std::vector<std::string> pages{};  // tab captions, in order
  bool tabs_may_wrap = false;        // several rows of tabs when they do not fit in one
};

class PageControl {
 public:
  virtual ~PageControl() = default;
  virtual Container& Page(int index) = 0;  // throws std::out_of_range outside the pages
};

}  // namespace kopino::desktop
