/*
 * Drives a system LISTBOX through window messages and keeps no copy of its entries, so the control
 * itself holds the texts and the selection. Text is converted between UTF-8 and UTF-16 on its way
 * in and out. Selection changes and double clicks come back through the host's command callback,
 * while key messages pass through Intercept before the control handles them.
 */
#include "desktop/win32/controls/list_box_win.h"

#include "desktop/win32/dpi_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {

Win32ListBox::Win32ListBox(ControlHost& host, const Win32Container& parent, const ListBoxArgs& args)
    : host_(host),
      args_(args),
      hwnd_(host.CreateChild(parent, L"LISTBOX", L"",
                             WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             WS_EX_CLIENTEDGE, args.bounds)) {
  SetItemHeight();
  host.OnRescale([this] { SetItemHeight(); });
  host.OnCommand(hwnd_, [this](WORD code) {
    if (code == LBN_SELCHANGE) host_.Guarded(args_.on_click);
    if (code == LBN_DBLCLK) host_.Guarded(args_.on_double_click);
  });
}

LRESULT Win32ListBox::Intercept(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The host is only told: the key-up still goes on to the control below.
      host_.KeyUp(wparam, lparam);
      break;
    case WM_CHAR:
      // Taken: the list's own type-ahead would select the next entry beginning with it.
      if (args_.on_key_press) {
        bool taken = false;
        host_.Guarded([&] { taken = args_.on_key_press(static_cast<char32_t>(wparam)); });
        if (taken) return 0;
      }
      break;
  }
  return subclass_.CallOriginal(message, wparam, lparam);
}

void Win32ListBox::SetItemHeight() {
  if (args_.item_height <= 0) return;
  // An item height of 20 at 144 dpi becomes 30. The index is 0 because one height applies to the
  // whole list.
  SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, ScaleToDpi(args_.item_height, host_.dpi()));
}

int Win32ListBox::Count() const {
  return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0));
}

std::string Win32ListBox::Item(int index) const {
  const LRESULT length = SendMessageW(hwnd_, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, so an entry of 5
  // characters needs room for 6; the resize below cuts the null off again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(hwnd_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
  return Utf8FromWide(text);
}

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

// LB_SETCURSEL sends no LBN_SELCHANGE, so a selection by program raises no click.
void Win32ListBox::SetItemIndex(int index) {
  // An index of -1, which ItemIndex gives for no selection, clears the selection here.
  SendMessageW(hwnd_, LB_SETCURSEL, index, 0);
}

}  // namespace kopino::desktop::win32
