#include "tests/memory_desktop/memory_hotkeys.h"

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

bool MemoryHotkeys::Register(WindowHandle window, int id, std::uint16_t key) {
  const HotkeyRegistration registration{window, id, key};
  const bool granted =
      key >= 0x01 && key <= 0xFE && !held_by_others_.contains(key) && !IsRegistered(key);
  register_calls_.push_back({registration, granted});
  if (granted) table_.Add(registration);
  return granted;
}

void MemoryHotkeys::Unregister(WindowHandle window, int id) {
  unregister_calls_.push_back({window, id});
  table_.Remove(window, id);
}

bool MemoryHotkeys::PressHotkey(std::uint16_t key) {
  desktop_.keyboard().UserHolds(vk::kControl, true);
  desktop_.keyboard().UserHolds(key, true);
  const std::optional<HotkeyRegistration> found = table_.FindKey(key);
  MemoryWindow* window = found ? desktop_.WindowOf(found->window) : nullptr;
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

}  // namespace kopino::desktop::memory
