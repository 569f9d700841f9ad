/*
 * Makes the push button's window and hands its clicks to the caller's handler through the host's
 * guard.
 */
#include "desktop/win32/controls/button_win.h"

#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {

Win32Button::Win32Button(ControlHost& host, const Win32Container& parent, const ButtonArgs& args)
    : args_(args),
      hwnd_(host.CreateChild(
          parent, L"BUTTON", WideFromUtf8(args.caption),
          WS_TABSTOP | WS_GROUP | (args.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0,
          args.bounds)) {
  // The lambda keeps `this` and a reference to the host, so both must outlive its last call.
  host.OnCommand(hwnd_, [this, &host](WORD code) {
    if (code == BN_CLICKED) host.Guarded(args_.on_click);
  });
}

}  // namespace kopino::desktop::win32
