// The shell's services: opening an address, the primary screen's size.
#pragma once

#include "desktop/services.h"

namespace kopino::desktop::win32 {

class Win32Shell final : public Shell {
 public:
  void OpenAddress(std::string_view address) override;
  Size PrimaryScreenSize() override;
};

}  // namespace kopino::desktop::win32
