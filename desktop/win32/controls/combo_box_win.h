// A drop-down list without typing, COMBOBOX with CBS_DROPDOWNLIST
// (https://learn.microsoft.com/windows/win32/controls/combo-boxes). CBN_SELCHANGE comes only
// from the user; CB_SETCURSEL sends none, so a selection by program raises no change.
#pragma once

#include "desktop/combo_box.h"
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {

class Win32ComboBox final : public ComboBox {
 public:
  Win32ComboBox(ControlHost& host, const Win32Container& parent, const ComboBoxArgs& args);

  int Count() const;
  std::string Item(int index) const;
  void Add(std::string_view text) override;
  void Clear() override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;

 private:
  ComboBoxArgs args_;
  HWND hwnd_;
};

}  // namespace kopino::desktop::win32
