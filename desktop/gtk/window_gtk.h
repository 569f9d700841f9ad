// A top-level window of ours on GTK. Its handle (the display system's, WindowSystem) is how the
// services deliver clipboard changes and hotkeys to its handlers (WindowRegistry). Its controls sit
// in a GtkFixed of the client size (GtkControlFactory). Key releases reach WindowMessages::KeyUp. A
// topmost window without dialog keys (the popup) holds the keyboard while it is shown, so that
// the taps and the release of Ctrl reach it whatever the window manager does; its keys are told
// apart by the key, not by what they type, so that the taps work in every layout.
//
// Units: ClientSize and SetClientWidth are in layout pixels (96 dpi), scaled to the screen's
// resolution as the controls are (LayoutScale); Position, SetLeft, SetTop and OuterSize are
// screen pixels.
#pragma once

#include <memory>

#include "desktop/gtk/control_factory_gtk.h"
#include "desktop/gtk/window_registry.h"
#include "desktop/gtk/window_system_gtk.h"
#include "desktop/services.h"
#include "desktop/window.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

class GtkDesktopApplication;

class GtkDesktopWindow final : public Window {
 public:
  GtkDesktopWindow(const WindowSpec& spec, WindowMessages& messages, WindowRegistry& registry,
                   MessageBoxes& boxes, GtkDesktopApplication& application, WindowSystem& system);
  ~GtkDesktopWindow() override;
  GtkDesktopWindow(const GtkDesktopWindow&) = delete;
  GtkDesktopWindow& operator=(const GtkDesktopWindow&) = delete;

  WindowHandle Handle() const override { return handle_; }
  void Show() override;
  void Hide() override;
  void HandOffPaste() override;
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

 private:
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean MapDeferred(gpointer self);
  // Fits the client area to the controls and maps the window.
  void Map();
  // Puts the client area in the window: at the first use of its controls or the first
  // showing. A window that is never shown (the tray's) never works out its size.
  void AttachClient();
  // Maps now a window whose showing waits for the event loop.
  void MapIfDeferred();
  void HoldKeyboard(bool hold);
  void AskForDialogFrame();
  std::uint16_t VirtualKeyOf(const GdkEventKey& event) const;

  GtkWidget* window_;
  GtkWidget* fixed_;             // the controls' container, ours until the client area holds it
  GtkWidget* client_ = nullptr;  // the client area, made by AttachClient
  WindowMessages& messages_;
  WindowRegistry& registry_;
  MessageBoxes& boxes_;
  GtkDesktopApplication& application_;
  WindowSystem& system_;
  WindowHandle handle_;
  bool centre_on_first_show_;
  bool dialog_keys_;
  bool closable_;
  bool holds_keyboard_;
  double scale_;      // screen pixels per layout pixel
  Size client_size_;  // in layout pixels, as the forms set it
  bool shown_before_ = false;
  guint deferred_map_ = 0;  // a showing before the event loop runs, mapped once it does
  // The window that was active when this one was brought to the front (kNoWindow: none).
  WindowHandle previous_active_ = kNoWindow;
  std::unique_ptr<GtkControlFactory> controls_;
  std::unique_ptr<KeyboardHold> keyboard_hold_;  // the popup's
};

}  // namespace kopino::desktop::gtk
