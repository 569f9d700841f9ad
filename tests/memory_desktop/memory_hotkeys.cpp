#include "tests/memory_desktop/memory_hotkeys.h"

#include <algorithm>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

bool MemoryHotkeys::Register(WindowHandle window, int id, std::uint16_t key) {
  const HotkeyRegistration registration{window, id, key};
  const bool granted =
      key >= 0x01 && key <= 0xFE && !held_by_others_.contains(key) && !IsRegistered(key);
  register_calls_.push_back({registration, granted});
  if (granted) registered_.push_back(registration);
  return granted;
}

void MemoryHotkeys::Unregister(WindowHandle window, int id) {
  unregister_calls_.push_back({window, id});
  const auto found = std::find_if(registered_.begin(), registered_.end(),
                                  [&](const auto& r) { return r.window == window && r.id == id; });
  if (found != registered_.end()) registered_.erase(found);
}

bool MemoryHotkeys::PressHotkey(std::uint16_t key) {
  desktop_.keyboard().UserHolds(vk::kControl, true);
  desktop_.keyboard().UserHolds(key, true);
  const auto found = std::find_if(registered_.begin(), registered_.end(),
                                  [&](const auto& r) { return r.key == key; });
  MemoryWindow* window = found == registered_.end() ? nullptr : desktop_.WindowOf(found->window);
  if (window == nullptr) {
    // No hotkey: the key-down goes to the window in front like any keystroke.
    if (desktop_.ActiveWindow() == nullptr) {
      desktop_.keyboard().RecordReachedOtherProgram({key, false, desktop_.Foreground()});
    }
    return false;
  }
  // The notification is posted: the loop dispatches it after the handler in progress.
  const int id = found->id;
  desktop_.QueueInput(window->Handle(),
                      [id](MemoryWindow& target) { target.Messages().WMHotKey(id); });
  return true;
}

bool MemoryHotkeys::IsRegistered(std::uint16_t key) const {
  return std::any_of(registered_.begin(), registered_.end(),
                     [&](const auto& r) { return r.key == key; });
}

void MemoryHotkeys::ForgetWindow(WindowHandle window) {
  std::erase_if(registered_, [&](const auto& r) { return r.window == window; });
}

}  // namespace kopino::desktop::memory
