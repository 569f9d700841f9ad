// The application object on GTK: the title, GTK's main loop, and its end on SIGTERM or SIGINT
// (the session ending, or Ctrl+C in a terminal), which ends the loop as Terminate does: the
// program then ends without writing anything, as at log-off on Windows.
#pragma once

#include <glib.h>

#include <functional>
#include <string>

#include "desktop/application.h"

namespace kopino::desktop::x11 {

class X11Application final : public Application {
 public:
  X11Application();
  ~X11Application() override;
  X11Application(const X11Application&) = delete;
  X11Application& operator=(const X11Application&) = delete;

  void SetTitle(std::string_view title) override { title_ = title; }
  std::string Title() const override { return title_; }
  void SetOnDeactivate(std::function<void()> handler) override {
    on_deactivate_ = std::move(handler);
  }
  void SetOnCloseRequest(std::function<void()> handler) override {
    on_close_request_ = std::move(handler);
  }
  bool Minimized() const override { return false; }
  void Restore() override {}
  void Run() override;
  void Terminate() override;

 private:
  static gboolean OnSignal(gpointer self);

  std::string title_;
  std::function<void()> on_deactivate_;
  std::function<void()> on_close_request_;
  bool terminated_ = false;
  guint sigterm_ = 0;
  guint sigint_ = 0;
};

}  // namespace kopino::desktop::x11
