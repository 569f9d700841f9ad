#include "desktop/win32/controls/subclass_win.h"

#include <utility>

namespace kopino::desktop::win32 {
namespace {

// The window property that ties a control to its Subclass.
constexpr wchar_t kProperty[] = L"KopinoSubclass";

}  // namespace

Subclass::Subclass(HWND control, Handler handler)
    : control_(control), handler_(std::move(handler)) {
  SetPropW(control_, kProperty, this);
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

Subclass::~Subclass() {
  if (control_) Release();
}

void Subclass::Release() {
  // Only while ours is the procedure in place: restoring under a later subclass would cut it off.
  if (GetWindowLongPtrW(control_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Procedure)) {
    SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  }
  RemovePropW(control_, kProperty);
  control_ = nullptr;
}

LRESULT CALLBACK Subclass::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = static_cast<Subclass*>(GetPropW(hwnd, kProperty));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // The control goes before its owner: the property goes with it.
    const WNDPROC original = self->original_;
    self->Release();
    return CallWindowProcW(original, hwnd, message, wparam, lparam);
  }
  return self->handler_(message, wparam, lparam);
}

}  // namespace kopino::desktop::win32
