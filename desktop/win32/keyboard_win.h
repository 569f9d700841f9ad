// Keys typed on the user's behalf with SendInput.
#pragma once

#include <cstdint>

#include "desktop/services.h"

namespace kopino::desktop::win32 {

class Win32Keyboard final : public Keyboard {
 public:
  void SendCtrlV() override;
  void HandOffPaste(Window& popup) override;
  bool IsKeyDown(std::uint16_t key) override;
};

}  // namespace kopino::desktop::win32
