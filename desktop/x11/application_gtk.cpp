#include "desktop/x11/application_gtk.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <utility>

namespace kopino::desktop::x11 {

X11Application::X11Application()
    : sigterm_(g_unix_signal_add(SIGTERM, &X11Application::OnSignal, this)),
      sigint_(g_unix_signal_add(SIGINT, &X11Application::OnSignal, this)) {}

X11Application::~X11Application() {
  if (activity_check_) g_source_remove(activity_check_);
  g_source_remove(sigterm_);
  g_source_remove(sigint_);
}

namespace {

bool Iconified(GtkWidget* window) {
  GdkWindow* gdk = gtk_widget_get_window(window);
  return gdk && gtk_widget_get_visible(window) &&
         (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED) != 0;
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
  bool active = self.keyboard_held_;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item && !active; item = item->next) {
    active = gtk_window_is_active(GTK_WINDOW(item->data));
  }
  g_list_free(windows);
  const bool was_active = std::exchange(self.active_, active);
  if (was_active && !active && self.on_deactivate_) self.on_deactivate_();
  return G_SOURCE_REMOVE;
}

gboolean X11Application::OnSignal(gpointer self) {
  static_cast<X11Application*>(self)->Terminate();
  return G_SOURCE_CONTINUE;
}

}  // namespace kopino::desktop::x11
