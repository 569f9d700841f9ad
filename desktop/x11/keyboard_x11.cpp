#include "desktop/x11/keyboard_x11.h"

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/errors.h"
#include "desktop/window.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace kopino::desktop::x11 {
namespace {

// Held at the paste, they would turn Ctrl+V into Ctrl+Shift+V, Alt+Ctrl+V or Super+Ctrl+V in
// the target.
constexpr KeySym kModifiersToLift[] = {XK_Shift_L, XK_Shift_R, XK_Alt_L,
                                       XK_Alt_R,   XK_Meta_L,  XK_Meta_R,
                                       XK_Super_L, XK_Super_R, XK_ISO_Level3_Shift};

bool Down(const char (&keys)[32], KeyCode key) {
  return (keys[key / 8] >> (key % 8)) & 1;
}

}  // namespace

void X11Keyboard::SendCtrlV() {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    throw Error("the X server has no XTEST extension: Ctrl+V cannot be typed");
  }
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  const KeyCode v = XKeysymToKeycode(display, XK_v);
  if (control == 0 || v == 0) throw Error("the keyboard map has no Ctrl or V key");
  char keys[32] = {};
  XQueryKeymap(display, keys);
  // Ctrl goes down first: a Super or Alt released with another key down opens no menu or
  // overview in the window manager.
  XTestFakeKeyEvent(display, control, True, CurrentTime);
  for (const KeySym modifier : kModifiersToLift) {
    const KeyCode key = XKeysymToKeycode(display, modifier);
    if (key != 0 && key != control && Down(keys, key)) {
      XTestFakeKeyEvent(display, key, False, CurrentTime);
    }
  }
  XTestFakeKeyEvent(display, v, True, CurrentTime);
  XTestFakeKeyEvent(display, v, False, CurrentTime);
  XTestFakeKeyEvent(display, control, False, CurrentTime);
  // One flush: the server gets the whole sequence at once.
  XFlush(display);
}

void X11Keyboard::HandOffPaste(Window& popup) {
  popup.Hide();
  SendCtrlV();
}

}  // namespace kopino::desktop::x11
