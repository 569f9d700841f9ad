// The Option dialog. It edits the settings in force, which live in the application state: its
// Close button applies them, re-registers the hotkeys, trims the history and saves the settings
// file, in one fixed order. There is no Cancel: closing the dialog from its title bar only saves
// the Select window's position and drops the changes. The controls are made when Options first
// shows the dialog; each time Options opens it, its settings controls show the settings in
// force and the clipboard page's list a fresh copy of the history.
//
// Errors end the handler they occur in and are shown in the error box; closing the dialog
// always completes, also when its position cannot be saved, so that the user can always quit.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/window.h"
#include "select/app_state.h"
#include "settings/file_store.h"
#include "shell/option_controls.h"

namespace kopino::shell {

// Shown when the user picks a letter that copy and paste need.
inline constexpr std::string_view kKeyRefused = "このキーには設定できません";

class OptionDialog final : public desktop::WindowMessages {
 public:
  // Builds the hidden dialog's window. `select_window` is the popup's, whose place the dialog
  // restores at start-up and saves at its close; `settings_path` names the settings file. The
  // dialog's controls wait for its first showing.
  OptionDialog(desktop::Desktop& desktop, select::AppState& app, desktop::Window& select_window,
               std::string settings_path, FileStore& store = NativeFileStore());
  ~OptionDialog() override;

  OptionDialog(const OptionDialog&) = delete;
  OptionDialog& operator=(const OptionDialog&) = delete;

  // At start-up: reads the remember-position flag, hides the Select window and puts it back
  // where it was saved when remembering is on and the screen has the size it had then.
  void Start();
  // Saves the Select window's position and the screen size. A failed write is shown in the
  // error box and does not stop the close that runs this.
  void SaveSelectPosition();
  // SaveSelectPosition, then the dialog hides.
  void Close();

  // The tray's Options: shows the dialog with the settings in force, then a copy of the
  // history in its list.
  void Open();
  // The history was cleared: nothing of it stays in the dialog, its copy, list and viewer.
  void ForgetHistory();

  // The Close button: the apply sequence.
  void CloseButtonClick();
  // The user changed the letter: Z, X, C and V chosen are refused and CTRL+A is selected
  // instead; a keyboard walk passes over them.
  void LetterChanged(desktop::ComboChange how);
  // The selected entry of the clipboard page's list, whole, into the viewer.
  void ShowWholeEntry();
  // The links of the version page turn red and underlined under the mouse, blue again when it
  // moves onto the bare panel, and blue when clicked, after asking the desktop to open them.
  void MouseOverPanel();
  void MouseOverHomePage();
  void MouseOverMail();
  void OpenHomePage();
  void OpenMail();

  desktop::Window& window() const { return *window_; }
  bool Visible() const { return window_->Visible(); }
  // The dialog's controls once Options has first shown it; null before.
  OptionControls* controls() const { return controls_.get(); }

  // The title bar's close button.
  void WMClose() override { SaveSelectPosition(); }

 private:
  void ShowSnapshot();
  // Makes the controls at the first call, with their fixed entries and texts.
  OptionControls& MakeControls();
  // The settings controls show the settings in force: what the user changed and closed from the
  // title bar was never applied.
  void ShowSettingsInForce();
  // Checks the mode button of CalcMode; none for a mode outside 0..2.
  void ShowCalcMode();

  // What the five settings controls show, to tell which of them the user has changed.
  struct ShownSettings {
    int letter;
    std::string count;
    int mode;  // one bit per checked mode button
    int digit;
    bool remember;
  };
  ShownSettings Shown() const;
  // When start-up found the settings file but could not read it, and it can be read now: its
  // options go in force, and every settings control the user has not changed shows what the
  // file holds, so that Close writes back the user's own values, not the defaults.
  void ReadLateSettings();

  desktop::Desktop& desktop_;
  select::AppState& app_;
  desktop::Window& select_window_;
  std::string settings_path_;
  FileStore& store_;
  // The full texts behind the list's one-line entries.
  std::vector<std::string> snapshot_;
  // The settings controls as the program last filled them.
  ShownSettings filled_{};
  // The remember-position flag in force, which its check box shows at each opening: the file's,
  // read at start-up (the default when WINDOW/DEFAULT could not be read then), or the one the
  // last Close applied.
  bool remember_ = false;
  bool remember_unread_ = false;
  std::unique_ptr<desktop::Window> window_;
  std::unique_ptr<OptionControls> controls_;
};

}  // namespace kopino::shell
