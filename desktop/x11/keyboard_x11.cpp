#include "desktop/x11/keyboard_x11.h"

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/x11/hotkeys_x11.h"
#include "desktop/x11/keys_x11.h"
#include "desktop/x11/window_system_x11.h"

#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace kopino::desktop::x11 {

X11Keyboard::X11Keyboard(KeyMap& keys, const X11Hotkeys& hotkeys, X11WindowSystem& typing)
    : keys_(keys), hotkeys_(hotkeys), typing_(typing) {}

void X11Keyboard::SendCtrlV() {
  typing_.TypeCtrlV();
}

bool X11Keyboard::IsKeyDown(std::uint16_t key) {
  // A hotkey's key-up comes to Kopino whenever the key is released, the grab keeps it for us:
  // it is still to be handled.
  if (hotkeys_.Grabs(key)) return true;
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  char keys[32] = {};
  XQueryKeymap(display, keys);
  const auto down = [&](KeySym keysym) {
    const KeyCode code = XKeysymToKeycode(display, keysym);
    return code != 0 && KeyDownIn(keys, code);
  };
  if (key == vk::kControl) return down(XK_Control_L) || down(XK_Control_R);
  // The key the hotkey is grabbed by, whatever the layout types on it.
  const KeyCode code = keys_.KeycodeOf(key);
  return code != 0 && KeyDownIn(keys, code);
}

}  // namespace kopino::desktop::x11
