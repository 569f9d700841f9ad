// A radio button. The radio buttons of one container form one group: checking one, by the user
// or by the program, unchecks the others; unchecking one leaves the others as they are, so a
// group can have no button checked.
// Win32: BUTTONs with BS_RADIOBUTTON whose group the desktop keeps itself (BM_SETCHECK alone
// does not uncheck the others).
#pragma once

#include <string>

#include "desktop/types.h"

namespace kopino::desktop {

struct RadioButtonArgs {
  Bounds bounds{};
  std::string caption{};
};

class RadioButton {
 public:
  virtual ~RadioButton() = default;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
};

}  // namespace kopino::desktop
