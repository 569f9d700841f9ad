// The hotkeys registered where the desktop layer keeps the list itself (the X11 grabs, the
// Wayland triggers, the in-memory desktop): each Ctrl+key under a window's id, in the order
// registered.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/types.h"

namespace kopino::desktop {

struct HotkeyRegistration {
  WindowHandle window = kNoWindow;
  int id = 0;
  std::uint16_t key = 0;
  friend bool operator==(const HotkeyRegistration&, const HotkeyRegistration&) = default;
};

class HotkeyTable {
 public:
  void Add(const HotkeyRegistration& hotkey) { entries_.push_back(hotkey); }

  // Takes out the window's first registration of `id`; nothing when there is none.
  std::optional<HotkeyRegistration> Remove(WindowHandle window, int id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) {
      return entry.window == window && entry.id == id;
    });
    if (it == entries_.end()) return std::nullopt;
    const HotkeyRegistration removed = *it;
    entries_.erase(it);
    return removed;
  }

  void RemoveWindow(WindowHandle window) {
    std::erase_if(entries_, [&](const auto& entry) { return entry.window == window; });
  }

  // The first registration whose key `matches` accepts; nothing when there is none.
  template <typename Match>
  std::optional<HotkeyRegistration> Find(Match matches) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto& entry) { return matches(entry.key); });
    if (it == entries_.end()) return std::nullopt;
    return *it;
  }
  std::optional<HotkeyRegistration> FindKey(std::uint16_t key) const {
    return Find([key](std::uint16_t registered) { return registered == key; });
  }

  const std::vector<HotkeyRegistration>& entries() const { return entries_; }

 private:
  std::vector<HotkeyRegistration> entries_;
};

}  // namespace kopino::desktop
