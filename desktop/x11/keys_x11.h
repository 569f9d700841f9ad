// The forms' virtual-key codes as the keys of the keyboard map in force. A letter's key is the
// one that types it in the first group (layout) holding it, or its place on a US keyboard when
// no group does: so Ctrl+D, its taps in the popup and the typed Ctrl+V keep their keys in
// Russian, Greek, Hebrew or Arabic, as the letter keys keep their codes on Windows. The keypad,
// the F-keys, Space and the arrows are found by their symbols.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <vector>

namespace kopino::desktop::x11 {

// Letters A-Z (as their lower-case symbols, which the keys carry first) and digits 0-9;
// NoSymbol for any other code.
KeySym KeySymOf(std::uint16_t virtual_key);

// Whether `key` is down in `keys`, the keyboard's state as XQueryKeymap gives it.
inline bool KeyDownIn(const char (&keys)[32], KeyCode key) {
  return (keys[key / 8] >> (key % 8)) & 1;
}

class KeyMap {
 public:
  // On GTK's connection; it follows the keymap's changes (setxkbmap, a new keyboard) itself.
  KeyMap();
  ~KeyMap();
  KeyMap(const KeyMap&) = delete;
  KeyMap& operator=(const KeyMap&) = delete;

  // Letters A-Z, digits 0-9, keypad 0x60-0x6F, F1-F12 0x70-0x7B, Space, Up and Down; 0 when
  // the keyboard has no such key.
  KeyCode KeycodeOf(std::uint16_t virtual_key);
  // The virtual key of a key of the list above; 0 for any other key.
  std::uint16_t VirtualKeyOf(KeyCode keycode);
  // The modifier bits the lock keys set (Caps Lock, Num Lock, Scroll Lock, ...): a hotkey
  // holds whichever of them are on.
  const std::vector<unsigned>& LockMasks();

 private:
  void RefreshIfChanged();

  Display* display_;
  unsigned long keys_changed_ = 0;
  bool stale_ = true;
  std::map<std::uint16_t, KeyCode> keycodes_;
  std::map<KeyCode, std::uint16_t> virtual_keys_;
  std::vector<unsigned> lock_masks_;
};

}  // namespace kopino::desktop::x11
