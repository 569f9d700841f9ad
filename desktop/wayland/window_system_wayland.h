// The GTK windows' needs on Wayland (WindowSystem). Wayland tells a client neither where its
// windows are nor which window is in front, and lets no client grab the keyboard: the popup is
// a layer-shell surface on the overlay layer (gtk-layer-shell), centred or placed by its
// margins from the output's top left corner, which takes the keyboard for itself while shown. Keys
// are told apart by their place as the layout in force names it (GDK's keymap); the paste is
// Ctrl+V typed by a virtual keyboard with the user's keymap, once the popup has gone and the
// compositor has given the keyboard back to the window that had it (without a virtual keyboard
// nothing is typed, and the entry waits on the clipboard for the user's own Ctrl+V); the tray is
// a StatusNotifierItem.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "desktop/gtk/window_system_gtk.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/virtual_keyboard_wayland.h"

namespace kopino::desktop::wayland {

class WaylandWindowSystem final : public gtk::WindowSystem {
 public:
  explicit WaylandWindowSystem(WaylandConnection& connection) : connection_(connection) {}

  void Prepare(GtkWindow* window, bool holds_keyboard) override;
  WindowHandle HandleOf(GtkWindow* window) override;
  std::uint16_t VirtualKeyOf(const GdkEventKey& event) override;
  // Wayland does not tell: a release of one Ctrl while the other is held pastes.
  bool OtherCtrlDown(guint) override { return false; }
  std::unique_ptr<gtk::KeyboardHold> NewKeyboardHold(GtkWindow* window, WindowHandle handle,
                                                     std::function<void()> on_outside_click,
                                                     std::function<void()> on_ctrl_up) override;
  WindowHandle ActiveWindow() override { return kNoWindow; }
  void Present(GtkWindow* window) override;
  // Wayland names no window in front: the compositor gives the keyboard back itself.
  void Paste(WindowHandle previous, bool hand_back) override;
  Point PositionOf(GtkWindow* window) override;
  void Move(GtkWindow* window, Point position) override;
  std::optional<bool> FocusInOurWindow() override;
  // GTK's own notion of activity sees every change on Wayland: nothing more to watch.
  void WatchFocus(std::function<void()>) override {}
  std::unique_ptr<TrayIcon> NewTrayIcon(const TrayIconArgs& args, gtk::GtkPopupMenuControl& menu,
                                        std::function<void()> bring_to_front) override;

  // The window holding the keyboard for itself now (the popup brought to the front), kNoWindow
  // for none.
  WindowHandle holder() const;
  // Whether Ctrl is down as the holder's surface sees the keyboard; down until the holder has
  // received the keyboard (until then its release is still to come to the holder).
  bool CtrlDown() const;
  void TypeCtrlV();

 private:
  class LayerHold;
  WaylandConnection& connection_;
  std::unique_ptr<VirtualKeyboard> typing_;  // none where the compositor offers none
  WindowHandle next_handle_ = 1;
  WindowHandle holder_ = kNoWindow;
  GtkWindow* holder_window_ = nullptr;
  bool holder_has_keyboard_ = false;
};

}  // namespace kopino::desktop::wayland
