#include "desktop/win32/hotkeys_win.h"

#include "desktop/win32/handles_win.h"

namespace kopino::desktop::win32 {

bool Win32Hotkeys::Register(WindowHandle window, int id, std::uint16_t key) {
  // No MOD_NOREPEAT: while the combination is held, each repeated key-down must notify, since
  // repeated taps step the popup.
  return RegisterHotKey(ToHwnd(window), id, MOD_CONTROL, key) != 0;
}

void Win32Hotkeys::Unregister(WindowHandle window, int id) {
  UnregisterHotKey(ToHwnd(window), id);
}

}  // namespace kopino::desktop::win32
