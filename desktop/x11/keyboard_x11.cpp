#include "desktop/x11/keyboard_x11.h"

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/errors.h"
#include "desktop/window.h"
#include "desktop/x11/hotkeys_x11.h"
#include "desktop/x11/keys_x11.h"
#include "desktop/x11/window_gtk.h"

#include <chrono>
#include <thread>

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

// Asks the window manager to activate `window` (as a pager does, which it obeys) and waits,
// half a second at most, until that window has the keyboard focus: keys typed before would go
// elsewhere.
void GiveFocusBack(unsigned long window) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = 2;  // from a pager
  request.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < deadline) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus may rest on the window or on one inside it. It may also be PointerRoot (no
    // window), or a window destroyed since: asking for its parent then is no fault of ours.
    for (::Window at = focus; at > PointerRoot && at != DefaultRootWindow(display);) {
      if (at == window) return;
      ::Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      gdk_x11_display_error_trap_push(gdk_display_get_default());
      const Status found = XQueryTree(display, at, &root, &parent, &children, &count);
      gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
      if (!found) break;
      if (children) XFree(children);
      at = parent;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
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
  auto& window = dynamic_cast<X11Window&>(popup);
  const bool in_front = window.Active();
  const unsigned long previous = window.PreviousActive();
  window.Hide();
  // Only when the popup was in front: a window the user has chosen meanwhile keeps it.
  if (in_front && previous != 0) GiveFocusBack(previous);
  SendCtrlV();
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
    return code != 0 && Down(keys, code);
  };
  if (key == vk::kControl) return down(XK_Control_L) || down(XK_Control_R);
  const KeySym keysym = KeySymOf(key);
  return keysym != NoSymbol && down(keysym);
}

}  // namespace kopino::desktop::x11
