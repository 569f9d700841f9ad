/*
 * Creates a multi-line EDIT and fills it, keeping the given UTF-8 text beside it. Text() answers
 * from that copy and not from the control, so what a user types does not appear there and line
 * breaks come back as they were given.
 */
#include "desktop/win32/controls/memo_win.h"

#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

DWORD MemoStyle(const MemoArgs& args) {
  DWORD style = WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_AUTOVSCROLL;
  if (args.read_only) style |= ES_READONLY;
  if (args.horizontal_scroll_bar) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  if (args.vertical_scroll_bar) style |= WS_VSCROLL;
  return style;
}

// The EDIT control breaks lines only at "\r\n".
std::wstring WithCrLf(std::string_view text) {
  std::wstring wide;
  for (wchar_t c : WideFromUtf8(text)) {
    // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is because the '\r' is already the last
    // character written.
    if (c == L'\n' && (wide.empty() || wide.back() != L'\r')) wide += L'\r';
    wide += c;
  }
  return wide;
}

}  // namespace

Win32Memo::Win32Memo(ControlHost& host, const Win32Container& parent, const MemoArgs& args)
    : hwnd_(
          host.CreateChild(parent, L"EDIT", L"", MemoStyle(args), WS_EX_CLIENTEDGE, args.bounds)) {
  // Clipboard texts may be long; the default limit is 32767 characters.
  SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

void Win32Memo::SetText(std::string_view text) {
  text_ = text;
  SetWindowTextW(hwnd_, WithCrLf(text).c_str());
}

}  // namespace kopino::desktop::win32
