/*
 * Drives a LISTBOX window by sending it LB_ messages, converting text between UTF-8 and UTF-16 on
 * the way. The control itself holds the entries and the selection, so each query asks it afresh. A
 * subclass procedure sees the control's messages first and hands key-ups and characters to the
 * sinks. The constructor applies neither the bounds nor a font; Place does both.
 */
#include "desktop/win32/list_box_win.h"

#include <commctrl.h>

#include "desktop/win32/dpi_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

Win32ListBox::Win32ListBox(HWND parent, int id, const Bounds& bounds, ListBoxEvents& events,
                           KeyUpSink on_key_up, CharSink on_char)
    : bounds_(bounds),
      events_(events),
      on_key_up_(std::move(on_key_up)),
      on_char_(std::move(on_char)),
      hwnd_(CreateWindowOrThrow(
          {.window_class = L"LISTBOX",
           .style =
               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
           .ex_style = WS_EX_CLIENTEDGE,
           .parent = parent,
           .id = id,
           .instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE))})) {
  // The subclass keeps this object's bare address, so the object must stay in place while the
  // window gets messages.
  SetWindowSubclass(hwnd_, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Win32ListBox::Subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR /*id*/, DWORD_PTR self) {
  auto* list = reinterpret_cast<Win32ListBox*>(self);
  switch (message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Called without a check, unlike on_char_, so an empty sink would throw here; the control
      // still gets the key-up.
      list->on_key_up_(wparam, lparam);
      break;
    case WM_CHAR:
      // Taken: the list's own type-ahead would select the next entry beginning with it.
      if (list->on_char_ && list->on_char_(wparam)) return 0;
      break;
    case WM_NCDESTROY:
      // The subclass must come off before the window is gone; the message still goes on to the
      // control below.
      RemoveWindowSubclass(hwnd, Subclass, 0);
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

void Win32ListBox::Place(UINT dpi, HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowPos(hwnd_, nullptr, ScaleToDpi(bounds_.left, dpi), ScaleToDpi(bounds_.top, dpi),
               ScaleToDpi(bounds_.width, dpi), ScaleToDpi(bounds_.height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int Win32ListBox::Count() const {
  return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0));
}

std::string Win32ListBox::Item(int index) const {
  const LRESULT length = SendMessageW(hwnd_, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  // LB_GETTEXTLEN leaves out the null that LB_GETTEXT writes: an entry of 5 characters gets room
  // for 6, and the resize below cuts it back to 5.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(hwnd_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
  return Utf8FromWide(text);
}

// With 3 entries, index 2 inserts before the last one, while 3 or more appends.
void Win32ListBox::Insert(int index, std::string_view text) {
  const std::wstring wide = WideFromUtf8(text);
  // LB_INSERTSTRING appends for -1; an index at the end means the same.
  const WPARAM at = index >= Count() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index);
  SendMessageW(hwnd_, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(wide.c_str()));
}

void Win32ListBox::Remove(int index) {
  SendMessageW(hwnd_, LB_DELETESTRING, index, 0);
}

void Win32ListBox::Clear() {
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
}

int Win32ListBox::ItemIndex() const {
  const LRESULT index = SendMessageW(hwnd_, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

// LB_SETCURSEL sends no LBN_SELCHANGE, so a selection by program raises no Click.
void Win32ListBox::SetItemIndex(int index) {
  // An index of -1 clears the selection.
  SendMessageW(hwnd_, LB_SETCURSEL, index, 0);
}

}  // namespace kopino::desktop::win32
