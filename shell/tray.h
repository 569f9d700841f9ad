// The tray icon with its menu, the program's only permanent user interface: Options, Clear
// history, Stop/resume and Quit.
#pragma once

#include <string_view>

#include "desktop/control_factory.h"
#include "desktop/desktop.h"
#include "select/app_state.h"
#include "select/select_popup.h"
#include "shell/option_dialog.h"

namespace kopino::shell {

inline constexpr std::string_view kClearConfirmText = "履歴のクリアを実行します";
inline constexpr std::string_view kClearConfirmCaption = "確認";

class Tray {
 public:
  // Adds the menu, then the icon that opens it, to `controls` (the Option dialog's window's);
  // the icon appears in the notification area at once: throws desktop::TrayIconRefusedError
  // when the desktop refuses it.
  Tray(desktop::Desktop& desktop, desktop::ControlFactory& controls, select::AppState& app,
       select::SelectPopup& popup, OptionDialog& dialog);

  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;

  // Clear history, after a Yes.
  void ClearHistory();
  // Stop, or resume when stopped; the check mark shows stopped.
  void StopOrResume();
  // Quit: close the dialog, then the popup, the main window, which ends the event loop.
  void Quit();

  desktop::PopupMenu& menu() const { return menu_; }
  desktop::TrayIcon& icon() const { return icon_; }

 private:
  void Command(int id);

  desktop::Desktop& desktop_;
  select::AppState& app_;
  select::SelectPopup& popup_;
  OptionDialog& dialog_;
  desktop::PopupMenu& menu_;
  desktop::TrayIcon& icon_;
};

}  // namespace kopino::shell
