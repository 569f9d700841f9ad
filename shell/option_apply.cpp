// The basic and special-function pages: the letter guard and the Close button's apply sequence.
#include <cstdint>

#include "settings/ini_file.h"
#include "settings/settings_conversions.h"
#include "settings/settings_load_save.h"
#include "shell/letter_lists.h"
#include "shell/option_dialog.h"

namespace kopino::shell {

void OptionDialog::LetterChanged(desktop::ComboChange how) {
  desktop::ComboBox& letters = controls_->letter_list;
  const int index = letters.ItemIndex();
  if (LetterAllowed(index)) return;  // applied only by Close
  if (how != desktop::ComboChange::kChosen) {
    // Walking the list by keys passes over the refused letters, so that W and Y stay in reach;
    // a selection by the program raises no change.
    letters.SetItemIndex(
        WalkPastRefusedLetters(index, how == desktop::ComboChange::kStepDown ? 1 : -1));
    return;
  }
  // The box speaks for the dialog: OK gives the dialog the activation back.
  desktop_.message_boxes().ShowMessage(kKeyRefused, window_->Handle());
  letters.SetItemIndex(0);  // CTRL+A
}

void OptionDialog::CloseButtonClick() {
  ReadLateSettings();
  IniFile settings(settings_path_, store_);
  const std::int8_t letter = LetterCodeToStore(controls_->letter_list.ItemIndex());
  // With none checked (a mode from the file outside 0..2) the mode in force stays.
  if (controls_->formula_off.Checked()) {
    app_.SetCalcMode(FormulaMode::kOff);
  } else if (controls_->formula_on_copy.Checked()) {
    app_.SetCalcMode(FormulaMode::kOnCopy);
  } else if (controls_->formula_on_paste.Checked()) {
    app_.SetCalcMode(FormulaMode::kOnPaste);
  }
  const auto calc_key = static_cast<std::int8_t>(controls_->digit_list.ItemIndex() - 1);
  // CalcKey, then unregister and register again; while stopped only the letter is taken.
  app_.ApplyHotkeys(calc_key, static_cast<std::uint8_t>(letter));
  // The field clamped its value when the button took the focus.
  app_.SetHistoryMax(controls_->history_count.Value());
  app_.TrimHistory();  // drops the oldest entries beyond the new capacity
  window_->Hide();     // no SavePosition: the position is not written
  // The settings are in force before anything is written; a failed write leaves them so.
  remember_ = controls_->remember_position.Checked();  // what the next opening shows
  SaveOptions(settings, {letter, app_.HistoryMax(), static_cast<std::int32_t>(app_.CalcMode()),
                         app_.CalcKey(), controls_->remember_position.Checked()});
  controls_->entry_viewer.SetText({});
}

}  // namespace kopino::shell
