// Hotkeys where a program may not grab keys (Wayland): the desktop's own key bindings run
// `kopino --select` or `kopino --formula`, and the trigger that arrives is the hotkey of its
// kind: the registered Ctrl+letter for Select, the registered Ctrl+digit for the formula. No
// one else can hold a binding of ours, so a registration is never refused; a trigger whose
// hotkey is not registered (stopped, or no formula key) does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "desktop/linux/trigger_linux.h"
#include "desktop/services.h"
#include "desktop/window.h"

namespace kopino::desktop::linux_desktop {

class TriggeredHotkeys final : public Hotkeys {
 public:
  // `find` gives a window's handlers, null for one that is gone.
  using FindWindow = std::function<WindowMessages*(WindowHandle)>;
  TriggeredHotkeys(FindWindow find, MessageBoxes& boxes);

  bool Register(WindowHandle window, int id, std::uint16_t key) override;
  void Unregister(WindowHandle window, int id) override;

  // Delivers the trigger as its hotkey's WMHotKey, through the handler guard.
  void Fire(Trigger trigger);

  // The chords in force: the registered letter and digit (none when not registered).
  struct Chords {
    std::optional<char> letter;
    std::optional<char> digit;
    friend bool operator==(const Chords&, const Chords&) = default;
  };
  Chords chords() const;
  // Runs whenever the chords in force change (the Option dialog, Stop and resume), so that they
  // can be registered where the desktop binds keys (the GlobalShortcuts portal).
  void SetOnChordsChanged(std::function<void(const Chords&)> on_change) {
    on_chords_changed_ = std::move(on_change);
  }

 private:
  struct Registration {
    WindowHandle window;
    int id;
    std::uint16_t key;
  };

  FindWindow find_;
  MessageBoxes& boxes_;
  void ChordsMayHaveChanged();

  std::vector<Registration> registrations_;
  Chords chords_;
  std::function<void(const Chords&)> on_chords_changed_;
};

}  // namespace kopino::desktop::linux_desktop
