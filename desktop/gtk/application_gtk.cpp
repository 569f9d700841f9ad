/*
 * Runs GTK's main loop and turns focus changes and end signals into calls of the application's
 * handlers. Neither is acted on where it arrives: ActivityChanged queues CheckActivity and
 * EndSession queues RunEnd as idle sources, so the work runs from a loop after the event that
 * caused it. The id of a queued source stays in a member, non-zero while it is pending, which
 * keeps a second one from being queued. RunEnd finishes with Terminate, which makes Run return.
 */
#include "desktop/gtk/application_gtk.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/linux/end_signals_linux.h"

namespace kopino::desktop::gtk {

GtkDesktopApplication::GtkDesktopApplication()
    : end_signal_watch_(g_unix_fd_add(linux_desktop::EndSignalPipe(), G_IO_IN,
                                      &GtkDesktopApplication::OnEndSignal, this)) {}

void GtkDesktopApplication::WatchFocus(WindowSystem& system) {
  system_ = &system;
  system.WatchFocus([this] { ActivityChanged(); });
}

GtkDesktopApplication::~GtkDesktopApplication() {
  // The sources carry a bare pointer to this object, so none may stay queued once it is gone.
  if (activity_check_) g_source_remove(activity_check_);
  if (end_run_) g_source_remove(end_run_);
  g_source_remove(end_signal_watch_);
}

namespace {

bool Iconified(GtkWidget* window) {
  // The GdkWindow is null until the widget is realized; such a window, like a hidden one, does not
  // count as minimised.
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
  // The flag covers a call made before Run; gtk_main_quit itself needs a running gtk_main, hence
  // the level check.
  terminated_ = true;
  if (gtk_main_level() > 0) gtk_main_quit();
}

void GtkDesktopApplication::ActivityChanged() {
  if (!activity_check_) activity_check_ = g_idle_add(&GtkDesktopApplication::CheckActivity, this);
}

gboolean GtkDesktopApplication::CheckActivity(gpointer data) {
  auto& self = *static_cast<GtkDesktopApplication*>(data);
  // Cleared before the handler runs, so that a focus change the handler causes can queue a new
  // check.
  self.activity_check_ = 0;
  if (!self.system_) return G_SOURCE_REMOVE;
  const std::optional<bool> focused = self.system_->FocusInOurWindow();
  // With no answer about the focus, active_ keeps its last value and nothing is raised.
  if (!focused) return G_SOURCE_REMOVE;
  const bool active = *focused;
  const bool was_active = std::exchange(self.active_, active);
  if (was_active && !active && self.on_deactivate_) self.on_deactivate_();
  return G_SOURCE_REMOVE;
}

void GtkDesktopApplication::Deactivated() {
  // Set first, so that a check which then finds no focus sees no change and does not raise the
  // deactivation twice.
  active_ = false;
  if (on_deactivate_) on_deactivate_();
}

int GtkDesktopApplication::RunBox(GtkDialog* box) {
  // A signal the main loop has not taken yet counts: a read it cut short must not open one.
  if (ending_ || linux_desktop::EndSignalArrived()) return GTK_RESPONSE_NONE;
  open_boxes_.push_back(box);
  const int response = gtk_dialog_run(box);
  open_boxes_.erase(std::find(open_boxes_.begin(), open_boxes_.end(), box));
  return response;
}

void GtkDesktopApplication::EndSession() {
  // Set before the boxes are answered, so that a response handler cannot open another. The loop
  // walks a copy because RunBox changes open_boxes_.
  ending_ = true;
  // Each box's loop returns once this handler has; the end runs after, from the main loop.
  for (GtkDialog* box : std::vector<GtkDialog*>(open_boxes_)) {
    gtk_dialog_response(box, GTK_RESPONSE_DELETE_EVENT);
  }
  if (!end_run_) end_run_ = g_idle_add(&GtkDesktopApplication::RunEnd, this);
}

gboolean GtkDesktopApplication::OnEndSignal(gint, GIOCondition, gpointer self) {
  linux_desktop::TakeEndSignals();
  static_cast<GtkDesktopApplication*>(self)->EndSession();
  return G_SOURCE_CONTINUE;
}

gboolean GtkDesktopApplication::RunEnd(gpointer data) {
  auto& self = *static_cast<GtkDesktopApplication*>(data);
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

}  // namespace kopino::desktop::gtk
