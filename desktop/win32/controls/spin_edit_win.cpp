#include "desktop/win32/controls/spin_edit_win.h"

#include <commctrl.h>

#include <climits>

#include "desktop/win32/controls/common_controls_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

// Made without a place of its own: UDS_ALIGNRIGHT puts it beside its buddy.
HWND CreateArrows(ControlHost& host, const Win32Container& parent) {
  LoadCommonControls(ICC_UPDOWN_CLASS);
  return host.CreateChild(parent, UPDOWN_CLASSW, L"",
                          UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, {});
}

}  // namespace

Win32SpinEdit::Win32SpinEdit(ControlHost& host, const Win32Container& parent,
                             const SpinEditArgs& args)
    : bounds_{args.min_value, args.max_value},
      edit_(host.CreateChild(parent, L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE, args.bounds)),
      arrows_(CreateArrows(host, parent)) {
  // UDS_ALIGNRIGHT puts the arrows inside the edit's right edge, as the field's own; after a
  // DPI change the host has given the edit its whole width again.
  SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
  host.OnRescale(
      [this] { SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0); });
  // A wide range with the position in the middle: the up-down always asks, in both directions.
  SendMessageW(arrows_, UDM_SETRANGE32, INT_MIN / 2, INT_MAX / 2);
  SendMessageW(arrows_, UDM_SETPOS32, 0, 0);
  SetValue(args.value);

  host.OnNotify(arrows_, [this](const NMHDR& header) -> LRESULT {
    if (header.code != UDN_DELTAPOS) return 0;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    Show(SpinStep(Text(), change.iDelta > 0 ? 1 : -1, bounds_));
    return TRUE;  // the up-down keeps its position and leaves the text alone
  });
  host.OnCommand(edit_, [this](WORD code) {
    if (code == EN_KILLFOCUS) Show(SpinFocusLost(Text(), bounds_));
  });
}

int Win32SpinEdit::Value() {
  const std::string text = Text();
  if (!SpinTextValue(text)) Show(FormatSpinValue(bounds_.min_value));
  return SpinValueOf(text, bounds_);
}

void Win32SpinEdit::SetValue(int value) {
  Show(FormatSpinValue(bounds_.Clamp(value)));
}

std::string Win32SpinEdit::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

void Win32SpinEdit::Show(const std::string& text) {
  if (text == Text()) return;
  SetWindowTextW(edit_, WideFromUtf8(text).c_str());
}

}  // namespace kopino::desktop::win32
