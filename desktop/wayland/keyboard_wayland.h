// Typed keys and the keyboard's state on Wayland. Ctrl+V is typed by a virtual keyboard with
// the user's keymap once the popup has gone and the compositor has given the keyboard back to
// the window that had it; without a virtual keyboard nothing is typed and the entry waits on the
// clipboard for the user's own Ctrl+V. The keyboard's state is only what the popup's surface
// sees: Ctrl reads down until the popup has received the keyboard (its release then comes to the
// popup, or the news that it came before, WaylandWindowSystem), and the hotkey's letter reads up,
// as the compositor's binding keeps its key-up from every client.
#pragma once

#include <memory>

#include "desktop/services.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/virtual_keyboard_wayland.h"
#include "desktop/wayland/window_system_wayland.h"

namespace kopino::desktop::wayland {

class WaylandKeyboard final : public Keyboard {
 public:
  WaylandKeyboard(WaylandConnection& connection, const WaylandWindowSystem& windows);

  void SendCtrlV() override;
  void HandOffPaste(Window& popup) override;
  bool IsKeyDown(std::uint16_t key) override;

 private:
  WaylandConnection& connection_;
  const WaylandWindowSystem& windows_;
  std::unique_ptr<VirtualKeyboard> typing_;  // none where the compositor offers none
};

}  // namespace kopino::desktop::wayland
