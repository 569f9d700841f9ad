// TForm2's creation handler, the dialog's controls made at its first showing and filled from
// the settings in force at each, and its close, which saves the Select window's position.
#include <string>

#include "desktop/handler_guard.h"
#include "settings/ini_file.h"
#include "settings/settings_load_save.h"
#include "shell/letter_lists.h"
#include "shell/option_layout.h"
#include "shell/unit2.h"

namespace kopino::shell {
namespace {

ScreenSize ScreenOf(desktop::Desktop& desktop) {
  const desktop::Size screen = desktop.shell().PrimaryScreenSize();
  return {screen.width, screen.height};
}

}  // namespace

void TForm2::FormCreate() {
  {
    const ProfileSnapshot settings = IniFile(settings_path_, store_).Load();
    form1_.Hide();
    const RememberedPlace place = RememberedPosition(settings, ScreenOf(desktop_));
    remember_ = place.remember;
    remember_unread_ = place.unread;
    if (place.position) {
      form1_.SetTop(place.position->top);
      form1_.SetLeft(place.position->left);
    }
  }  // the settings file is released here
}

OptionControls& TForm2::MakeDialog() {
  if (dialog_) return *dialog_;
  dialog_ = std::make_unique<OptionControls>(controls_, *this);
  OptionControls& dialog = *dialog_;
  FillLetterList(dialog.ComboBox1);
  dialog.Memo1.SetText({});
  dialog.Label3.SetCaption(kLabel3Text);
  dialog.Label5.SetCaption(kLabel5Text);
  FillDigitList(dialog.ComboBox2);
  return dialog;
}

void TForm2::ShowSettingsInForce() {
  OptionControls& dialog = *dialog_;
  dialog.ComboBox1.SetItemIndex(form1_.KeyIndex());
  dialog.CSpinEdit1.SetValue(form1_.HistoryMax());  // the field shows it clamped to 10..100
  dialog.CheckBox1.SetChecked(remember_);
  ShowCalcMode();
  dialog.ComboBox2.SetItemIndex(form1_.CalcKey() + 1);
  filled_ = Shown();
}

void TForm2::ShowCalcMode() {
  // A mode outside 0..2 checks none of the three.
  dialog_->RadioButton1.SetChecked(form1_.CalcMode() == FormulaMode::kOff);
  dialog_->RadioButton2.SetChecked(form1_.CalcMode() == FormulaMode::kOnCopy);
  dialog_->RadioButton3.SetChecked(form1_.CalcMode() == FormulaMode::kOnPaste);
}

void TForm2::FormClose() {
  // A read-only settings file must not keep the user from closing the dialog or quitting: the
  // failed write is shown, and the close goes on.
  desktop::RunGuarded(desktop_.message_boxes(), [this] {
    IniFile settings(settings_path_, store_);
    const desktop::Point select = form1_.Position();
    SavePosition(settings, {select.x, select.y}, ScreenOf(desktop_));
  });
}

void TForm2::Close() {
  FormClose();
  window_->Hide();
}

}  // namespace kopino::shell
