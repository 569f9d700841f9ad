/*
 * Puts a Win32ListBox on a dialog's container, sized and fonted from the control host. List
 * notifications arrive through the host and end in the callbacks of the arguments, run under its
 * guard.
 */
#include "desktop/win32/controls/dialog_list_box_win.h"

#include "desktop/win32/dpi_win.h"

namespace kopino::desktop::win32 {

namespace {
constexpr int kListBoxId = 999;  // the notifications are routed by window, not by id
}

Win32DialogListBox::Win32DialogListBox(ControlHost& host, const Win32Container& parent,
                                       const DialogListBoxArgs& args)
    : host_(host),
      args_(args),
      list_(std::make_unique<Win32ListBox>(parent.hwnd(), kListBoxId, args.bounds, *this,
                                           [](WPARAM, LPARAM) {})) {
  Place();
  // The host keeps this callback and the next with `this` inside, so the object must outlive their
  // use.
  host.OnRescale([this] { Place(); });
  host.OnCommand(list_->hwnd(), [this](WORD code) {
    if (code == LBN_SELCHANGE) Click();
    if (code == LBN_DBLCLK) DoubleClick();
  });
}

void Win32DialogListBox::Place() {
  list_->Place(host_.dpi(), host_.font());
  // An item height of 16 becomes 32 at 192 dpi.
  SendMessageW(list_->hwnd(), LB_SETITEMHEIGHT, 0, ScaleToDpi(args_.item_height, host_.dpi()));
}

void Win32DialogListBox::Click() {
  host_.Guarded(args_.on_click);
}

void Win32DialogListBox::DoubleClick() {
  host_.Guarded(args_.on_double_click);
}

}  // namespace kopino::desktop::win32
