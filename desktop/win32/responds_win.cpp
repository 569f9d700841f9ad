/*
 * Sends WM_NULL, which asks for nothing, and counts a reply within 100 ms.
 */
#include "desktop/win32/responds_win.h"

namespace kopino::desktop::win32 {

bool Responds(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 100, &result) !=
         0;
}

}  // namespace kopino::desktop::win32
