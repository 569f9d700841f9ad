// In-memory shell services: opened addresses are logged; the screen size and its work area (the
// screen without the task bar, along its bottom edge unless set otherwise) are settable.
#pragma once

#include <optional>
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
  // The one monitor's work area.
  Bounds WorkArea() const {
    return work_area_ ? *work_area_ : Bounds{0, 0, screen_.width, screen_.height - kTaskBarHeight};
  }
  void SetWorkArea(Bounds area) { work_area_ = area; }

  static constexpr int kTaskBarHeight = 30;
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  Size screen_{1024, 768};
  std::optional<Bounds> work_area_;
  std::vector<std::string> opened_;
};

}  // namespace kopino::desktop::memory
