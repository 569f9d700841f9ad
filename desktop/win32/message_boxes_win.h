// Message boxes with MessageBoxW. Their modal loops go on dispatching our windows' messages, so
// notifications and hotkeys are still handled while a box is open.
#pragma once

#include "desktop/services.h"

namespace kopino::desktop::win32 {

class Win32Application;

class Win32MessageBoxes final : public MessageBoxes {
 public:
  explicit Win32MessageBoxes(const Win32Application& application) : application_(application) {}

  void ShowMessage(std::string_view text, WindowHandle owner = kNoWindow) override;
  void ShowError(std::string_view message, WindowHandle owner = kNoWindow) override;
  bool Confirm(std::string_view text, std::string_view caption) override;

 private:
  const Win32Application& application_;
};

}  // namespace kopino::desktop::win32
