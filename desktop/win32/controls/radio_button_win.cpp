#include "desktop/win32/controls/radio_button_win.h"

#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {

Win32RadioButton::Win32RadioButton(ControlHost& host, const Win32Container& parent,
                                   const RadioButtonArgs& args, bool first_of_group)
    : parent_(parent),
      hwnd_(host.CreateChild(parent, L"BUTTON", WideFromUtf8(args.caption),
                             WS_TABSTOP | BS_RADIOBUTTON | (first_of_group ? WS_GROUP : 0), 0,
                             args.bounds)) {
  // A click, Space, or an arrow key moving onto it (the dialog manager clicks it then).
  host.OnCommand(hwnd_, [this](WORD code) {
    if (code == BN_CLICKED) SetChecked(true);
  });
}

// A radio button reached with the keys (an arrow key within the group) is checked, as Windows'
// button does on WM_SETFOCUS; Wine's leaves it unchecked. A press of the mouse checks it on
// its click instead.
LRESULT Win32RadioButton::Intercept(UINT message, WPARAM wparam, LPARAM lparam) {
  const LRESULT result = subclass_.CallOriginal(message, wparam, lparam);
  if (message == WM_SETFOCUS && !(GetKeyState(VK_LBUTTON) & 0x8000) && !Checked()) {
    SetChecked(true);
  }
  return result;
}

bool Win32RadioButton::Checked() const {
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32RadioButton::SetChecked(bool checked) {
  if (checked) {
    for (Win32RadioButton* other : group_) {
      if (other != this) SendMessageW(other->hwnd_, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace kopino::desktop::win32
