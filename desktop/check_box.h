// A check box with its caption. Win32: a BUTTON with BS_AUTOCHECKBOX.
#pragma once

#include <string>

#include "desktop/types.h"

namespace kopino::desktop {

struct CheckBoxArgs {
  Bounds bounds{};
  std::string caption{};
};

class CheckBox {
 public:
  virtual ~CheckBox() = default;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
};

}  // namespace kopino::desktop
