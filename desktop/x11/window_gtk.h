// A top-level window of ours on GTK. Its handle is its X window, through which the services
// deliver clipboard changes and hotkeys to its handlers (WindowRegistry). Its controls sit in a
// GtkFixed of the client size (GtkControlFactory). Key releases reach WindowMessages::KeyUp. A
// topmost window without dialog keys (the popup) holds the keyboard while it is shown, so that
// the taps and the release of Ctrl reach it whatever the window manager does; its keys are told
// apart by the key, not by what they type, so that the taps work in every layout (KeyMap).
//
// Units: ClientSize and SetClientWidth are in layout pixels (96 dpi), scaled to the screen's
// resolution as the controls are (LayoutScale); Position, SetLeft, SetTop and OuterSize are
// screen pixels.
#pragma once

#include <memory>

#include "desktop/services.h"
#include "desktop/window.h"
#include "desktop/x11/control_factory_gtk.h"
#include "desktop/x11/keys_x11.h"
#include "desktop/x11/outside_clicks_x11.h"
#include "desktop/x11/window_registry.h"

#include <gtk/gtk.h>

namespace kopino::desktop::x11 {

class X11Application;

class X11Window final : public Window {
 public:
  X11Window(const WindowSpec& spec, WindowMessages& messages, WindowRegistry& registry,
            MessageBoxes& boxes, X11Application& application, KeyMap& keys);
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
  ControlFactory& Controls() override { return *controls_; }

  bool Active() const;
  // The X window that was active when this one was brought to the front (0: none).
  unsigned long PreviousActive() const { return previous_active_; }

 private:
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer self);
  void HoldKeyboard(bool hold);
  void AskForDialogFrame();
  std::uint16_t VirtualKeyOf(const GdkEventKey& event) const;

  GtkWidget* window_;
  GtkWidget* client_;
  WindowMessages& messages_;
  WindowRegistry& registry_;
  MessageBoxes& boxes_;
  X11Application& application_;
  KeyMap& keys_;
  WindowHandle handle_;
  bool centre_on_first_show_;
  bool dialog_keys_;
  bool closable_;
  bool holds_keyboard_;
  double scale_;      // screen pixels per layout pixel
  Size client_size_;  // in layout pixels, as the forms set it
  bool shown_before_ = false;
  bool keyboard_held_ = false;
  unsigned long previous_active_ = 0;
  std::unique_ptr<GtkControlFactory> controls_;
  std::unique_ptr<OutsideClicks> outside_clicks_;  // while it holds the keyboard
};

}  // namespace kopino::desktop::x11
