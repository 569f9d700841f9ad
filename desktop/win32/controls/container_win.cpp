#include "desktop/win32/controls/container_win.h"

#include "desktop/errors.h"
#include "desktop/win32/window_class_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoContainer";

}  // namespace

Win32Container::Win32Container(HWND window) : hwnd_(window) {}

Win32Container::Win32Container(ControlHost& host, HWND parent, const RECT& place,
                               const Color* background, std::function<void()> on_mouse_move)
    : host_(&host), owned_(true), on_mouse_move_(std::move(on_mouse_move)) {
  if (background) {
    color_ = RGB(background->red, background->green, background->blue);
    brush_ = CreateSolidBrush(color_);
  }
  RegisterClassOnce(host.instance(), kClassName, Procedure);
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
                          place.right, place.bottom, parent, nullptr, host.instance(), this);
  if (!hwnd_)
    throw Error("CreateWindowExW failed for KopinoContainer, error " +
                std::to_string(GetLastError()));
}

Win32Container::~Win32Container() {
  if (owned_ && hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (brush_) DeleteObject(brush_);
}

HBRUSH Win32Container::background() const {
  return brush_ ? brush_ : GetSysColorBrush(COLOR_BTNFACE);
}

COLORREF Win32Container::background_color() const {
  return brush_ ? color_ : GetSysColor(COLOR_BTNFACE);
}

LRESULT CALLBACK Win32Container::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Container*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (self->host_->Route(message, wparam, lparam, result)) return result;
      break;
    }
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(hwnd, &area);
      FillRect(reinterpret_cast<HDC>(wparam), &area, self->background());
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Check boxes, radio buttons and frames show the container's colour around their text.
      auto dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, self->background_color());
      return reinterpret_cast<LRESULT>(self->background());
    }
    case WM_MOUSEMOVE:
      // Only over the bare container: the controls on it get their own mouse messages.
      self->host_->Guarded(self->on_mouse_move_);
      return 0;
    case WM_NCDESTROY:
      self->hwnd_ = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace kopino::desktop::win32
