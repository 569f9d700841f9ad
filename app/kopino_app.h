// Kopino's start-up and end, on any desktop: the entry point of kopino.exe hands over the
// Win32 desktop and the executable's path; the tests hand over the in-memory desktop.
//
// Start-up, in this order: the application's title "Kopino"; the application state; the Select
// popup, whose window is the main window (the state then loads the options, registers the
// hotkeys and watches the clipboard with it; its first showing centres it); the Option
// dialog's window; the tray icon with its menu; then the dialog's start hides the popup and may
// move it to its remembered place. Then the event loop runs with no window shown, until Quit
// closes the main window.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/start_up_reads.h"
#include "desktop/desktop.h"
#include "select/app_state.h"
#include "select/select_popup.h"
#include "settings/file_store.h"
#include "shell/option_dialog.h"
#include "shell/tray.h"

namespace kopino::app {

inline constexpr std::string_view kApplicationTitle = "Kopino";

// The settings file's own path, for a desktop whose file is not named after the executable
// (the Linux program keeps it in the user's config folder).
struct SettingsFilePath {
  std::string path;
};

class Kopino {
 public:
  // The settings file is named after the executable: KOPINO.INI beside KOPINO.EXE.
  Kopino(desktop::Desktop& desktop, std::string_view executable_path,
         FileStore& store = NativeFileStore());
  Kopino(desktop::Desktop& desktop, SettingsFilePath settings,
         FileStore& store = NativeFileStore());
  // Destroys the tray, the dialog (its window takes the tray icon with it), the popup and the
  // state, without saving the position or ending the state.
  ~Kopino();

  Kopino(const Kopino&) = delete;
  Kopino& operator=(const Kopino&) = delete;

  // Start-up. An error escaping it (the tray icon refused, say) is shown in the error box and
  // false is returned: the program is to end.
  bool Start();
  // The event loop, until the main window is closed.
  void Run();

  // Null before start-up creates them.
  select::AppState* state() const { return state_.get(); }
  select::SelectPopup* popup() const { return popup_.get(); }
  shell::OptionDialog* dialog() const { return dialog_.get(); }
  shell::Tray* tray() const { return tray_.get(); }
  const std::string& SettingsPath() const { return settings_path_; }

 private:
  void CreateParts();

  desktop::Desktop& desktop_;
  std::string settings_path_;
  StartUpReads store_;  // start-up reads the file once
  // Each goes before what it uses.
  std::unique_ptr<select::AppState> state_;
  std::unique_ptr<select::SelectPopup> popup_;
  std::unique_ptr<shell::OptionDialog> dialog_;
  std::unique_ptr<shell::Tray> tray_;
};

// Starts Kopino, runs its event loop and ends it. The command line plays no part; the result,
// the process's exit code, is always 0.
int RunKopino(desktop::Desktop& desktop, std::string_view executable_path,
              FileStore& store = NativeFileStore());
int RunKopino(desktop::Desktop& desktop, SettingsFilePath settings,
              FileStore& store = NativeFileStore());

}  // namespace kopino::app
