/*
 * Asks GetKeyState, which gives the state as of the message being handled, not the keyboard's
 * present state.
 */
#include "desktop/win32/key_state_win.h"

namespace kopino::desktop::win32 {

bool CtrlHeldAtKeyUp(WPARAM key, LPARAM flags) {
  if (key == VK_CONTROL) {
    const bool right_released = (HIWORD(flags) & KF_EXTENDED) != 0;
    return GetKeyState(right_released ? VK_LCONTROL : VK_RCONTROL) < 0;
  }
  return GetKeyState(VK_CONTROL) < 0;
}

}  // namespace kopino::desktop::win32
