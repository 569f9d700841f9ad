// Per-monitor DPI: layouts are given in pixels at 96 dpi and scaled to the window's DPI.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

inline constexpr UINT kBaseDpi = 96;

// The DPI of the monitor the window is on (GetDpiForWindow, or the screen's DPI on Windows
// versions without it).
UINT WindowDpi(HWND window);

inline int ScaleToDpi(int pixels, UINT dpi) {
  return MulDiv(pixels, dpi, kBaseDpi);
}
inline int ScaleFromDpi(int pixels, UINT dpi) {
  return MulDiv(pixels, kBaseDpi, dpi);
}

// The outer size of a window of these styles whose client area is `width` x `height` at `dpi`.
SIZE OuterSizeForClient(int width, int height, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace kopino::desktop::win32
