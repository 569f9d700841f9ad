#include "desktop/x11/window_system_x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <string>
#include <utility>

#include "desktop/gtk/menu_tray_gtk.h"
#include "desktop/x11/outside_clicks_x11.h"
#include "desktop/x11/selection_owner_x11.h"
#include "desktop/x11/top_windows_x11.h"

namespace kopino::desktop::x11 {
namespace {

Display* GtkDisplay() {
  return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// The popup's hold: a core keyboard grab, as GDK's seat grab wants the window viewable by its
// own count, which lags the map; and the clicks outside it.
class X11KeyboardHold final : public gtk::KeyboardHold {
 public:
  X11KeyboardHold(WindowHandle handle, std::function<void()> on_outside_click)
      : handle_(handle), on_outside_click_(std::move(on_outside_click)) {}
  ~X11KeyboardHold() override { Hold(false); }

  void Hold(bool hold) override {
    Display* display = GtkDisplay();
    if (hold) {
      if (!held_) {
        held_ = XGrabKeyboard(display, handle_, True, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                GrabSuccess;
      }
      if (!outside_clicks_) outside_clicks_ = std::make_unique<OutsideClicks>(on_outside_click_);
      outside_clicks_->Watch(handle_);
      return;
    }
    if (outside_clicks_) outside_clicks_->Watch(0);
    if (held_) {
      XUngrabKeyboard(display, CurrentTime);
      XFlush(display);
      held_ = false;
    }
  }

 private:
  WindowHandle handle_;
  std::function<void()> on_outside_click_;
  bool held_ = false;
  std::unique_ptr<OutsideClicks> outside_clicks_;
};

// Whether a tray host runs on the screen: it owns the selection _NET_SYSTEM_TRAY_S<screen>.
bool TrayHostRuns() {
  Display* display = GtkDisplay();
  const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None;
}

}  // namespace

X11WindowSystem::X11WindowSystem(KeyMap& keys, Clipboard& clipboard)
    : keys_(keys), clipboard_(clipboard), early_icon_(gtk::GtkTrayIconControl::NewIcon()) {}

X11WindowSystem::~X11WindowSystem() {
  if (early_icon_) g_object_unref(early_icon_);
  if (focus_changed_) gdk_window_remove_filter(nullptr, &X11WindowSystem::FocusFilter, this);
}

WindowHandle X11WindowSystem::HandleOf(GtkWindow* window) {
  return GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(window)));
}

std::uint16_t X11WindowSystem::VirtualKeyOf(const GdkEventKey& event) {
  return keys_.VirtualKeyOf(static_cast<KeyCode>(event.hardware_keycode));
}

bool X11WindowSystem::OtherCtrlDown(guint released) {
  Display* display = GtkDisplay();
  char keys[32] = {};
  XQueryKeymap(display, keys);
  const KeySym other = released == GDK_KEY_Control_L ? XK_Control_R : XK_Control_L;
  const KeyCode code = XKeysymToKeycode(display, other);
  return code != 0 && KeyDownIn(keys, code);
}

std::unique_ptr<gtk::KeyboardHold> X11WindowSystem::NewKeyboardHold(
    GtkWindow*, WindowHandle handle, std::function<void()> on_outside_click,
    std::function<void()>) {
  // No release of Ctrl goes unseen: the keyboard's state is the server's to ask (IsKeyDown).
  return std::make_unique<X11KeyboardHold>(handle, std::move(on_outside_click));
}

WindowHandle X11WindowSystem::ActiveWindow() {
  return ActiveXWindow();
}

void X11WindowSystem::Present(GtkWindow* window) {
  gtk_window_present_with_time(window,
                               gdk_x11_get_server_time(gtk_widget_get_window(GTK_WIDGET(window))));
}

Point X11WindowSystem::PositionOf(GtkWindow* window) {
  int left = 0, top = 0;
  gtk_window_get_position(window, &left, &top);
  return {left, top};
}

void X11WindowSystem::Move(GtkWindow* window, Point position) {
  gtk_window_move(window, position.x, position.y);
}

std::optional<bool> X11WindowSystem::FocusInOurWindow() {
  // The server's focus is in one of our top-level windows, or a window inside one, where GDK
  // keeps it; nothing while it rests on no window, as it does for a moment while the window
  // manager moves it.
  GdkDisplay* gdk = gdk_display_get_default();
  Display* display = GDK_DISPLAY_XDISPLAY(gdk);
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == None || focus == PointerRoot) return std::nullopt;
  GList* windows = gtk_window_list_toplevels();
  bool ours = false;
  // A window may be destroyed while we climb: asking for its parent is then no fault of ours.
  gdk_x11_display_error_trap_push(gdk);
  for (::Window at = focus; at != DefaultRootWindow(display) && !ours;) {
    for (GList* item = windows; item && !ours; item = item->next) {
      GtkWidget* widget = GTK_WIDGET(item->data);
      GdkWindow* window = gtk_widget_get_window(widget);
      ours = window && gtk_widget_get_visible(widget) && GDK_WINDOW_XID(window) == at;
    }
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    at = parent;
  }
  gdk_x11_display_error_trap_pop_ignored(gdk);
  g_list_free(windows);
  return ours;
}

void X11WindowSystem::WatchFocus(std::function<void()> changed) {
  if (!focus_changed_) gdk_window_add_filter(nullptr, &X11WindowSystem::FocusFilter, this);
  focus_changed_ = std::move(changed);
}

GdkFilterReturn X11WindowSystem::FocusFilter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  // GTK's own notion of activity ignores focus changes during a grab: they are seen here, as
  // the core events or, where GDK takes its input through XInput 2, as XInput's.
  static const int xinput = [] {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(GtkDisplay(), "XInputExtension", &opcode, &event, &error) ? opcode : -1;
  }();
  const XEvent& event = *static_cast<XEvent*>(xevent);
  const bool focus = event.type == FocusIn || event.type == FocusOut ||
                     (event.type == GenericEvent && event.xcookie.extension == xinput &&
                      (event.xcookie.evtype == XI_FocusIn || event.xcookie.evtype == XI_FocusOut));
  if (focus) static_cast<X11WindowSystem*>(self)->focus_changed_();
  return GDK_FILTER_CONTINUE;
}

std::unique_ptr<TrayIcon> X11WindowSystem::NewTrayIcon(const TrayIconArgs& args,
                                                       gtk::GtkPopupMenuControl& menu,
                                                       std::function<void()> bring_to_front) {
  GtkStatusIcon* icon =
      early_icon_ ? std::exchange(early_icon_, nullptr) : gtk::GtkTrayIconControl::NewIcon();
  return std::make_unique<gtk::GtkTrayIconControl>(icon, args, menu, std::move(bring_to_front),
                                                   &TrayHostRuns);
}

}  // namespace kopino::desktop::x11
