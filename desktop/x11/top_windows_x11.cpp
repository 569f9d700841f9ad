/*
 * Asks the X server which window is active, whether a window can be seen and what its WM_CLASS is.
 * Queries on another program's window go through Trapped, since that window may close at any
 * moment; the active window is read from the root, which stays.
 */
#include "desktop/x11/top_windows_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace kopino::desktop::x11 {
namespace {

// Holds only while GDK runs on its X11 backend.
Display* GtkDisplay() {
  return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// Runs `ask` with the errors of a window gone meanwhile ignored.
template <typename Ask>
auto Trapped(Ask ask) {
  // Outside a trap, GDK's handler ends the program on an X error such as BadWindow.
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  auto answer = ask();
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  return answer;
}

}  // namespace

unsigned long ActiveXWindow() {
  Display* display = GtkDisplay();
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  unsigned long active = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display),
                         XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW,
                         &type, &format, &items, &left, &data) == Success &&
      data) {
    // Xlib hands out format 32 items as longs, even where a long has 64 bits.
    if (items == 1 && format == 32) active = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
  }
  return active;
}

bool OnScreen(unsigned long window) {
  XWindowAttributes attributes{};
  return Trapped([&] { return XGetWindowAttributes(GtkDisplay(), window, &attributes); }) != 0 &&
         attributes.map_state == IsViewable;
}

std::optional<WindowClass> ClassOf(unsigned long window) {
  XClassHint hint{};
  if (!Trapped([&] { return XGetClassHint(GtkDisplay(), window, &hint); })) return std::nullopt;
  // Copied before the XFree calls below; a missing part becomes an empty string.
  WindowClass found{hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return found;
}

}  // namespace kopino::desktop::x11
