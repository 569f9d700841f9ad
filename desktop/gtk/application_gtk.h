// The application object on GTK: the title, GTK's main loop, and its end on SIGTERM or SIGINT
// (the session ending, or Ctrl+C in a terminal). The end closes the message boxes that are
// open, lets no other open, and then runs the end request (Quit's steps) from the main loop;
// the loop ends after it whatever it did.
#pragma once

#include <gdk/gdk.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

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
  void SetOnEndRequest(std::function<void()> handler) override {
    on_end_request_ = std::move(handler);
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

  // Runs a box's own loop until it is answered, and returns the answer. Once the session is
  // ending the box is not shown and the answer is GTK_RESPONSE_NONE; the end closes a box that
  // is open with GTK_RESPONSE_DELETE_EVENT, as a close from its title bar would.
  int RunBox(GtkDialog* box);
  // SIGTERM or SIGINT: the program ends as Quit ends it.
  void EndSession();

 private:
  static gboolean OnEndSignal(gint fd, GIOCondition condition, gpointer self);
  static gboolean RunEnd(gpointer self);
  static gboolean CheckActivity(gpointer self);

  WindowSystem* system_ = nullptr;
  std::string title_;
  std::function<void()> on_deactivate_;
  std::function<void()> on_close_request_;
  std::function<void()> on_end_request_;
  std::vector<GtkDialog*> open_boxes_;
  bool ending_ = false;
  guint end_run_ = 0;
  bool terminated_ = false;
  bool active_ = false;
  guint activity_check_ = 0;
  guint end_signal_watch_ = 0;
};

}  // namespace kopino::desktop::gtk
