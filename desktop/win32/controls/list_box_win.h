// A standard LISTBOX control (https://learn.microsoft.com/windows/win32/controls/list-boxes):
// single selection, unsorted, notifying its parent. A subclass hands its key-ups to the
// window (WindowMessages::KeyUp) and its typed characters to on_key_press.
#pragma once

#include <windows.h>

#include <string>

#include "desktop/list_box.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/controls/subclass_win.h"

namespace kopino::desktop::win32 {

class Win32ListBox final : public ListBox {
 public:
  Win32ListBox(ControlHost& host, const Win32Container& parent, const ListBoxArgs& args);
  Win32ListBox(const Win32ListBox&) = delete;
  Win32ListBox& operator=(const Win32ListBox&) = delete;

  HWND hwnd() const { return hwnd_; }
  int Count() const;
  std::string Item(int index) const;  // empty outside the list

  void Insert(int index, std::string_view text) override;
  void Remove(int index) override;
  void Clear() override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;

 private:
  LRESULT Intercept(UINT message, WPARAM wparam, LPARAM lparam);
  // The layout's item height scaled to the host's DPI; none asked: the font's.
  void SetItemHeight();

  ControlHost& host_;
  ListBoxArgs args_;
  HWND hwnd_;
  Subclass subclass_{hwnd_, [this](UINT message, WPARAM wparam, LPARAM lparam) {
                       return Intercept(message, wparam, lparam);
                     }};
};

}  // namespace kopino::desktop::win32
