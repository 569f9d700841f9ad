// A number field: an EDIT with an UPDOWN_CLASS buddy
// (https://learn.microsoft.com/windows/win32/controls/up-down-controls). The edit takes any
// typing; the rules of spin_value.h keep the value: the arrows and Up/Down (UDN_DELTAPOS, which
// is refused so that the up-down never writes the text itself) and the lost focus
// (EN_KILLFOCUS).
#pragma once

#include "desktop/spin_edit.h"
#include "desktop/spin_value.h"
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {

class Win32SpinEdit final : public SpinEdit {
 public:
  Win32SpinEdit(ControlHost& host, const Win32Container& parent, const SpinEditArgs& args);

  int Value() override;
  void SetValue(int value) override;
  std::string Text() const override;

 private:
  void Show(const std::string& text);

  SpinBounds bounds_;
  HWND edit_;
  HWND arrows_;
};

}  // namespace kopino::desktop::win32
