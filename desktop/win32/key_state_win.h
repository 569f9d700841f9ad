// The Ctrl state that goes with a key-up.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

// Whether Ctrl is held when a WM_KEYUP/WM_SYSKEYUP of `key` with `flags` (its lParam) is
// handled. For the key-up of a Ctrl key itself: whether the other Ctrl key is still down (the
// extended-key flag tells the right Ctrl key from the left one).
bool CtrlHeldAtKeyUp(WPARAM key, LPARAM flags);

}  // namespace kopino::desktop::win32
