// A top-level window of ours on GTK. Its handle is its X window, through which the services
// deliver clipboard changes and hotkeys to its handlers (WindowRegistry).
//
// Not yet here: the controls (Controls() throws desktop::Error).
#pragma once

#include <gtk/gtk.h>

#include "desktop/services.h"
#include "desktop/window.h"
#include "desktop/x11/window_registry.h"

namespace kopino::desktop::x11 {

class X11Window final : public Window {
 public:
  X11Window(const WindowSpec& spec, WindowMessages& messages, WindowRegistry& registry,
            MessageBoxes& boxes);
  ~X11Window() override;
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  WindowHandle Handle() const override { return handle_; }
  void Show() override;
  void Hide() override;
  bool Visible() const override;
  void BringToFront() override;
  void KeepInsideWorkArea() override;
  Point Position() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  Size ClientSize() const override;
  void SetClientWidth(int width) override;
  Size OuterSize() const override;
  ControlFactory& Controls() override;

 private:
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);

  GtkWidget* window_;
  WindowMessages& messages_;
  WindowRegistry& registry_;
  MessageBoxes& boxes_;
  WindowHandle handle_;
  bool centre_on_first_show_;
  bool shown_before_ = false;
};

}  // namespace kopino::desktop::x11
