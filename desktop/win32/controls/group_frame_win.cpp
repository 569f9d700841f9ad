/*
 * Makes a group box through the host, which scales and fonts it, then sends it to the bottom of
 * the z-order.
 */
#include "desktop/win32/controls/group_frame_win.h"

#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {

Win32GroupFrame::Win32GroupFrame(ControlHost& host, const Win32Container& parent,
                                 const GroupFrameArgs& args)
    : caption_(args.caption),
      hwnd_(host.CreateChild(parent, L"BUTTON", WideFromUtf8(args.caption), BS_GROUPBOX, 0,
                             args.bounds)) {
  // The zero position and size are ignored because of the flags.
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace kopino::desktop::win32
