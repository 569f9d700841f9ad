// The keyboard on Wayland, only as the popup's surface sees it: Ctrl reads down until the popup
// has received the keyboard (its release then comes to the popup, or the news that it came
// before, WaylandWindowSystem), and the hotkey's letter reads up, as the compositor's binding
// keeps its key-up from every client. Ctrl+V is the window system's (TypeCtrlV).
#pragma once

#include <cstdint>

#include "desktop/services.h"
#include "desktop/wayland/window_system_wayland.h"

namespace kopino::desktop::wayland {

class WaylandKeyboard final : public Keyboard {
 public:
  explicit WaylandKeyboard(WaylandWindowSystem& windows) : windows_(windows) {}

  void SendCtrlV() override { windows_.TypeCtrlV(); }
  bool IsKeyDown(std::uint16_t key) override { return key == vk::kControl && windows_.CtrlDown(); }

 private:
  WaylandWindowSystem& windows_;
};

}  // namespace kopino::desktop::wayland
