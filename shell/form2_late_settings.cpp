// The settings file read again when start-up found it but could not read it, for instance while
// another program held it open without sharing. Until then the defaults are in force; the file
// itself is never written over with them (every write reads it first and refuses an unreadable
// one).
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_load_save.h"
#include "shell/unit2.h"

namespace kopino::shell {

TForm2::ShownSettings TForm2::Shown() const {
  const OptionControls& dialog = *dialog_;
  const int mode = (dialog.RadioButton1.Checked() ? 1 : 0) |
                   (dialog.RadioButton2.Checked() ? 2 : 0) |
                   (dialog.RadioButton3.Checked() ? 4 : 0);
  return {dialog.ComboBox1.ItemIndex(), dialog.CSpinEdit1.Text(), mode,
          dialog.ComboBox2.ItemIndex(), dialog.CheckBox1.Checked()};
}

void TForm2::ReadLateSettings() {
  if (!form1_.OptionsUnread() && !remember_unread_) return;
  const ProfileSnapshot file = IniFile(settings_path_, store_).Load();
  if (file.Unreadable()) return;  // still held: the next Options or Close tries again
  if (form1_.OptionsUnread()) form1_.ApplyLateOptions(LoadOptions(file));
  const bool remember_read = remember_unread_;
  if (remember_read) remember_ = ReadSettingBool(file, Setting::kWindowDefault);
  remember_unread_ = false;
  // A dialog made later shows what is in force then.
  if (!dialog_) return;
  OptionControls& dialog = *dialog_;
  const ShownSettings shown = Shown();
  // What the user changed stays, to be applied by Close like any change.
  if (remember_read && shown.remember == filled_.remember) dialog.CheckBox1.SetChecked(remember_);
  if (shown.letter == filled_.letter) dialog.ComboBox1.SetItemIndex(form1_.KeyIndex());
  if (shown.count == filled_.count) dialog.CSpinEdit1.SetValue(form1_.HistoryMax());
  if (shown.mode == filled_.mode) ShowCalcMode();
  if (shown.digit == filled_.digit) dialog.ComboBox2.SetItemIndex(form1_.CalcKey() + 1);
  filled_ = Shown();
}

}  // namespace kopino::shell
