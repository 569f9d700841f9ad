// A multi-line text field. Line breaks may be "\n" or "\r\n"; the Win32 side shows both.
// Win32: an EDIT with ES_MULTILINE, ES_READONLY and the scroll bars asked for.
#pragma once

#include <string>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop {

struct MemoArgs {
  Bounds bounds{};
  bool read_only = true;
  bool horizontal_scroll_bar = true;  // with it, lines are not wrapped
  bool vertical_scroll_bar = true;
};

class Memo {
 public:
  virtual ~Memo() = default;
  virtual void SetText(std::string_view text) = 0;
};

}  // namespace kopino::desktop
