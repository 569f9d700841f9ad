// The basic and special-function pages: the letter guard and the Close button's apply sequence.
#include <cstdint>

#include "settings/ini_file.h"
#include "settings/settings_conversions.h"
#include "settings/settings_load_save.h"
#include "shell/letter_lists.h"
#include "shell/unit2.h"

namespace kopino::shell {

void TForm2::ComboBox1Change(desktop::ComboChange how) {
  desktop::ComboBox& letters = dialog_->ComboBox1;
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

void TForm2::Button1Click() {
  ReadLateSettings();
  IniFile settings(settings_path_, store_);
  const std::int8_t letter = LetterCodeToStore(dialog_->ComboBox1.ItemIndex());
  // With none checked (a mode from the file outside 0..2) the mode in force stays.
  if (dialog_->RadioButton1.Checked()) {
    form1_.SetCalcMode(FormulaMode::kOff);
  } else if (dialog_->RadioButton2.Checked()) {
    form1_.SetCalcMode(FormulaMode::kOnCopy);
  } else if (dialog_->RadioButton3.Checked()) {
    form1_.SetCalcMode(FormulaMode::kOnPaste);
  }
  const auto calc_key = static_cast<std::int8_t>(dialog_->ComboBox2.ItemIndex() - 1);
  // CalcKey, then unregister and register again; while stopped only the letter is taken.
  form1_.ApplyHotkeys(calc_key, static_cast<std::uint8_t>(letter));
  // The field clamped its value when the button took the focus.
  form1_.SetHistoryMax(dialog_->CSpinEdit1.Value());
  form1_.TrimHistory();  // drops the oldest entries beyond the new capacity
  window_->Hide();       // no FormClose: the position is not written
  // The settings are in force before anything is written; a failed write leaves them so.
  remember_ = dialog_->CheckBox1.Checked();  // what the next opening shows
  SaveOptions(settings, {letter, form1_.HistoryMax(), static_cast<std::int32_t>(form1_.CalcMode()),
                         form1_.CalcKey(), dialog_->CheckBox1.Checked()});
  dialog_->Memo1.SetText({});
}

}  // namespace kopino::shell
