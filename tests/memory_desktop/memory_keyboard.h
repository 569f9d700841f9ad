// In-memory keyboard input: the keys typed on the user's behalf, the user's keystrokes that
// reached another program, and the keys the user holds down.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "desktop/services.h"

namespace kopino::desktop::memory {

class MemoryDesktop;

struct Keystroke {
  std::uint16_t key = 0;
  bool up = false;                  // key-up; false for a key-down
  WindowHandle window = kNoWindow;  // the window in front at that moment
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

class MemoryKeyboard final : public Keyboard {
 public:
  explicit MemoryKeyboard(MemoryDesktop& desktop) : desktop_(desktop) {}

  // Logs Ctrl down, V down, V up, Ctrl up with the window in front now. Like the desktop's
  // input queue, the key-ups reach one of our windows (as KeyUp) only after the handler in
  // progress, and only if that window is then still in front.
  void SendCtrlV() override;
  // The keys as the user holds them at this moment, also while their key-ups still wait in the
  // queue: every move of the user's (a hotkey pressed, a key released) changes them at once.
  bool IsKeyDown(std::uint16_t key) override { return held_.contains(key); }

  // The user's hand on the keyboard; the desktop's user moves call it.
  void UserHolds(std::uint16_t key, bool down) {
    if (down) {
      held_.insert(key);
    } else {
      held_.erase(key);
    }
  }

  const std::vector<Keystroke>& Synthesized() const { return synthesized_; }
  int CtrlVCount() const { return static_cast<int>(synthesized_.size()) / 4; }
  // The windows in front at each SendCtrlV.
  std::vector<WindowHandle> CtrlVTargets() const;

  // The user's keystrokes that no window of ours handled: hotkeys not registered, keys
  // released while another program was in front.
  const std::vector<Keystroke>& ReachedOtherPrograms() const { return reached_others_; }
  void RecordReachedOtherProgram(const Keystroke& keystroke) {
    reached_others_.push_back(keystroke);
  }

 private:
  MemoryDesktop& desktop_;
  std::vector<Keystroke> synthesized_;
  std::vector<Keystroke> reached_others_;
  std::set<std::uint16_t> held_;
};

}  // namespace kopino::desktop::memory
