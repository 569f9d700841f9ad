/*
 * Appends the two hotkey lists' entries in index order, which reading a selection back as letter
 * or digit depends on.
 */
#include "shell/letter_lists.h"

#include <string>

namespace kopino::shell {

void FillLetterList(desktop::ComboBox& list) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) list.Add(std::string("CTRL+") + letter);
}

void FillDigitList(desktop::ComboBox& list) {
  list.Add(kNoFormulaHotkey);
  for (char digit = '0'; digit <= '9'; ++digit) list.Add(std::string("CTRL+") + digit);
}

}  // namespace kopino::shell
