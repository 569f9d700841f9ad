#include "desktop/x11/application_gtk.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <optional>
#include <utility>

#include "desktop/x11/end_signals_x11.h"

namespace kopino::desktop::x11 {

X11Application::X11Application()
    : end_signal_watch_(
          g_unix_fd_add(EndSignalPipe(), G_IO_IN, &X11Application::OnEndSignal, this)) {
  gdk_window_add_filter(nullptr, &X11Application::FocusFilter, this);
}

X11Application::~X11Application() {
  gdk_window_remove_filter(nullptr, &X11Application::FocusFilter, this);
  if (activity_check_) g_source_remove(activity_check_);
  if (end_run_) g_source_remove(end_run_);
  g_source_remove(end_signal_watch_);
}

namespace {

bool Iconified(GtkWidget* window) {
  GdkWindow* gdk = gtk_widget_get_window(window);
  return gdk && gtk_widget_get_visible(window) &&
         (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

// Whether the server's keyboard focus is in one of our top-level windows (or a window inside
// one, where GDK keeps it); nothing while it rests on no window, as it does for a moment while
// the window manager moves it.
std::optional<bool> FocusInOurWindow() {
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

}  // namespace

bool X11Application::Minimized() const {
  GList* windows = gtk_window_list_toplevels();
  bool minimized = false;
  for (GList* item = windows; item && !minimized; item = item->next) {
    minimized = Iconified(GTK_WIDGET(item->data));
  }
  g_list_free(windows);
  return minimized;
}

void X11Application::Restore() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    if (Iconified(GTK_WIDGET(item->data))) gtk_window_deiconify(GTK_WINDOW(item->data));
  }
  g_list_free(windows);
}

void X11Application::Run() {
  // Terminate before the loop runs ends it at once, as a quit message already posted would.
  if (!terminated_) gtk_main();
  terminated_ = false;
}

void X11Application::Terminate() {
  terminated_ = true;
  if (gtk_main_level() > 0) gtk_main_quit();
}

void X11Application::ActivityChanged() {
  if (!activity_check_) activity_check_ = g_idle_add(&X11Application::CheckActivity, this);
}

gboolean X11Application::CheckActivity(gpointer data) {
  auto& self = *static_cast<X11Application*>(data);
  self.activity_check_ = 0;
  const std::optional<bool> focused = FocusInOurWindow();
  if (!focused) return G_SOURCE_REMOVE;
  const bool active = *focused;
  const bool was_active = std::exchange(self.active_, active);
  if (was_active && !active && self.on_deactivate_) self.on_deactivate_();
  return G_SOURCE_REMOVE;
}

void X11Application::Deactivated() {
  active_ = false;
  if (on_deactivate_) on_deactivate_();
}

GdkFilterReturn X11Application::FocusFilter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  // GTK's own notion of activity ignores focus changes during a grab: they are seen here, as
  // the core events or, where GDK takes its input through XInput 2, as XInput's.
  static const int xinput = [] {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), "XInputExtension",
                           &opcode, &event, &error)
               ? opcode
               : -1;
  }();
  const XEvent& event = *static_cast<XEvent*>(xevent);
  const bool focus = event.type == FocusIn || event.type == FocusOut ||
                     (event.type == GenericEvent && event.xcookie.extension == xinput &&
                      (event.xcookie.evtype == XI_FocusIn || event.xcookie.evtype == XI_FocusOut));
  if (focus) static_cast<X11Application*>(self)->ActivityChanged();
  return GDK_FILTER_CONTINUE;
}

int X11Application::RunBox(GtkDialog* box) {
  // A signal the main loop has not taken yet counts: a read it cut short must not open one.
  if (ending_ || EndSignalArrived()) return GTK_RESPONSE_NONE;
  open_boxes_.push_back(box);
  const int response = gtk_dialog_run(box);
  open_boxes_.erase(std::find(open_boxes_.begin(), open_boxes_.end(), box));
  return response;
}

void X11Application::EndSession() {
  ending_ = true;
  // Each box's loop returns once this handler has; the end runs after, from the main loop.
  for (GtkDialog* box : std::vector<GtkDialog*>(open_boxes_)) {
    gtk_dialog_response(box, GTK_RESPONSE_DELETE_EVENT);
  }
  if (!end_run_) end_run_ = g_idle_add(&X11Application::RunEnd, this);
}

gboolean X11Application::OnEndSignal(gint, GIOCondition, gpointer self) {
  TakeEndSignals();
  static_cast<X11Application*>(self)->EndSession();
  return G_SOURCE_CONTINUE;
}

gboolean X11Application::RunEnd(gpointer data) {
  auto& self = *static_cast<X11Application*>(data);
  self.end_run_ = 0;
  if (self.on_end_request_) {
    try {
      self.on_end_request_();
    } catch (const std::exception&) {
      // Nobody is left to see a box; the program ends all the same.
    }
  }
  self.Terminate();
  return G_SOURCE_REMOVE;
}

}  // namespace kopino::desktop::x11
