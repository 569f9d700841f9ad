/*
 * Wraps one GTK top-level window as a Window. The constructor realises the widget before it is
 * shown, so that its X id can serve as the handle under which its messages stay registered until
 * the destructor. A close request runs the message handler and then only hides the window, so the
 * same object can be shown again. Position and size are not kept here but asked of GTK at each
 * call.
 */
#include "desktop/x11/window_gtk.h"

#include <gdk/gdkx.h>

#include <string>

#include "desktop/errors.h"
#include "desktop/handler_guard.h"
#include "desktop/work_area.h"

namespace kopino::desktop::x11 {

X11Window::X11Window(const WindowSpec& spec, WindowMessages& messages, WindowRegistry& registry,
                     MessageBoxes& boxes)
    : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      messages_(messages),
      registry_(registry),
      boxes_(boxes),
      centre_on_first_show_(spec.centre_on_first_show) {
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, spec.caption.c_str());
  gtk_window_set_default_size(window, spec.client.width, spec.client.height);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_keep_above(window, spec.topmost);
  // GTK keeps the bare `this`, so the object must stay at its address until the destructor
  // destroys the widget.
  g_signal_connect(window_, "delete-event", G_CALLBACK(&X11Window::OnDelete), this);
  // The X window exists from now on: its id is the handle.
  gtk_widget_realize(window_);
  handle_ = GDK_WINDOW_XID(gtk_widget_get_window(window_));
  registry_.Add(handle_, messages_);
}

X11Window::~X11Window() {
  // Unregistered first, while the id still names a live X window.
  registry_.Remove(handle_);
  gtk_widget_destroy(window_);
}

gboolean X11Window::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& self = *static_cast<X11Window*>(data);
  RunGuarded(
      self.boxes_, [&] { self.messages_.WMClose(); }, self.handle_);
  self.Hide();
  return TRUE;  // hidden, never destroyed by the close
}

void X11Window::Show() {
  // The placement must be set before gtk_widget_show, since GTK applies it when the window is
  // mapped.
  if (!shown_before_ && centre_on_first_show_) {
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  }
  shown_before_ = true;
  gtk_widget_show(window_);
}

void X11Window::Hide() {
  gtk_widget_hide(window_);
}

bool X11Window::Visible() const {
  return gtk_widget_get_visible(window_);
}

void X11Window::BringToFront() {
  gtk_window_present(GTK_WINDOW(window_));
}

void X11Window::KeepInsideWorkArea() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(window_));
  // With no monitor there is no area to fit into, and the window stays where it is.
  if (!monitor) return;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  const Point kept = KeptInside(Position(), OuterSize(), {area.x, area.y, area.width, area.height});
  gtk_window_move(GTK_WINDOW(window_), kept.x, kept.y);
}

Point X11Window::Position() const {
  int left = 0, top = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &left, &top);
  return {left, top};
}

void X11Window::SetLeft(int left) {
  // GTK moves both axes together, so the other one is read back: from (300, 200), SetLeft(50)
  // moves to (50, 200).
  gtk_window_move(GTK_WINDOW(window_), left, Position().y);
}

void X11Window::SetTop(int top) {
  gtk_window_move(GTK_WINDOW(window_), Position().x, top);
}

Size X11Window::ClientSize() const {
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
  return {width, height};
}

void X11Window::SetClientWidth(int width) {
  gtk_window_resize(GTK_WINDOW(window_), width, ClientSize().height);
}

Size X11Window::OuterSize() const {
  GdkWindow* window = gtk_widget_get_window(window_);
  // The window manager's frame counts only once the window is shown; until then the client size
  // stands in. A 400x300 client under a 24-pixel title bar gives 400x300 hidden and 400x324 shown.
  if (!window || !gtk_widget_get_visible(window_)) return ClientSize();
  GdkRectangle frame{};
  gdk_window_get_frame_extents(window, &frame);
  return {frame.width, frame.height};
}

ControlFactory& X11Window::Controls() {
  throw Error("the X11 desktop has no dialog controls yet");
}

}  // namespace kopino::desktop::x11
