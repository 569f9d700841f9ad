// Keys typed on the user's behalf with the XTest extension, through GTK's connection.
#pragma once

#include "desktop/services.h"

namespace kopino::desktop::x11 {

class X11Keyboard final : public Keyboard {
 public:
  void SendCtrlV() override;
  void HandOffPaste(Window& popup) override;
};

}  // namespace kopino::desktop::x11
