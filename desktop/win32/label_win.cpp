#include "desktop/win32/label_win.h"

#include "desktop/visible_text.h"
#include "desktop/win32/dpi_win.h"
#include "desktop/win32/label_class_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoLabel";

}  // namespace

Win32Label::Win32Label(HWND parent, const LabelSpec& spec, UINT dpi)
    : spec_(spec),
      font_(spec.font, dpi),
      background_(spec.transparent ? nullptr : CreateSolidBrush(ToColorref(spec.background))) {
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  CreateOwnWindow({.window_class = kClassName,
                   .style = WS_CHILD | WS_VISIBLE,
                   .parent = parent,
                   .instance = instance});
  Place(dpi);
}

Win32Label::~Win32Label() {
  DestroyOwnWindow();
  if (background_) DeleteObject(background_);
}

void Win32Label::Place(UINT dpi) {
  font_.Rescale(dpi);
  SetWindowPos(hwnd_, nullptr, ScaleToDpi(spec_.bounds.left, dpi),
               ScaleToDpi(spec_.bounds.top, dpi), ScaleToDpi(spec_.bounds.width, dpi),
               ScaleToDpi(spec_.bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  TakeVisiblePart();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Label::SetCaption(std::string_view text) {
  caption_ = std::string(text);  // a fresh buffer: the old text does not linger in it
  TakeVisiblePart();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Label::TakeVisiblePart() {
  RECT area;
  GetClientRect(hwnd_, &area);
  TEXTMETRICW metrics{};
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old_font = SelectObject(dc, font_.handle());
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old_font);
  ReleaseDC(hwnd_, dc);
  // Generous on purpose, so that what shows is exactly what the whole text would show: a line
  // partly in view counts, DrawText may take LF CR for one break where we count two, and a
  // character may take less than a pixel ("&" prefixes, combining marks, joiners).
  constexpr int kCharsPerPixel = 4;
  const int line_height = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
  const int lines = 2 * (area.bottom / line_height + 1) + 2;
  const int chars_per_line = kCharsPerPixel * (area.right + 1);
  std::wstring shown = WideFromUtf8(VisibleText(caption_, lines, chars_per_line));
  shown_.swap(shown);
}

LRESULT Win32Label::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painted in one go with the text
    case WM_PAINT:
      Paint();
      return 0;
    case WM_PRINTCLIENT:
      Draw(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(shown_.size());
    case WM_GETTEXT:
      return CopyShownText(wparam, lparam);
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Win32Label::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  Draw(dc);
  EndPaint(hwnd_, &paint);
}

void Win32Label::Draw(HDC dc) {
  RECT area;
  GetClientRect(hwnd_, &area);
  // A transparent label shows the background of the window it sits on.
  HBRUSH fill =
      background_
          ? background_
          : reinterpret_cast<HBRUSH>(GetClassLongPtrW(GetParent(hwnd_), GCLP_HBRBACKGROUND));
  FillRect(dc, &area, fill);

  HGDIOBJ old_font = SelectObject(dc, font_.handle());
  SetTextColor(dc, ToColorref(spec_.text_color));
  SetBkMode(dc, TRANSPARENT);
  // No DT_NOPREFIX: "&" underlines the next character and "&&" shows one. No DT_NOCLIP: what
  // does not fit is cut off at the label's edges.
  DrawTextW(dc, shown_.data(), static_cast<int>(shown_.size()), &area,
            DT_LEFT | DT_TOP | DT_EXPANDTABS);
  SelectObject(dc, old_font);
}

LRESULT Win32Label::CopyShownText(WPARAM capacity, LPARAM buffer) const {
  if (capacity == 0 || buffer == 0) return 0;
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  const std::size_t count = shown_.copy(out, static_cast<std::size_t>(capacity) - 1);
  out[count] = L'\0';
  return static_cast<LRESULT>(count);
}

}  // namespace kopino::desktop::win32
