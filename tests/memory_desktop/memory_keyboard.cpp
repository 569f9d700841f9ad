#include "tests/memory_desktop/memory_keyboard.h"

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

void MemoryKeyboard::SendCtrlV() {
  const WindowHandle in_front = desktop_.Foreground();
  for (const auto& [key, up] : {std::pair{vk::kControl, false}, std::pair{vk::kV, false},
                                std::pair{vk::kV, true}, std::pair{vk::kControl, true}}) {
    synthesized_.push_back({key, up, in_front});
  }
  // The events wait in the input queue; one of our windows still in front then receives the
  // two key-ups (V with Ctrl held, then Ctrl itself).
  desktop_.Post([this] {
    if (desktop_.ActiveWindow() == nullptr) return;
    desktop_.KeyUp(vk::kV, true);
    desktop_.KeyUp(vk::kControl, false);
  });
}

std::vector<WindowHandle> MemoryKeyboard::CtrlVTargets() const {
  std::vector<WindowHandle> targets;
  for (std::size_t i = 0; i < synthesized_.size(); i += 4) {
    targets.push_back(synthesized_[i].window);
  }
  return targets;
}

}  // namespace kopino::desktop::memory
