// A frame with a caption drawn around other controls. It holds nothing: controls that seem to
// lie in it are placed over it by their container.
// Win32: a BUTTON with BS_GROUPBOX.
#pragma once

#include <string>

#include "desktop/types.h"

namespace kopino::desktop {

struct GroupFrameArgs {
  Bounds bounds{};
  std::string caption{};
};

class GroupFrame {
 public:
  virtual ~GroupFrame() = default;
};

}  // namespace kopino::desktop
