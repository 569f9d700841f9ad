#include "desktop/win32/controls/page_control_win.h"

#include <commctrl.h>

#include <stdexcept>

#include "desktop/win32/controls/common_controls_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

HWND CreateTabs(ControlHost& host, const Win32Container& parent, const PageControlArgs& args) {
  LoadCommonControls(ICC_TAB_CLASSES);
  // WS_EX_CONTROLPARENT: Tab goes on into the controls of the page shown.
  return host.CreateChild(parent, WC_TABCONTROLW, L"",
                          WS_TABSTOP | WS_GROUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                              (args.tabs_may_wrap ? TCS_MULTILINE : 0),
                          WS_EX_CONTROLPARENT, args.bounds);
}

}  // namespace

Win32PageControl::Win32PageControl(ControlHost& host, const Win32Container& parent,
                                   const PageControlArgs& args)
    : hwnd_(CreateTabs(host, parent, args)) {
  for (std::size_t i = 0; i < args.pages.size(); ++i) {
    std::wstring caption = WideFromUtf8(args.pages[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  const RECT place = DisplayArea();
  for (std::size_t i = 0; i < args.pages.size(); ++i) {
    pages_.push_back(std::make_unique<Win32Container>(host, hwnd_, place, nullptr, nullptr));
  }
  ShowOnly(0);
  // The tab control itself is placed and fonted again by the host; its pages follow it.
  host.OnRescale([this] {
    const RECT area = DisplayArea();
    for (const auto& page : pages_) {
      SetWindowPos(page->hwnd(), nullptr, area.left, area.top, area.right, area.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  });
  host.OnNotify(hwnd_, [this](const NMHDR& header) -> LRESULT {
    if (header.code == TCN_SELCHANGE) ShowOnly(ActivePage());
    return 0;
  });
}

// The display area once every tab is in (with wrapping tabs it depends on their rows), as
// left, top, width, height.
RECT Win32PageControl::DisplayArea() const {
  RECT area{};
  GetClientRect(hwnd_, &area);
  SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

Win32PageControl::~Win32PageControl() {
  pages_.clear();  // the pages first: they are children of the tab control
  DestroyWindow(hwnd_);
}

Win32Container& Win32PageControl::Page(int index) {
  if (index < 0 || index >= PageCount()) throw std::out_of_range("no such page");
  return *pages_[static_cast<std::size_t>(index)];
}

int Win32PageControl::ActivePage() const {
  return static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
}

void Win32PageControl::SetActivePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  SendMessageW(hwnd_, TCM_SETCURSEL, index, 0);  // sends no TCN_SELCHANGE
  ShowOnly(index);
}

void Win32PageControl::ShowOnly(int index) {
  for (int i = 0; i < PageCount(); ++i) {
    ShowWindow(pages_[static_cast<std::size_t>(i)]->hwnd(), i == index ? SW_SHOW : SW_HIDE);
  }
}

}  // namespace kopino::desktop::win32
