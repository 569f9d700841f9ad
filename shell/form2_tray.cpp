// The tray menu's four commands.
#include "clip/display_line.h"
#include "shell/command_ids.h"
#include "shell/unit2.h"

namespace kopino::shell {

void TForm2::TrayMenuCommand(int id) {
  switch (static_cast<TrayCommand>(id)) {
    case TrayCommand::O1:
      O1Click();
      break;
    case TrayCommand::N2:
      N2Click();
      break;
    case TrayCommand::S1:
      S1Click();
      break;
    case TrayCommand::Close1:
      Close1Click();
      break;
    default:
      break;
  }
}

void TForm2::O1Click() {
  ReadLateSettings();
  desktop_.application().Restore();  // a minimized dialog comes back, with its changes
  const bool opening = !window_->Visible();
  MakeDialog();  // the first showing makes the controls
  if (opening) ShowSettingsInForce();
  window_->Show();  // the first showing centres the dialog; later ones leave it in place
  window_->BringToFront();
  ShowSnapshot();
}

// A copy: later changes of the history reach the page only at the next Options.
void TForm2::ShowSnapshot() {
  snapshot_ = form1_.HistorySnapshot();
  desktop::ListBox& list = dialog_->ListBox1;
  list.Clear();
  for (int i = 0; i < static_cast<int>(snapshot_.size()); ++i) {
    list.Insert(i, clip::DisplayLine(snapshot_[static_cast<std::size_t>(i)]));
  }
}

void TForm2::N2Click() {
  if (!desktop_.message_boxes().Confirm(kClearConfirmText, kClearConfirmCaption)) return;
  // The history and LastText both, so the text now on the clipboard counts as new again.
  form1_.ClearHistory();
  // Nothing cleared stays behind in the dialog either: its copy of the history and the memo.
  snapshot_.clear();
  if (dialog_) {
    dialog_->ListBox1.Clear();
    dialog_->Memo1.SetText({});
  }
}

void TForm2::S1Click() {
  // Decided by what is in force, not by the check mark: a Stop chosen while the refusal box of
  // a resume is open finds the functions on and the mark not yet taken off.
  if (form1_.Active()) {
    form1_.Stop();
  } else {
    form1_.Resume();  // refused hotkeys are reported there; resuming goes on regardless
  }
  // After whatever the boxes of a resume let the user choose meanwhile.
  PopupMenu1.SetChecked(MenuId(TrayCommand::S1), !form1_.Active());
}

void TForm2::Close1Click() {
  Close();         // saves the position; a failure is shown and Quit goes on
  form1_.Close();  // releases the hotkeys and the clipboard's watch, then ends the event loop
}

}  // namespace kopino::shell
