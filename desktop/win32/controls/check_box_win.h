// A check box, BUTTON with BS_AUTOCHECKBOX
// (https://learn.microsoft.com/windows/win32/controls/button-types-and-styles).
#pragma once

#include "desktop/check_box.h"
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {

// Keeps no checked flag of its own, so there is no second copy to fall out of step after a click.
class Win32CheckBox final : public CheckBox {
 public:
  Win32CheckBox(ControlHost& host, const Win32Container& parent, const CheckBoxArgs& args);
  bool Checked() const override;
  void SetChecked(bool checked) override;

 private:
  // Both state methods send to this window, so they need it to exist.
  HWND hwnd_;
};

}  // namespace kopino::desktop::win32
