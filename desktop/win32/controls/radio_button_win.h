// A radio button, BUTTON with BS_RADIOBUTTON
// (https://learn.microsoft.com/windows/win32/controls/button-types-and-styles). The group is
// every radio button of one container, kept here rather than by the WS_GROUP runs of the
// dialog manager: checking one, by a click or by program, unchecks the others.
#pragma once

#include <memory>
#include <vector>

#include "desktop/radio_button.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/controls/subclass_win.h"

namespace kopino::desktop::win32 {

class Win32RadioButton final : public RadioButton {
 public:
  // `first_of_group`: the first radio button of its container starts the Tab/arrow group.
  Win32RadioButton(ControlHost& host, const Win32Container& parent, const RadioButtonArgs& args,
                   bool first_of_group);
  Win32RadioButton(const Win32RadioButton&) = delete;
  Win32RadioButton& operator=(const Win32RadioButton&) = delete;
  bool Checked() const override;
  void SetChecked(bool checked) override;

  const Win32Container& parent() const { return parent_; }
  // The buttons of the same container, this one included.
  void JoinGroup(std::vector<Win32RadioButton*> group) { group_ = std::move(group); }

 private:
  LRESULT Intercept(UINT message, WPARAM wparam, LPARAM lparam);

  const Win32Container& parent_;
  HWND hwnd_;
  std::vector<Win32RadioButton*> group_;
  Subclass subclass_{hwnd_, [this](UINT message, WPARAM wparam, LPARAM lparam) {
                       return Intercept(message, wparam, lparam);
                     }};
};

}  // namespace kopino::desktop::win32
