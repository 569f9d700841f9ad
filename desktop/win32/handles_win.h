// WindowHandle is a window's HWND as an integer.
#pragma once

#include <windows.h>

#include "desktop/types.h"

namespace kopino::desktop::win32 {

inline HWND ToHwnd(WindowHandle handle) {
  return reinterpret_cast<HWND>(handle);
}
inline WindowHandle FromHwnd(HWND hwnd) {
  return reinterpret_cast<WindowHandle>(hwnd);
}

}  // namespace kopino::desktop::win32
