// The keyboard on X11: the keys' state as the server has it, and Ctrl+V typed by the window
// system (X11WindowSystem::TypeCtrlV).
#pragma once

#include <cstdint>

#include "desktop/services.h"

namespace kopino::desktop::x11 {

class KeyMap;
class X11Hotkeys;
class X11WindowSystem;

class X11Keyboard final : public Keyboard {
 public:
  X11Keyboard(KeyMap& keys, const X11Hotkeys& hotkeys, X11WindowSystem& typing);

  void SendCtrlV() override;
  bool IsKeyDown(std::uint16_t key) override;

 private:
  KeyMap& keys_;
  const X11Hotkeys& hotkeys_;
  X11WindowSystem& typing_;
};

}  // namespace kopino::desktop::x11
