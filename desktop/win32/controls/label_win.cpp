#include "desktop/win32/controls/label_win.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "desktop/visible_text.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoLabel";

COLORREF ToColorref(const Color& color) {
  return RGB(color.red, color.green, color.blue);
}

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
  const OwnedBrush brush(CreateSolidBrush(color));
  FillRect(dc, &line, brush.get());
}

}  // namespace

Win32Label::Win32Label(ControlHost& host, const Win32Container& parent, const LabelArgs& args)
    : host_(host),
      parent_(parent),
      args_(args),
      color_(args.text_color),
      underlined_(args.underline),
      font_(args.font, host.dpi(), args.underline),
      background_(args.transparent ? nullptr : CreateSolidBrush(ToColorref(args.background))) {
  const RECT place = host.Scaled(args.bounds);
  CreateOwnWindow({.window_class = kClassName,
                   .style = WS_CHILD | WS_VISIBLE,
                   .left = place.left,
                   .top = place.top,
                   .width = place.right,
                   .height = place.bottom,
                   .parent = parent.hwnd(),
                   .instance = host.instance()});
  host.Track(hwnd_, args.bounds);
  // Its own font at the host's new DPI, and the part that shows at the new size.
  host.OnRescale([this] {
    font_.Rescale(host_.dpi());
    TakeVisiblePart();
  });
}

Win32Label::~Win32Label() {
  DestroyOwnWindow();
}

void Win32Label::SetCaption(std::string_view text) {
  caption_ = std::string(text);  // a fresh buffer: the old text does not linger in it
  TakeVisiblePart();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Label::SetTextColor(Color color) {
  if (color == color_) return;
  color_ = color;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Label::SetUnderlined(bool underlined) {
  if (underlined == underlined_) return;
  underlined_ = underlined;
  font_.SetUnderline(underlined);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Label::TakeVisiblePart() {
  RECT area;
  GetClientRect(hwnd_, &area);
  TEXTMETRICW metrics{};
  {
    const WindowDc dc(hwnd_);
    const SelectedObject font(dc.get(), font_.handle());
    GetTextMetricsW(dc.get(), &metrics);
  }
  // Generous on purpose, so that what shows is exactly what the whole text would show: a line
  // partly in view counts, DrawText may take LF CR for one break where we count two, and a
  // character may take less than a pixel ("&" prefixes, combining marks, joiners). A wrapped
  // line may fill every line of the label; a right-aligned one shows its end.
  constexpr int kCharsPerPixel = 4;
  const int line_height = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
  const int lines = 2 * (area.bottom / line_height + 1) + 2;
  int chars_per_line = kCharsPerPixel * (area.right + 1);
  if (args_.word_wrap) chars_per_line *= lines;
  if (args_.align == TextAlign::kRight) chars_per_line = std::numeric_limits<int>::max();
  std::wstring shown = WideFromUtf8(VisibleText(caption_, lines, chars_per_line));
  shown_.swap(shown);
}

LRESULT Win32Label::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painted in one go with the text
    case WM_PAINT: {
      const PaintDc dc(hwnd_);
      Draw(dc.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      Draw(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(shown_.size());
    case WM_GETTEXT:
      return CopyShownText(wparam, lparam);
    case WM_MOUSEMOVE:
      host_.Guarded(args_.on_mouse_move);
      return 0;
    case WM_LBUTTONDOWN:
      if (!args_.on_click) break;
      pressed_ = true;
      SetCapture(hwnd_);
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) break;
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

void Win32Label::Draw(HDC dc) {
  RECT area;
  GetClientRect(hwnd_, &area);
  FillRect(dc, &area, background_ ? background_.get() : parent_.background());
  const SelectedObject font(dc, font_.handle());
  ::SetTextColor(dc, ToColorref(color_));
  SetBkMode(dc, TRANSPARENT);
  // No DT_NOPREFIX: "&" underlines the next character and "&&" shows one. No DT_NOCLIP: what
  // does not fit is cut off at the label's edges.
  UINT format = DT_TOP | DT_EXPANDTABS;
  format |= args_.align == TextAlign::kRight ? DT_RIGHT : DT_LEFT;
  if (args_.word_wrap) format |= DT_WORDBREAK;
  const int length = static_cast<int>(shown_.size());
  DrawTextW(dc, shown_.data(), length, &area, format);
  if (underlined_ && !args_.word_wrap && length > 0) {
    RECT extent = area;
    DrawTextW(dc, shown_.data(), length, &extent, format | DT_CALCRECT);
    if (args_.align == TextAlign::kRight) OffsetRect(&extent, area.right - extent.right, 0);
    UnderlineIfCut(dc, area, extent, ToColorref(color_));
  }
}

LRESULT Win32Label::CopyShownText(WPARAM capacity, LPARAM buffer) const {
  if (capacity == 0 || buffer == 0) return 0;
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  const std::size_t count = shown_.copy(out, static_cast<std::size_t>(capacity) - 1);
  out[count] = L'\0';
  return static_cast<LRESULT>(count);
}

}  // namespace kopino::desktop::win32
