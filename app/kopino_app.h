// Kopino's start-up and end, on any desktop: the entry point of kopino.exe hands over the
// Win32 desktop and the executable's path; the tests hand over the in-memory desktop.
//
// Start-up, in this order: the application's title "Kopino"; Form1, the Select window and main
// window (its FormCreate loads the options, registers the hotkeys and watches the
// clipboard; its first showing centres it); Form2, the Option dialog, whose layout adds the
// tray icon and whose FormCreate hides Form1 and may move it to its remembered place. Then the
// event loop runs with no window shown, until Quit closes Form1.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/start_up_reads.h"
#include "desktop/desktop.h"
#include "select/unit1.h"
#include "settings/file_store.h"
#include "shell/unit2.h"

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
  // Destroys Form2 (its tray icon goes), then Form1, without running either FormClose.
  ~Kopino();

  Kopino(const Kopino&) = delete;
  Kopino& operator=(const Kopino&) = delete;

  // Start-up. An error escaping it (the tray icon refused, say) is shown in the error box and
  // false is returned: the program is to end.
  bool Start();
  // The event loop, until the main window is closed.
  void Run();

  // Null before start-up creates them.
  select::TForm1* Form1() const { return form1_.get(); }
  shell::TForm2* Form2() const { return form2_.get(); }
  const std::string& SettingsPath() const { return settings_path_; }

 private:
  void CreateForms();

  desktop::Desktop& desktop_;
  std::string settings_path_;
  StartUpReads store_;  // the forms' store: start-up reads the file once
  std::unique_ptr<select::TForm1> form1_;
  std::unique_ptr<shell::TForm2> form2_;  // declared last: destroyed first
};

// Starts Kopino, runs its event loop and ends it. The command line plays no part; the result,
// the process's exit code, is always 0.
int RunKopino(desktop::Desktop& desktop, std::string_view executable_path,
              FileStore& store = NativeFileStore());
int RunKopino(desktop::Desktop& desktop, SettingsFilePath settings,
              FileStore& store = NativeFileStore());

}  // namespace kopino::app
