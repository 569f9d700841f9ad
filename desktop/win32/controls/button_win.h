// A push button, BUTTON with BS_PUSHBUTTON
// (https://learn.microsoft.com/windows/win32/controls/button-types-and-styles). It takes the
// focus on the mouse press, so a field's EN_KILLFOCUS runs before BN_CLICKED reports the click.
#pragma once

#include "desktop/button.h"
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {

class Win32Button final : public Button {
 public:
  Win32Button(ControlHost& host, const Win32Container& parent, const ButtonArgs& args);
  std::string Caption() const { return args_.caption; }

 private:
  ButtonArgs args_;
  HWND hwnd_;
};

}  // namespace kopino::desktop::win32
