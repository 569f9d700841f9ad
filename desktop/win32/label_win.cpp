#include "desktop/win32/label_win.h"

#include <vector>

#include "desktop/win32/dpi_win.h"
#include "desktop/win32/label_class_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/window_class_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoLabel";

}  // namespace

Win32Label::Win32Label(HWND parent, const LabelSpec& spec, UINT dpi)
    : spec_(spec),
      font_(spec.font, dpi),
      background_(spec.transparent ? nullptr : CreateSolidBrush(ToColorref(spec.background))) {
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterClassOnce(instance, kClassName, Procedure);
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                          instance, this);
  Place(dpi);
}

Win32Label::~Win32Label() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (background_) DeleteObject(background_);
}

void Win32Label::Place(UINT dpi) {
  font_.Rescale(dpi);
  SetWindowPos(hwnd_, nullptr, ScaleToDpi(spec_.bounds.left, dpi),
               ScaleToDpi(spec_.bounds.top, dpi), ScaleToDpi(spec_.bounds.width, dpi),
               ScaleToDpi(spec_.bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Label::SetCaption(std::string_view text) {
  caption_ = text;
  // Kept as the window text too, so that other programs can read it with WM_GETTEXT.
  SetWindowTextW(hwnd_, WideFromUtf8(text).c_str());
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK Win32Label::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Label*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // painted in one go with the text
      case WM_PAINT:
        self->Paint();
        return 0;
      case WM_NCDESTROY:  // destroyed with its parent window
        self->hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    }
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

void Win32Label::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT area;
  GetClientRect(hwnd_, &area);
  // A transparent label shows the background of the window it sits on.
  HBRUSH fill =
      background_
          ? background_
          : reinterpret_cast<HBRUSH>(GetClassLongPtrW(GetParent(hwnd_), GCLP_HBRBACKGROUND));
  FillRect(dc, &area, fill);

  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1);
  const int length = GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()));
  HGDIOBJ old_font = SelectObject(dc, font_.handle());
  SetTextColor(dc, ToColorref(spec_.text_color));
  SetBkMode(dc, TRANSPARENT);
  // No DT_NOPREFIX: "&" underlines the next character and "&&" shows one. No DT_NOCLIP: what
  // does not fit is cut off at the label's edges.
  DrawTextW(dc, text.data(), length, &area, DT_LEFT | DT_TOP | DT_EXPANDTABS);
  SelectObject(dc, old_font);
  EndPaint(hwnd_, &paint);
}

}  // namespace kopino::desktop::win32
