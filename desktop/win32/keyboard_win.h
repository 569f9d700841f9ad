// Keys typed on the user's behalf with SendInput.
#pragma once

#include "desktop/services.h"

namespace kopino::desktop::win32 {

class Win32Keyboard final : public Keyboard {
 public:
  void SendCtrlV() override;
  void HandOffPaste(Window& popup) override;
};

}  // namespace kopino::desktop::win32
