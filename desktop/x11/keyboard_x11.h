// Keys typed on the user's behalf with the XTest extension, through GTK's connection.
#pragma once

#include <cstdint>

#include "desktop/services.h"

namespace kopino::desktop::x11 {

class X11Hotkeys;

class X11Keyboard final : public Keyboard {
 public:
  explicit X11Keyboard(const X11Hotkeys& hotkeys) : hotkeys_(hotkeys) {}

  void SendCtrlV() override;
  void HandOffPaste(Window& popup) override;
  bool IsKeyDown(std::uint16_t key) override;

 private:
  const X11Hotkeys& hotkeys_;
};

}  // namespace kopino::desktop::x11
