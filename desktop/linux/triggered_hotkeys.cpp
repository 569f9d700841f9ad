/*
 * Keeps a list of registered hotkeys and turns a trigger into a WMHotKey call on the window that
 * registered one. Register and Unregister edit the list by window and id, while Fire searches it
 * by the kind of key and calls the window through RunGuarded.
 */
#include "desktop/linux/triggered_hotkeys.h"

#include <algorithm>

#include "desktop/handler_guard.h"

namespace kopino::desktop::linux_desktop {
namespace {

bool IsLetter(std::uint16_t key) {
  return key >= 'A' && key <= 'Z';
}
bool IsDigit(std::uint16_t key) {
  return key >= '0' && key <= '9';
}

}  // namespace

TriggeredHotkeys::TriggeredHotkeys(FindWindow find, MessageBoxes& boxes)
    : find_(std::move(find)), boxes_(boxes) {}

bool TriggeredHotkeys::Register(WindowHandle window, int id, std::uint16_t key) {
  // Replaces an earlier key of the same window and id, so that a pair is never listed twice.
  Unregister(window, id);
  registrations_.push_back({window, id, key});
  return true;
}

void TriggeredHotkeys::Unregister(WindowHandle window, int id) {
  std::erase_if(registrations_, [&](const Registration& registration) {
    return registration.window == window && registration.id == id;
  });
}

void TriggeredHotkeys::Fire(Trigger trigger) {
  const auto kind = trigger == Trigger::kSelect ? &IsLetter : &IsDigit;
  const auto it =
      std::find_if(registrations_.begin(), registrations_.end(),
                   [&](const Registration& registration) { return kind(registration.key); });
  // Nothing of this kind is registered: the trigger is dropped.
  if (it == registrations_.end()) return;
  const Registration hotkey = *it;  // the handler may register again
  if (WindowMessages* messages = find_(hotkey.window)) {
    RunGuarded(
        boxes_, [&] { messages->WMHotKey(hotkey.id); }, hotkey.window);
  }
}

}  // namespace kopino::desktop::linux_desktop
