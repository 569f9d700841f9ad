// TForm2's creation handler, which fills the dialog from the settings in force, and its close,
// which saves the Select window's position.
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
    FillLetterList(ComboBox1);
    ComboBox1.SetItemIndex(form1_.KeyIndex());
    CSpinEdit1.SetValue(form1_.HistoryMax());  // the field shows it clamped to 10..100
    Memo1.SetText({});
    form1_.Hide();
    const RememberedPlace place = RememberedPosition(settings, ScreenOf(desktop_));
    CheckBox1.SetChecked(place.remember);
    remember_unread_ = place.unread;
    if (place.position) {
      form1_.SetTop(place.position->top);
      form1_.SetLeft(place.position->left);
    }
    ShowCalcMode();
    Label3.SetCaption(kLabel3Text);
    Label5.SetCaption(kLabel5Text);
    FillDigitList(ComboBox2);
    ComboBox2.SetItemIndex(form1_.CalcKey() + 1);
    filled_ = Shown();
  }  // the settings file is released here
}

void TForm2::ShowCalcMode() {
  // A mode outside 0..2 checks none of the three.
  RadioButton1.SetChecked(form1_.CalcMode() == FormulaMode::kOff);
  RadioButton2.SetChecked(form1_.CalcMode() == FormulaMode::kOnCopy);
  RadioButton3.SetChecked(form1_.CalcMode() == FormulaMode::kOnPaste);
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
