#include "desktop/win32/controls/dialog_label_win.h"

#include <algorithm>
#include <vector>

#include "desktop/win32/dpi_win.h"
#include "desktop/win32/label_class_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoDialogLabel";

// A label as tall as its font may cut off the font's own underline: where it lies depends on
// the face the desktop has (a substitute's descent may be deeper). The line is then drawn on
// the label's last rows, under the text, so that an underlined link still looks underlined.
void UnderlineIfCut(HDC dc, const RECT& area, const RECT& text, COLORREF color) {
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (size == 0) return;
  std::vector<BYTE> buffer(size);
  auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
  if (!GetOutlineTextMetricsW(dc, size, metrics)) return;
  const int thickness = std::max(1, metrics->otmsUnderscoreSize);
  // The position is the line's top edge above the baseline, negative below it.
  const int top = text.top + metrics->otmTextMetrics.tmAscent - metrics->otmsUnderscorePosition;
  if (top + thickness <= area.bottom) return;
  const RECT line{text.left, area.bottom - thickness, std::min(text.right, area.right),
                  area.bottom};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &line, brush);
  DeleteObject(brush);
}

}  // namespace

Win32DialogLabel::Win32DialogLabel(ControlHost& host, const Win32Container& parent,
                                   const DialogLabelArgs& args)
    : host_(host),
      parent_(parent),
      args_(args),
      color_(args.label.text_color),
      underlined_(args.underline),
      background_(args.label.transparent ? nullptr
                                         : CreateSolidBrush(ToColorref(args.label.background))) {
  MakeFont();
  const RECT place = host.Scaled(args.label.bounds);
  CreateOwnWindow({.window_class = kClassName,
                   .style = WS_CHILD | WS_VISIBLE,
                   .left = place.left,
                   .top = place.top,
                   .width = place.right,
                   .height = place.bottom,
                   .parent = parent.hwnd(),
                   .instance = host.instance()});
  host.Track(hwnd_, args.label.bounds);
  host.OnRescale([this] { MakeFont(); });  // its own font, at the host's new DPI
}

Win32DialogLabel::~Win32DialogLabel() {
  DestroyOwnWindow();
  if (font_) DeleteObject(font_);
  if (background_) DeleteObject(background_);
}

void Win32DialogLabel::MakeFont() {
  LOGFONTW font{};
  font.lfHeight = -ScaleToDpi(args_.label.font.height, host_.dpi());
  font.lfWeight = args_.label.font.bold ? FW_BOLD : FW_NORMAL;
  font.lfUnderline = underlined_ ? TRUE : FALSE;
  font.lfCharSet = SHIFTJIS_CHARSET;
  AvailableFace(args_.label.font.face).copy(font.lfFaceName, LF_FACESIZE - 1);
  if (HFONT made = CreateFontIndirectW(&font)) {
    if (font_) DeleteObject(font_);
    font_ = made;
  }
}

void Win32DialogLabel::SetCaption(std::string_view text) {
  caption_ = text;
  // Kept as the window text too, so that other programs can read it with WM_GETTEXT.
  if (hwnd_) SetWindowTextW(hwnd_, WideFromUtf8(text).c_str());
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32DialogLabel::SetTextColor(Color color) {
  if (color == color_) return;
  color_ = color;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32DialogLabel::SetUnderlined(bool underlined) {
  if (underlined == underlined_) return;
  underlined_ = underlined;
  MakeFont();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Win32DialogLabel::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painted in one go with the text
    case WM_PAINT:
      Paint();
      return 0;
    case WM_MOUSEMOVE:
      host_.Guarded(args_.on_mouse_move);
      return 0;
    case WM_LBUTTONDOWN:
      pressed_ = true;
      SetCapture(hwnd_);
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) return 0;
      pressed_ = false;
      ReleaseCapture();
      RECT area;
      GetClientRect(hwnd_, &area);
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // A click is a press and a release over the label.
      if (PtInRect(&area, at)) host_.Guarded(args_.on_click);
      return 0;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Win32DialogLabel::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT area;
  GetClientRect(hwnd_, &area);
  FillRect(dc, &area, background_ ? background_ : parent_.background());
  const std::wstring text = WideFromUtf8(caption_);
  HGDIOBJ old_font = SelectObject(dc, font_);
  ::SetTextColor(dc, ToColorref(color_));
  SetBkMode(dc, TRANSPARENT);
  UINT format = DT_TOP | DT_EXPANDTABS;
  format |= args_.align == TextAlign::kRight ? DT_RIGHT : DT_LEFT;
  if (args_.word_wrap) format |= DT_WORDBREAK;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
  if (underlined_ && !args_.word_wrap && !text.empty()) {
    RECT extent = area;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, format | DT_CALCRECT);
    if (args_.align == TextAlign::kRight) OffsetRect(&extent, area.right - extent.right, 0);
    UnderlineIfCut(dc, area, extent, ToColorref(color_));
  }
  SelectObject(dc, old_font);
  EndPaint(hwnd_, &paint);
}

}  // namespace kopino::desktop::win32
