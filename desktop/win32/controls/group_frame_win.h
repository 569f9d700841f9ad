// A frame with a caption, BUTTON with BS_GROUPBOX
// (https://learn.microsoft.com/windows/win32/controls/button-types-and-styles). It sits at the
// bottom of its container's z-order, so the controls placed over it paint on top; not being a
// tab stop, that leaves the Tab order alone.
#pragma once

#include "desktop/group_frame.h"
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {

class Win32GroupFrame final : public GroupFrame {
 public:
  Win32GroupFrame(ControlHost& host, const Win32Container& parent, const GroupFrameArgs& args);
  std::string Caption() const { return caption_; }

 private:
  std::string caption_;
  HWND hwnd_;
};

}  // namespace kopino::desktop::win32
