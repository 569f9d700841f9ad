// The application object on GTK: the title, GTK's main loop, and its end on SIGTERM or SIGINT
// (the session ending, or Ctrl+C in a terminal), which ends the loop as Terminate does: the
// program then ends without writing anything, as at log-off on Windows.
#pragma once

#include <gdk/gdk.h>
#include <glib.h>

#include <functional>
#include <string>

#include "desktop/application.h"
#include "desktop/gtk/window_system_gtk.h"

namespace kopino::desktop::gtk {

class GtkDesktopApplication final : public Application {
 public:
  // Before any window of ours is made; `system` outlives it.
  void WatchFocus(WindowSystem& system);
  GtkDesktopApplication();
  ~GtkDesktopApplication() override;
  GtkDesktopApplication(const GtkDesktopApplication&) = delete;
  GtkDesktopApplication& operator=(const GtkDesktopApplication&) = delete;

  void SetTitle(std::string_view title) override { title_ = title; }
  std::string Title() const override { return title_; }
  void SetOnDeactivate(std::function<void()> handler) override {
    on_deactivate_ = std::move(handler);
  }
  void SetOnCloseRequest(std::function<void()> handler) override {
    on_close_request_ = std::move(handler);
  }
  // GTK has no task-bar entry of the application's own: each window of ours is minimised on
  // its own (by its title bar's button), and the application is minimised while one is.
  bool Minimized() const override;
  void Restore() override;
  void Run() override;
  void Terminate() override;

  // One of our windows may have become active or stopped being so. Once the handler in
  // progress has finished, a change from the keyboard focus in a window of ours to none raises
  // the deactivation. The focus is the server's own: a keyboard grab (the popup holds one)
  // leaves it where it was, so a click on another program's window, which moves it there,
  // deactivates Kopino while the popup holds the keyboard.
  void ActivityChanged();
  // The user dismissed a window of ours that has no close of its own: the deactivation now.
  void Deactivated();

 private:
  static gboolean OnSignal(gpointer self);
  static gboolean CheckActivity(gpointer self);

  WindowSystem* system_ = nullptr;
  std::string title_;
  std::function<void()> on_deactivate_;
  std::function<void()> on_close_request_;
  bool terminated_ = false;
  bool active_ = false;
  guint activity_check_ = 0;
  guint sigterm_ = 0;
  guint sigint_ = 0;
};

}  // namespace kopino::desktop::gtk
