#include "desktop/x11/x11_desktop_gtk.h"

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/linux/broadcast_viewer_chain.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "desktop/x11/app_icon_gtk.h"
#include "desktop/x11/application_gtk.h"
#include "desktop/x11/clipboard_x11.h"
#include "desktop/x11/hotkeys_x11.h"
#include "desktop/x11/keyboard_x11.h"
#include "desktop/x11/keys_x11.h"
#include "desktop/x11/message_boxes_gtk.h"
#include "desktop/x11/shell_gtk.h"
#include "desktop/x11/window_gtk.h"

namespace kopino::desktop::x11 {
namespace {

// The X server went away: the session has ended. Xlib ends the process when this returns;
// it ends now, quietly and without writing anything, as at log-off.
int SessionEnded(Display*) {
  _exit(0);
}

void InitialiseGtk() {
  static const bool initialised = [] {
    // Global hotkeys and typed keys need X: under Wayland, GTK goes through XWayland.
    gdk_set_allowed_backends("x11");
    const char* display = std::getenv("DISPLAY");
    // Kopino draws nothing with OpenGL, but to choose its visuals GDK would load the GL driver
    // (with a software renderer, all of LLVM): about 11 MiB of private memory and a slower
    // start. Only GDK's start reads the variable; programs Kopino opens do not inherit it.
    const bool gl_set = g_getenv("GDK_GL") != nullptr;
    if (!gl_set) g_setenv("GDK_GL", "disable", TRUE);
    const bool opened = gtk_init_check(nullptr, nullptr);
    if (!gl_set) g_unsetenv("GDK_GL");
    if (!opened) {
      throw NoDisplayError(display && *display
                               ? "cannot open the X display " + std::string(display)
                               : std::string("no X display: Kopino runs in X11 sessions"));
    }
    XSetIOErrorHandler(SessionEnded);
    // Our windows' icon (the window manager's title bar and task lists).
    if (GdkPixbuf* icon = AppIcon(48)) {
      gtk_window_set_default_icon(icon);
      g_object_unref(icon);
    }
    return true;
  }();
  (void)initialised;
}

class X11Desktop final : public Desktop {
 public:
  Clipboard& clipboard() override { return clipboard_; }
  ViewerChain& viewer_chain() override { return viewer_chain_; }
  Hotkeys& hotkeys() override { return hotkeys_; }
  Keyboard& keyboard() override { return keyboard_; }
  MessageBoxes& message_boxes() override { return message_boxes_; }
  Shell& shell() override { return shell_; }
  Application& application() override { return application_; }

  std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) override {
    return std::make_unique<X11Window>(spec, messages, windows_, message_boxes_, application_,
                                       keys_);
  }

 private:
  X11Application application_;
  X11MessageBoxes message_boxes_{application_};
  WindowRegistry windows_;
  X11Clipboard clipboard_;
  linux_desktop::BroadcastViewerChain viewer_chain_{
      clipboard_, [this](WindowHandle window) { return windows_.Find(window); }, message_boxes_};
  KeyMap keys_;
  X11Hotkeys hotkeys_{windows_, message_boxes_, keys_};
  X11Keyboard keyboard_{keys_, hotkeys_, clipboard_};
  X11Shell shell_;
};

}  // namespace

std::unique_ptr<Desktop> MakeX11Desktop() {
  InitialiseGtk();
  return std::make_unique<X11Desktop>();
}

}  // namespace kopino::desktop::x11
