// In-memory shell services: opened addresses are logged; the screen size is settable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/services.h"

namespace kopino::desktop::memory {

class MemoryShell final : public Shell {
 public:
  void OpenAddress(std::string_view address) override { opened_.emplace_back(address); }
  Size PrimaryScreenSize() override { return screen_; }

  void SetPrimaryScreenSize(Size size) { screen_ = size; }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  Size screen_{1024, 768};
  std::vector<std::string> opened_;
};

}  // namespace kopino::desktop::memory
