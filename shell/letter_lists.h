// The entries of the dialog's two hotkey lists and what a chosen entry means.
#pragma once

#include <cstdint>
#include <string_view>

#include "desktop/combo_box.h"

namespace kopino::shell {

inline constexpr std::string_view kNoFormulaHotkey = "利用しない";

// "CTRL+A" to "CTRL+Z": entry i is the letter 'A' + i.
void FillLetterList(desktop::ComboBox& list);
// "利用しない", then "CTRL+0" to "CTRL+9": entry i is the digit i - 1, entry 0 none.
void FillDigitList(desktop::ComboBox& list);

// The letters that copy, cut, paste and undo need, in the order they are checked.
inline constexpr char kRefusedLetters[] = {'Z', 'X', 'C', 'V'};

// Whether the letter of entry `index` of the letter list may be the hotkey.
constexpr bool LetterAllowed(int index) {
  const int letter = 'A' + index;
  for (const char refused : kRefusedLetters) {
    if (letter == refused) return false;
  }
  return true;
}

}  // namespace kopino::shell
