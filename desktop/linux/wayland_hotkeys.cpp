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
  std::erase_if(registrations_, [&](const Registration& registration) {
    return registration.window == window && registration.id == id;
  });
  registrations_.push_back({window, id, key});
  ChordsMayHaveChanged();
  return true;
}

void TriggeredHotkeys::Unregister(WindowHandle window, int id) {
  std::erase_if(registrations_, [&](const Registration& registration) {
    return registration.window == window && registration.id == id;
  });
  ChordsMayHaveChanged();
}

TriggeredHotkeys::Chords TriggeredHotkeys::chords() const {
  Chords chords;
  for (const Registration& registration : registrations_) {
    if (IsLetter(registration.key) && !chords.letter) chords.letter = registration.key;
    if (IsDigit(registration.key) && !chords.digit) chords.digit = registration.key;
  }
  return chords;
}

void TriggeredHotkeys::ChordsMayHaveChanged() {
  const Chords now = chords();
  if (now == chords_) return;
  chords_ = now;
  if (on_chords_changed_) on_chords_changed_(chords_);
}

void TriggeredHotkeys::Fire(Trigger trigger) {
  const auto kind = trigger == Trigger::kSelect ? &IsLetter : &IsDigit;
  const auto it =
      std::find_if(registrations_.begin(), registrations_.end(),
                   [&](const Registration& registration) { return kind(registration.key); });
  if (it == registrations_.end()) return;
  const Registration hotkey = *it;  // the handler may register again
  if (WindowMessages* messages = find_(hotkey.window)) {
    RunGuarded(
        boxes_, [&] { messages->WMHotKey(hotkey.id); }, hotkey.window);
  }
}

}  // namespace kopino::desktop::linux_desktop
