// Keys typed on the user's behalf with SendInput.
#pragma once

#include <windows.h>

#include <cstdint>

#include "desktop/services.h"

namespace kopino::desktop::win32 {

class Win32Keyboard final : public Keyboard {
 public:
  void SendCtrlV() override;
  bool IsKeyDown(std::uint16_t key) override;
};

// Ctrl+V in one SendInput call, with the Shift, Alt and Windows keys the user holds lifted.
void TypeCtrlV();

// Waits (half a second at most) until `window`'s thread has taken the activation asked for it,
// or the user has put another window in front: keys typed before would be dropped.
void AwaitActivation(HWND window);

}  // namespace kopino::desktop::win32
