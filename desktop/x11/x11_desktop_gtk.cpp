#include "desktop/x11/x11_desktop_gtk.h"

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/linux/announced_clipboard_changes.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "desktop/gtk/desktop_gtk.h"
#include "desktop/gtk/start_gtk.h"
#include "desktop/x11/clipboard_x11.h"
#include "desktop/x11/hotkeys_x11.h"
#include "desktop/x11/keyboard_x11.h"
#include "desktop/x11/keys_x11.h"
#include "desktop/x11/window_system_x11.h"

namespace kopino::desktop::x11 {
namespace {

// The X server went away: the session has ended. Xlib ends the process when this returns;
// it ends now, quietly and without writing anything, as at log-off.
int SessionEnded(Display*) {
  _exit(0);
}

void InitialiseGtk() {
  static const bool initialised = [] {
    // Global hotkeys and typed keys need X: GTK stays on it even where Wayland is offered too.
    if (!gtk::StartGtk("x11")) {
      const char* display = std::getenv("DISPLAY");
      throw NoDisplayError(display && *display
                               ? "cannot open the X display " + std::string(display)
                               : std::string("no X display: Kopino runs in X11 sessions"));
    }
    XSetIOErrorHandler(SessionEnded);
    return true;
  }();
  (void)initialised;
}

class X11Desktop final : public gtk::GtkDesktop {
 public:
  X11Desktop() { application_.WatchFocus(window_system_); }

  Clipboard& clipboard() override { return clipboard_; }
  ClipboardChanges& clipboard_changes() override { return clipboard_changes_; }
  Hotkeys& hotkeys() override { return hotkeys_; }
  Keyboard& keyboard() override { return keyboard_; }

 private:
  gtk::WindowSystem& window_system() override { return window_system_; }

  X11Clipboard clipboard_;
  linux_desktop::AnnouncedClipboardChanges clipboard_changes_{clipboard_, message_boxes_};
  KeyMap keys_;
  X11WindowSystem window_system_{keys_, clipboard_};
  X11Hotkeys hotkeys_{windows_, message_boxes_, keys_};
  X11Keyboard keyboard_{keys_, hotkeys_, window_system_};
};

}  // namespace

std::unique_ptr<Desktop> MakeX11Desktop() {
  InitialiseGtk();
  return std::make_unique<X11Desktop>();
}

}  // namespace kopino::desktop::x11
