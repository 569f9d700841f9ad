// A standard LISTBOX control (https://learn.microsoft.com/windows/win32/controls/list-boxes):
// single selection, unsorted, notifying its parent. Its key-ups and typed characters are taken
// off with a subclass.
#pragma once

#include <windows.h>

#include <functional>

#include "desktop/window.h"

namespace kopino::desktop::win32 {

class Win32ListBox final : public ListBox {
 public:
  // Receives the list's WM_KEYUP and WM_SYSKEYUP (wParam, lParam).
  using KeyUpSink = std::function<void(WPARAM key, LPARAM flags)>;
  // Receives the list's WM_CHAR; true keeps the character from the list's type-ahead. Without
  // one the list types ahead as usual.
  using CharSink = std::function<bool(WPARAM character)>;

  Win32ListBox(HWND parent, int id, const Bounds& bounds, ListBoxEvents& events,
               KeyUpSink on_key_up, CharSink on_char = {});
  Win32ListBox(const Win32ListBox&) = delete;
  Win32ListBox& operator=(const Win32ListBox&) = delete;

  HWND hwnd() const { return hwnd_; }
  ListBoxEvents& events() const { return events_; }

  // Places the list at its 96-dpi bounds scaled to `dpi`, in `font`.
  void Place(UINT dpi, HFONT font);

  int Count() const override;
  std::string Item(int index) const override;
  void Insert(int index, std::string_view text) override;
  void Remove(int index) override;
  void Clear() override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;

 private:
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR self);

  Bounds bounds_;
  ListBoxEvents& events_;
  KeyUpSink on_key_up_;
  CharSink on_char_;
  HWND hwnd_;
};

}  // namespace kopino::desktop::win32
