// Kopino's tray icon asks the tray for its place once: an icon withdrawn and docked again at
// start-up makes the tray flicker, and GTK complains on the terminal at every start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/desktop.h"
#include "desktop/window.h"
#include "desktop/x11/display_x11.h"
#include "desktop/x11/x11_desktop_gtk.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kopino::desktop::x11 {
namespace {

// A tray host that takes no icon in: it holds the tray's selection and notes the windows that
// ask it to dock them.
class DockRequests {
 public:
  DockRequests()
      : display_(OpenDisplay()),
        window_(display_.get(), NoEventMask),
        opcode_(Intern(display_.get(), "_NET_SYSTEM_TRAY_OPCODE")) {
    Display* display = display_.get();
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    const Atom selection = Intern(display, name.c_str());
    XSetSelectionOwner(display, selection, window_.id(), CurrentTime);
    // Tray icons already made learn of the new host from this message.
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = DefaultRootWindow(display);
    manager.xclient.message_type = Intern(display, "MANAGER");
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = static_cast<long>(selection);
    manager.xclient.data.l[2] = static_cast<long>(window_.id());
    XSendEvent(display, DefaultRootWindow(display), False, StructureNotifyMask, &manager);
    XSync(display, False);
  }

  // The windows that asked to be docked, up to everything GTK has sent so far.
  const std::vector<::Window>& Docked() {
    // GTK's requests reach the server before this connection's round trip ends.
    gdk_display_sync(gdk_display_get_default());
    Display* display = display_.get();
    XSync(display, False);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      constexpr long kRequestDock = 0;
      if (event.type == ClientMessage && event.xclient.message_type == opcode_ &&
          event.xclient.data.l[1] == kRequestDock) {
        docked_.push_back(static_cast<::Window>(event.xclient.data.l[2]));
      }
    }
    return docked_;
  }

 private:
  DisplayPtr display_;
  HiddenWindow window_;
  Atom opcode_;
  std::vector<::Window> docked_;
};

// The name of `window`, empty when it has none or is gone.
std::string NameOf(::Window window) {
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  char* name = nullptr;
  XFetchName(GDK_DISPLAY_XDISPLAY(display), window, &name);
  gdk_x11_display_error_trap_pop_ignored(display);
  std::string text = name ? name : "";
  if (name) XFree(name);
  return text;
}

TEST(X11TrayIcon, AsksTheTrayForItsPlaceOnceWithTheWindowThatStays) {
  DockRequests tray;
  const std::unique_ptr<Desktop> desktop = MakeX11Desktop();
  WindowMessages messages;
  const std::unique_ptr<Window> window = desktop->NewWindow({}, messages);
  PopupMenu& menu = window->Controls().AddPopupMenu({.items = {{1, "終了(&Q)"}}});
  window->Controls().AddTrayIcon({.hint = "Kopino", .picture = "TRAY"}, menu);
  while (gtk_events_pending()) gtk_main_iteration();

  const std::vector<::Window>& docked = tray.Docked();
  ASSERT_EQ(docked.size(), 1u);
  EXPECT_EQ(NameOf(docked[0]), "Kopino");
}

}  // namespace
}  // namespace kopino::desktop::x11
