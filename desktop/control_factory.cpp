#include "desktop/control_factory.h"

#include "desktop/errors.h"

namespace kopino::desktop {

// Desktops that build no dialogs yet keep this default.
ControlFactory& Window::Controls() {
  throw Error("this desktop has no dialog controls");
}

}  // namespace kopino::desktop
