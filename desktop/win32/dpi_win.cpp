/*
 * Finds a window's DPI and the outer size for a wanted client area, preferring user32's per-DPI
 * functions and falling back to the older ones when those are missing or fail.
 */
#include "desktop/win32/dpi_win.h"

#include "desktop/win32/handles_win.h"

namespace kopino::desktop::win32 {
namespace {

// Looked up at run time: Windows before 10 (1607) lacks both functions.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Fn>
Fn User32Function(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

UINT WindowDpi(HWND window) {
  // Static, so the lookup runs once and a missing function is remembered as null.
  static const auto get_dpi_for_window = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (get_dpi_for_window) {
    if (UINT dpi = get_dpi_for_window(window)) return dpi;
  }
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

SIZE OuterSizeForClient(int width, int height, DWORD style, DWORD ex_style, UINT dpi) {
  static const auto adjust_for_dpi =
      User32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  // The frame grows outwards from 0,0: edges moved to -8 and 808 around a width of 800 give 816.
  // No room is added for a menu bar.
  RECT rect{0, 0, width, height};
  if (!adjust_for_dpi || !adjust_for_dpi(&rect, style, FALSE, ex_style, dpi)) {
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace kopino::desktop::win32
