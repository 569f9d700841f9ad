// The paste into the window in front (X11WindowSystem::Paste), typed with the XTest extension
// through GTK's connection. Into a terminal (terminal_classes.h), where Ctrl+V is no paste, the
// text goes on the PRIMARY selection as well and Shift+Insert is typed. Nothing is typed when
// the window that was in front has gone meanwhile: the keys would land in another program.
#include "desktop/x11/window_system_x11.h"

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/errors.h"
#include "desktop/services.h"
#include "desktop/x11/selection_owner_x11.h"
#include "desktop/x11/terminal_classes.h"
#include "desktop/x11/top_windows_x11.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace kopino::desktop::x11 {
namespace {

// Held at the paste, they would turn Ctrl+V into Ctrl+Shift+V, Alt+Ctrl+V or Super+Ctrl+V in
// the target, and Shift+Insert into Ctrl+Shift+Insert.
constexpr KeySym kModifiersToLift[] = {XK_Shift_L, XK_Shift_R, XK_Control_L,       XK_Control_R,
                                       XK_Alt_L,   XK_Alt_R,   XK_Meta_L,          XK_Meta_R,
                                       XK_Super_L, XK_Super_R, XK_ISO_Level3_Shift};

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

// Types `modifier` down, `key` down and up, `modifier` up as one sequence, with the other
// modifiers the user holds lifted.
void SendChord(KeySym modifier, KeyCode key) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    throw Error("the X server has no XTEST extension: the paste cannot be typed");
  }
  const KeyCode held = XKeysymToKeycode(display, modifier);
  if (held == 0 || key == 0) throw Error("the keyboard map has no key for the paste");
  const KeySym other_side = modifier == XK_Control_L ? XK_Control_R : XK_Shift_R;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  // The modifier goes down first: a Super or Alt released with another key down opens no menu
  // or overview in the window manager.
  XTestFakeKeyEvent(display, held, True, CurrentTime);
  for (const KeySym lifted : kModifiersToLift) {
    if (lifted == modifier || lifted == other_side) continue;
    const KeyCode code = XKeysymToKeycode(display, lifted);
    if (code != 0 && code != held && KeyDownIn(keys, code)) {
      XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
  }
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XTestFakeKeyEvent(display, held, False, CurrentTime);
  // One flush: the server gets the whole sequence at once.
  XFlush(display);
}

}  // namespace

void X11WindowSystem::TypeCtrlV() {
  // V's key, as the target's shortcut knows it in any layout.
  SendChord(XK_Control_L, keys_.KeycodeOf('V'));
}

void X11WindowSystem::Paste(WindowHandle previous, bool hand_back) {
  // Closed (or minimised) while the popup was up: the window manager has put another program in
  // front, which the paste is not meant for. The text stays on the clipboard.
  if (previous != kNoWindow && !OnScreen(previous)) return;
  // Only when the popup was in front: a window the user has chosen meanwhile keeps it.
  if (hand_back && previous != kNoWindow) GiveFocusBack(previous);
  const unsigned long target = hand_back && previous != kNoWindow ? previous : ActiveXWindow();
  const std::optional<WindowClass> target_class = target != 0 ? ClassOf(target) : std::nullopt;
  if (target_class && IsTerminal(target_class->instance, target_class->name)) {
    if (const std::optional<std::string> text = clipboard_.ReadText()) {
      if (!primary_) primary_ = std::make_unique<PrimarySelection>();
      primary_->Own(*text);
      SendChord(XK_Shift_L,
                XKeysymToKeycode(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), XK_Insert));
      return;
    }
  }
  TypeCtrlV();
}

}  // namespace kopino::desktop::x11
