// The tray menu's four commands.
#include "shell/tray.h"

#include "shell/command_ids.h"
#include "shell/tray_layout.h"

namespace kopino::shell {

Tray::Tray(desktop::Desktop& desktop, desktop::ControlFactory& controls, select::AppState& app,
           select::SelectPopup& popup, OptionDialog& dialog)
    : desktop_(desktop),
      app_(app),
      popup_(popup),
      dialog_(dialog),
      menu_(controls.AddPopupMenu([this] {
        desktop::PopupMenuArgs args = TrayMenuLayout();
        args.on_command = [this](int id) { Command(id); };
        return args;
      }())),
      icon_(controls.AddTrayIcon(TrayIconLayout(), menu_)) {}

void Tray::Command(int id) {
  switch (static_cast<TrayCommand>(id)) {
    case TrayCommand::kOptions:
      dialog_.Open();
      break;
    case TrayCommand::kClearHistory:
      ClearHistory();
      break;
    case TrayCommand::kStop:
      StopOrResume();
      break;
    case TrayCommand::kQuit:
      Quit();
      break;
    default:
      break;
  }
}

void Tray::ClearHistory() {
  if (!desktop_.message_boxes().Confirm(kClearConfirmText, kClearConfirmCaption)) return;
  // The history and LastText both, so the text now on the clipboard counts as new again.
  app_.ClearHistory();
  // Nothing cleared stays behind: not in the popup's pane, out of sight, nor in the dialog's
  // copy of the history and its viewer.
  popup_.ClearPreview();
  dialog_.ForgetHistory();
}

void Tray::StopOrResume() {
  // Decided by what is in force, not by the check mark: a Stop chosen while the refusal box of
  // a resume is open finds the functions on and the mark not yet taken off.
  if (app_.Active()) {
    app_.Stop();
  } else {
    app_.Resume();  // refused hotkeys are reported there; resuming goes on regardless
  }
  // After whatever the boxes of a resume let the user choose meanwhile.
  menu_.SetChecked(MenuId(TrayCommand::kStop), !app_.Active());
}

void Tray::Quit() {
  dialog_.Close();  // saves the position; a failure is shown and Quit goes on
  popup_.Close();   // releases the hotkeys and the clipboard's watch, then ends the event loop
}

}  // namespace kopino::shell
