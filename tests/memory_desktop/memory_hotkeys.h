// In-memory global hotkeys: a table of Ctrl+key registrations. A press of a registered
// combination becomes a hotkey notification to its window; any other press reaches the
// program in front as an ordinary keystroke.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "desktop/hotkey_table.h"
#include "desktop/services.h"

namespace kopino::desktop::memory {

class MemoryDesktop;

class MemoryHotkeys final : public Hotkeys {
 public:
  explicit MemoryHotkeys(MemoryDesktop& desktop) : desktop_(desktop) {}

  // Refused when another program holds Ctrl+key, when the combination is already registered
  // (by any window, under any id), or for a key code outside 0x01-0xFE.
  bool Register(WindowHandle window, int id, std::uint16_t key) override;
  // Releases the first registration of `id` for `window`; logged even when there is none.
  void Unregister(WindowHandle window, int id) override;

  // Another program registers Ctrl+key first, or releases it.
  void HoldHotkeyByOtherProgram(std::uint16_t key) { held_by_others_.insert(key); }
  void ReleaseHotkeyByOtherProgram(std::uint16_t key) { held_by_others_.erase(key); }

  // The user presses Ctrl+key (the key-down; both are held from now on): WMHotKey(id) queued
  // to the registered window,
  // else the keystroke reaches the program in front (see MemoryKeyboard::ReachedOtherPrograms).
  // True when a hotkey notification was queued.
  bool PressHotkey(std::uint16_t key);

  const std::vector<HotkeyRegistration>& Registered() const { return table_.entries(); }
  bool IsRegistered(std::uint16_t key) const { return table_.FindKey(key).has_value(); }
  // Every Register call (granted or refused) and every Unregister call, in order.
  struct RegisterCall {
    HotkeyRegistration registration;
    bool granted = false;
    friend bool operator==(const RegisterCall&, const RegisterCall&) = default;
  };
  const std::vector<RegisterCall>& RegisterCalls() const { return register_calls_; }
  struct UnregisterCall {
    WindowHandle window = kNoWindow;
    int id = 0;
    friend bool operator==(const UnregisterCall&, const UnregisterCall&) = default;
  };
  const std::vector<UnregisterCall>& UnregisterCalls() const { return unregister_calls_; }

  // A destroyed window loses its hotkeys.
  void ForgetWindow(WindowHandle window) { table_.RemoveWindow(window); }

 private:
  MemoryDesktop& desktop_;
  HotkeyTable table_;
  std::set<std::uint16_t> held_by_others_;
  std::vector<RegisterCall> register_calls_;
  std::vector<UnregisterCall> unregister_calls_;
};

}  // namespace kopino::desktop::memory
