// A drop-down list without typing, COMBOBOX with CBS_DROPDOWNLIST
// (https://learn.microsoft.com/windows/win32/controls/combo-boxes). CBN_SELCHANGE comes only
// from the user; CB_SETCURSEL sends none, so a selection by program raises no change. The
// control moves its selection for the navigation keys inside its own WM_KEYDOWN, on the closed
// box and in the dropped list alike (the mouse wheel arrives as Up and Down there too): a
// subclass tells a change made there, a step, from a choice with the mouse or Enter. A list
// that closes on an entry it never reported is a choice too.
#pragma once

#include <windows.h>

#include "desktop/combo_box.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/controls/subclass_win.h"

namespace kopino::desktop::win32 {

class Win32ComboBox final : public ComboBox {
 public:
  Win32ComboBox(ControlHost& host, const Win32Container& parent, const ComboBoxArgs& args);
  Win32ComboBox(const Win32ComboBox&) = delete;
  Win32ComboBox& operator=(const Win32ComboBox&) = delete;

  int Count() const;
  std::string Item(int index) const;
  void Add(std::string_view text) override;
  void Clear() override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;

 private:
  LRESULT Intercept(UINT message, WPARAM wparam, LPARAM lparam);
  void Report(ControlHost& host, ComboChange how);

  ComboBoxArgs args_;
  HWND hwnd_;
  // What a CBN_SELCHANGE now means: a step while a navigation key is being handled.
  ComboChange change_ = ComboChange::kChosen;
  // The selection as last reported to on_change or set by the program.
  int reported_ = -1;
  Subclass subclass_{hwnd_, [this](UINT message, WPARAM wparam, LPARAM lparam) {
                       return Intercept(message, wparam, lparam);
                     }};
};

}  // namespace kopino::desktop::win32
