#include "desktop/win32/controls/combo_box_win.h"

#include <stdexcept>

#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

// The window of a drop-down combo box includes its open list; the closed height follows the font.
constexpr int kDroppedListHeight = 240;

Bounds WithDroppedList(Bounds bounds) {
  bounds.height += kDroppedListHeight;
  return bounds;
}

// The way a navigation key walks the list; a choice for any other key (Enter, F4, a letter).
ComboChange StepOf(WPARAM key) {
  switch (key) {
    case VK_DOWN:
    case VK_RIGHT:
    case VK_NEXT:
    case VK_END:
      return ComboChange::kStepDown;
    case VK_UP:
    case VK_LEFT:
    case VK_PRIOR:
    case VK_HOME:
      return ComboChange::kStepUp;
    default:
      return ComboChange::kChosen;
  }
}

}  // namespace

Win32ComboBox::Win32ComboBox(ControlHost& host, const Win32Container& parent,
                             const ComboBoxArgs& args)
    : args_(args),
      hwnd_(host.CreateChild(parent, L"COMBOBOX", L"",
                             WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                             WithDroppedList(args.bounds))) {
  host.OnCommand(hwnd_, [this, &host](WORD code) {
    if (code == CBN_SELCHANGE) {
      Report(host, change_);
    } else if (code == CBN_CLOSEUP && ItemIndex() != reported_) {
      // The dropped list follows the pointer without a notification; closing it with Enter
      // there leaves that entry selected: a choice all the same.
      Report(host, ComboChange::kChosen);
    }
  });
}

void Win32ComboBox::Report(ControlHost& host, ComboChange how) {
  reported_ = ItemIndex();
  if (args_.on_change) host.Guarded([this, how] { args_.on_change(how); });
}

LRESULT Win32ComboBox::Intercept(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_KEYDOWN) return subclass_.CallOriginal(message, wparam, lparam);
  const ComboChange outer = change_;
  change_ = StepOf(wparam);
  const LRESULT result = subclass_.CallOriginal(message, wparam, lparam);
  change_ = outer;
  return result;
}

int Win32ComboBox::Count() const {
  return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0));
}

std::string Win32ComboBox::Item(int index) const {
  const LRESULT length = SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
  if (index < 0 || length == CB_ERR) throw std::out_of_range("combo box index out of range");
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
  return Utf8FromWide(text);
}

void Win32ComboBox::Add(std::string_view text) {
  SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
}

void Win32ComboBox::Clear() {
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  reported_ = -1;
}

int Win32ComboBox::ItemIndex() const {
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void Win32ComboBox::SetItemIndex(int index) {
  // CB_SETCURSEL with an index outside the list clears the selection, as asked.
  SendMessageW(hwnd_, CB_SETCURSEL, index >= 0 && index < Count() ? index : -1, 0);
  reported_ = ItemIndex();
}

}  // namespace kopino::desktop::win32
