// What the popup's label and the dialog's labels share: their colours.
#pragma once

#include <windows.h>

#include "desktop/types.h"

namespace kopino::desktop::win32 {

inline COLORREF ToColorref(const Color& color) {
  return RGB(color.red, color.green, color.blue);
}

}  // namespace kopino::desktop::win32
