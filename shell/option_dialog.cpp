// The Option dialog's start, its opening with the controls made at the first and filled from
// the settings in force at each, and its close, which saves the Select window's position.
#include "shell/option_dialog.h"

#include <string>
#include <utility>

#include "clip/display_line.h"
#include "desktop/handler_guard.h"
#include "settings/ini_file.h"
#include "settings/settings_load_save.h"
#include "shell/letter_lists.h"
#include "shell/option_layout.h"

namespace kopino::shell {
namespace {

ScreenSize ScreenOf(desktop::Desktop& desktop) {
  const desktop::Size screen = desktop.shell().PrimaryScreenSize();
  return {screen.width, screen.height};
}

}  // namespace

OptionDialog::OptionDialog(desktop::Desktop& desktop, select::AppState& app,
                           desktop::Window& select_window, std::string settings_path,
                           FileStore& store)
    : desktop_(desktop),
      app_(app),
      select_window_(select_window),
      settings_path_(std::move(settings_path)),
      store_(store),
      window_(desktop.NewWindow(OptionWindowLayout(), *this)) {}

OptionDialog::~OptionDialog() = default;

void OptionDialog::Start() {
  {
    const ProfileSnapshot settings = IniFile(settings_path_, store_).Load();
    select_window_.Hide();
    const RememberedPlace place = RememberedPosition(settings, ScreenOf(desktop_));
    remember_ = place.remember;
    remember_unread_ = place.unread;
    if (place.position) {
      select_window_.SetTop(place.position->top);
      select_window_.SetLeft(place.position->left);
    }
  }  // the settings file is released here
}

void OptionDialog::Open() {
  ReadLateSettings();
  desktop_.application().Restore();  // a minimized dialog comes back, with its changes
  const bool opening = !window_->Visible();
  MakeControls();  // the first showing makes the controls
  if (opening) ShowSettingsInForce();
  window_->Show();  // the first showing centres the dialog; later ones leave it in place
  window_->BringToFront();
  ShowSnapshot();
}

// A copy: later changes of the history reach the page only at the next Options.
void OptionDialog::ShowSnapshot() {
  snapshot_ = app_.HistorySnapshot();
  desktop::ListBox& list = controls_->history_list;
  list.Clear();
  for (int i = 0; i < static_cast<int>(snapshot_.size()); ++i) {
    list.Insert(i, clip::DisplayLine(snapshot_[static_cast<std::size_t>(i)]));
  }
}

void OptionDialog::ForgetHistory() {
  snapshot_.clear();
  if (controls_) {
    controls_->history_list.Clear();
    controls_->entry_viewer.SetText({});
  }
}

OptionControls& OptionDialog::MakeControls() {
  if (controls_) return *controls_;
  controls_ = std::make_unique<OptionControls>(window_->Controls(), *this);
  OptionControls& dialog = *controls_;
  FillLetterList(dialog.letter_list);
  dialog.entry_viewer.SetText({});
  dialog.formula_memo.SetCaption(kFormulaMemoText);
  dialog.basic_memo.SetCaption(kBasicMemoText);
  FillDigitList(dialog.digit_list);
  return dialog;
}

void OptionDialog::ShowSettingsInForce() {
  OptionControls& dialog = *controls_;
  dialog.letter_list.SetItemIndex(app_.KeyIndex());
  dialog.history_count.SetValue(app_.HistoryMax());  // the field shows it clamped to 10..100
  dialog.remember_position.SetChecked(remember_);
  ShowCalcMode();
  dialog.digit_list.SetItemIndex(app_.CalcKey() + 1);
  filled_ = Shown();
}

void OptionDialog::ShowCalcMode() {
  // A mode outside 0..2 checks none of the three.
  controls_->formula_off.SetChecked(app_.CalcMode() == FormulaMode::kOff);
  controls_->formula_on_copy.SetChecked(app_.CalcMode() == FormulaMode::kOnCopy);
  controls_->formula_on_paste.SetChecked(app_.CalcMode() == FormulaMode::kOnPaste);
}

void OptionDialog::SaveSelectPosition() {
  // A read-only settings file must not keep the user from closing the dialog or quitting: the
  // failed write is shown, and the close goes on.
  desktop::RunGuarded(desktop_.message_boxes(), [this] {
    IniFile settings(settings_path_, store_);
    const desktop::Point select = select_window_.Position();
    SavePosition(settings, {select.x, select.y}, ScreenOf(desktop_));
  });
}

void OptionDialog::Close() {
  SaveSelectPosition();
  window_->Hide();
}

}  // namespace kopino::shell
