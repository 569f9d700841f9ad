/*
 * Stands for either a top-level window's client area, which it only refers to, or a child window
 * that it creates and destroys itself. The child offers its controls' notifications to the control
 * host and paints its own background. Its brush and colour also answer the controls that ask what
 * to paint behind their text, so both match.
 */
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoContainer";

}  // namespace

Win32Container::Win32Container(HWND window) : client_area_of_(window) {}

Win32Container::Win32Container(ControlHost& host, HWND parent, const RECT& place,
                               const Color* background, std::function<void()> on_mouse_move)
    : host_(&host), on_mouse_move_(std::move(on_mouse_move)) {
  if (background) {
    color_ = RGB(background->red, background->green, background->blue);
    brush_.reset(CreateSolidBrush(color_));
  }
  // `place` carries a size, not a far corner: with left 10 and right 300 the window is 300 wide,
  // not 290.
  CreateOwnWindow({.window_class = kClassName,
                   .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                   .ex_style = WS_EX_CONTROLPARENT,
                   .left = place.left,
                   .top = place.top,
                   .width = place.right,
                   .height = place.bottom,
                   .parent = parent,
                   .instance = host.instance()});
}

Win32Container::~Win32Container() {
  // Done here, while the members and this class's HandleMessage still exist for messages sent
  // during destruction.
  DestroyOwnWindow();
}

HBRUSH Win32Container::background() const {
  // The system's brush must not be deleted, so it is never put in brush_.
  return brush_ ? brush_.get() : GetSysColorBrush(COLOR_BTNFACE);
}

COLORREF Win32Container::background_color() const {
  return brush_ ? color_ : GetSysColor(COLOR_BTNFACE);
}

LRESULT Win32Container::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY: {
      LRESULT result = 0;
      // A notification no control has registered for falls through to DefWindowProcW.
      if (host_->Route(message, wparam, lparam, result)) return result;
      break;
    }
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(hwnd_, &area);
      FillRect(reinterpret_cast<HDC>(wparam), &area, background());
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Check boxes, radio buttons and frames show the container's colour around their text.
      auto dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, background_color());
      return reinterpret_cast<LRESULT>(background());
    }
    case WM_MOUSEMOVE:
      // Only over the bare container: the controls on it get their own mouse messages.
      host_->Guarded(on_mouse_move_);
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace kopino::desktop::win32
