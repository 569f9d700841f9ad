// Which key-ups step the popup's selection: the hotkey letter's own key, and the key whose code
// is the letter's plus 0x20 (keypad 1-9 for A-I, the keypad operators for J-O, F1-F11 for P-Z),
// so with the letter D keypad 4 steps as well.
#pragma once

#include <cstdint>

namespace kopino::select {

constexpr bool IsStepKey(std::uint16_t key, std::int8_t key_index) {
  return key == 0x41 + key_index || key == 0x61 + key_index;
}

}  // namespace kopino::select
