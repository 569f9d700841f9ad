// The shell's services: addresses open with xdg-open, the desktop's default handler.
#pragma once

#include "desktop/services.h"

namespace kopino::desktop::gtk {

class GtkShell final : public Shell {
 public:
  // xdg-open gets the address as its one argument, with no shell in between; throws Error
  // when it cannot be started.
  void OpenAddress(std::string_view address) override;
  Size PrimaryScreenSize() override;
};

}  // namespace kopino::desktop::gtk
