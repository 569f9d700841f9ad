/*
 * Makes the check box and turns reads and writes of its state into messages to the control.
 */
#include "desktop/win32/controls/check_box_win.h"

#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {

// BS_AUTOCHECKBOX makes the control flip its own mark on a click, so no command handler is
// registered.
Win32CheckBox::Win32CheckBox(ControlHost& host, const Win32Container& parent,
                             const CheckBoxArgs& args)
    : hwnd_(host.CreateChild(parent, L"BUTTON", WideFromUtf8(args.caption),
                             WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0, args.bounds)) {}

bool Win32CheckBox::Checked() const {
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32CheckBox::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace kopino::desktop::win32
