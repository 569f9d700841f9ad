#include "app/kopino_app.h"

#include <exception>
#include <utility>

#include "settings/settings_path.h"

namespace kopino::app {

Kopino::Kopino(desktop::Desktop& desktop, std::string_view executable_path, FileStore& store)
    : Kopino(desktop, SettingsFilePath{SettingsPathFor(executable_path)}, store) {}

Kopino::Kopino(desktop::Desktop& desktop, SettingsFilePath settings, FileStore& store)
    : desktop_(desktop), settings_path_(std::move(settings.path)), store_(store) {}

Kopino::~Kopino() {
  desktop_.application().SetOnCloseRequest({});
  desktop_.application().SetOnEndRequest({});
  form2_.reset();
  form1_.reset();
}

bool Kopino::Start() {
  try {
    CreateForms();
    store_.Forget();
    return true;
  } catch (const std::exception& error) {
    store_.Forget();
    // Form1 may be up and shown by now; it goes without its FormClose.
    desktop_.message_boxes().ShowError(error.what());
    return false;
  }
}

void Kopino::CreateForms() {
  desktop_.application().SetTitle(kApplicationTitle);
  // The first window made is the main window: closing it ends the event loop.
  form1_ = select::TForm1::Create(desktop_, settings_path_, store_);
  // A close request to the application closes the main window only: Form2's FormClose does
  // not run, so the position is not saved.
  desktop_.application().SetOnCloseRequest([this] { form1_->Close(); });
  // Throws when the tray icon cannot be added.
  form2_ = shell::TForm2::Create(desktop_, *form1_, settings_path_, store_);
  // The session ending the program (SIGTERM on Linux) ends it as Quit does: the position is
  // saved and the hotkeys are released.
  desktop_.application().SetOnEndRequest([this] { form2_->Close1Click(); });
  // Neither window is shown by the event loop's start: Form2 hid Form1 and stays hidden.
}

void Kopino::Run() {
  desktop_.application().Run();
}

int RunKopino(desktop::Desktop& desktop, std::string_view executable_path, FileStore& store) {
  return RunKopino(desktop, SettingsFilePath{SettingsPathFor(executable_path)}, store);
}

int RunKopino(desktop::Desktop& desktop, SettingsFilePath settings, FileStore& store) {
  Kopino kopino(desktop, std::move(settings), store);
  if (kopino.Start()) kopino.Run();
  return 0;
}

}  // namespace kopino::app
