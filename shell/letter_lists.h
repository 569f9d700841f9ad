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

inline constexpr int kLetterCount = 26;

// Where a keyboard walk that reached entry `index` stops: that entry when its letter may be the
// hotkey, else the next allowed one in the walk's direction (`direction` 1 down, -1 up), else,
// past the list's end, the nearest allowed one behind it.
constexpr int WalkPastRefusedLetters(int index, int direction) {
  for (const int way : {direction, -direction}) {
    for (int entry = index; entry >= 0 && entry < kLetterCount; entry += way) {
      if (LetterAllowed(entry)) return entry;
    }
  }
  return index;
}

}  // namespace kopino::shell
