// Global hotkeys: RegisterHotKey with Ctrl; WM_HOTKEY reaches the window's WMHotKey.
#pragma once

#include "desktop/services.h"

namespace kopino::desktop::win32 {

class Win32Hotkeys final : public Hotkeys {
 public:
  bool Register(WindowHandle window, int id, std::uint16_t key) override;
  void Unregister(WindowHandle window, int id) override;
};

}  // namespace kopino::desktop::win32
