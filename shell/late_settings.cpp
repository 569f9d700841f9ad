// The settings file read again when start-up found it but could not read it, for instance while
// another program held it open without sharing. Until then the defaults are in force; the file
// itself is never written over with them (every write reads it first and refuses an unreadable
// one).
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_load_save.h"
#include "shell/option_dialog.h"

namespace kopino::shell {

OptionDialog::ShownSettings OptionDialog::Shown() const {
  const OptionControls& dialog = *controls_;
  const int mode = (dialog.formula_off.Checked() ? 1 : 0) |
                   (dialog.formula_on_copy.Checked() ? 2 : 0) |
                   (dialog.formula_on_paste.Checked() ? 4 : 0);
  return {dialog.letter_list.ItemIndex(), dialog.history_count.Text(), mode,
          dialog.digit_list.ItemIndex(), dialog.remember_position.Checked()};
}

void OptionDialog::ReadLateSettings() {
  if (!app_.OptionsUnread() && !remember_unread_) return;
  const ProfileSnapshot file = IniFile(settings_path_, store_).Load();
  if (file.Unreadable()) return;  // still held: the next Options or Close tries again
  if (app_.OptionsUnread()) app_.ApplyLateOptions(LoadOptions(file));
  const bool remember_read = remember_unread_;
  if (remember_read) remember_ = ReadSettingBool(file, Setting::kWindowDefault);
  remember_unread_ = false;
  // A dialog made later shows what is in force then.
  if (!controls_) return;
  OptionControls& dialog = *controls_;
  const ShownSettings shown = Shown();
  // What the user changed stays, to be applied by Close like any change.
  if (remember_read && shown.remember == filled_.remember)
    dialog.remember_position.SetChecked(remember_);
  if (shown.letter == filled_.letter) dialog.letter_list.SetItemIndex(app_.KeyIndex());
  if (shown.count == filled_.count) dialog.history_count.SetValue(app_.HistoryMax());
  if (shown.mode == filled_.mode) ShowCalcMode();
  if (shown.digit == filled_.digit) dialog.digit_list.SetItemIndex(app_.CalcKey() + 1);
  filled_ = Shown();
}

}  // namespace kopino::shell
