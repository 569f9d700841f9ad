#include "desktop/gtk/application_gtk.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <optional>
#include <utility>

namespace kopino::desktop::gtk {

GtkDesktopApplication::GtkDesktopApplication()
    : sigterm_(g_unix_signal_add(SIGTERM, &GtkDesktopApplication::OnSignal, this)),
      sigint_(g_unix_signal_add(SIGINT, &GtkDesktopApplication::OnSignal, this)) {}

void GtkDesktopApplication::WatchFocus(WindowSystem& system) {
  system_ = &system;
  system.WatchFocus([this] { ActivityChanged(); });
}

GtkDesktopApplication::~GtkDesktopApplication() {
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

bool GtkDesktopApplication::Minimized() const {
  GList* windows = gtk_window_list_toplevels();
  bool minimized = false;
  for (GList* item = windows; item && !minimized; item = item->next) {
    minimized = Iconified(GTK_WIDGET(item->data));
  }
  g_list_free(windows);
  return minimized;
}

void GtkDesktopApplication::Restore() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    if (Iconified(GTK_WIDGET(item->data))) gtk_window_deiconify(GTK_WINDOW(item->data));
  }
  g_list_free(windows);
}

void GtkDesktopApplication::Run() {
  // Terminate before the loop runs ends it at once, as a quit message already posted would.
  if (!terminated_) gtk_main();
  terminated_ = false;
}

void GtkDesktopApplication::Terminate() {
  terminated_ = true;
  if (gtk_main_level() > 0) gtk_main_quit();
}

void GtkDesktopApplication::ActivityChanged() {
  if (!activity_check_) activity_check_ = g_idle_add(&GtkDesktopApplication::CheckActivity, this);
}

gboolean GtkDesktopApplication::CheckActivity(gpointer data) {
  auto& self = *static_cast<GtkDesktopApplication*>(data);
  self.activity_check_ = 0;
  if (!self.system_) return G_SOURCE_REMOVE;
  const std::optional<bool> focused = self.system_->FocusInOurWindow();
  if (!focused) return G_SOURCE_REMOVE;
  const bool active = *focused;
  const bool was_active = std::exchange(self.active_, active);
  if (was_active && !active && self.on_deactivate_) self.on_deactivate_();
  return G_SOURCE_REMOVE;
}

void GtkDesktopApplication::Deactivated() {
  active_ = false;
  if (on_deactivate_) on_deactivate_();
}

gboolean GtkDesktopApplication::OnSignal(gpointer self) {
  static_cast<GtkDesktopApplication*>(self)->Terminate();
  return G_SOURCE_CONTINUE;
}

}  // namespace kopino::desktop::gtk
