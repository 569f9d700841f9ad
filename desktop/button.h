// A push button. It takes the focus when pressed, before its click is reported, so a field
// that checks its value on losing the focus has done so when the click handler runs.
// Win32: a BUTTON with BS_PUSHBUTTON; BN_CLICKED is the click.
#pragma once

#include <functional>
#include <string>

#include "desktop/types.h"

namespace kopino::desktop {

struct ButtonArgs {
  Bounds bounds{};
  std::string caption{};
  std::function<void()> on_click{};  // a click, or Space while it has the focus
  // Enter presses the default button and Escape the cancel button, anywhere in the window.
  bool default_button = false;
  bool cancel_button = false;
};

class Button {
 public:
  virtual ~Button() = default;
};

}  // namespace kopino::desktop
