#include "app/kopino_app.h"

#include <exception>
#include <utility>

#include "desktop/handler_guard.h"
#include "settings/settings_path.h"

namespace kopino::app {

Kopino::Kopino(desktop::Desktop& desktop, std::string_view executable_path, FileStore& store)
    : Kopino(desktop, SettingsFilePath{SettingsPathFor(executable_path)}, store) {}

Kopino::Kopino(desktop::Desktop& desktop, SettingsFilePath settings, FileStore& store)
    : desktop_(desktop), settings_path_(std::move(settings.path)), store_(store) {}

Kopino::~Kopino() {
  desktop_.application().SetOnCloseRequest({});
  desktop_.application().SetOnEndRequest({});
  tray_.reset();
  dialog_.reset();
  popup_.reset();
  state_.reset();
}

bool Kopino::Start() {
  try {
    CreateParts();
    store_.Forget();
    return true;
  } catch (const std::exception& error) {
    store_.Forget();
    // The popup may be up and shown by now; the state goes without its end.
    desktop_.message_boxes().ShowError(error.what());
    return false;
  }
}

void Kopino::CreateParts() {
  desktop_.application().SetTitle(kApplicationTitle);
  state_ = std::make_unique<select::AppState>(desktop_, settings_path_, store_);
  // The first window made is the main window: closing it ends the event loop.
  popup_ = select::SelectPopup::Create(desktop_, *state_);
  // A close request to the application closes the main window only: the dialog does not save
  // the position.
  desktop_.application().SetOnCloseRequest([this] { popup_->Close(); });
  dialog_ = std::make_unique<shell::OptionDialog>(desktop_, *state_, popup_->window(),
                                                  settings_path_, store_);
  // Throws when the tray icon cannot be added.
  tray_ = std::make_unique<shell::Tray>(desktop_, dialog_->window().Controls(), *state_, *popup_,
                                        *dialog_);
  desktop::RunGuarded(desktop_.message_boxes(), [this] { dialog_->Start(); });
  // The session ending the program (SIGTERM on Linux) ends it as Quit does: the position is
  // saved and the hotkeys are released.
  desktop_.application().SetOnEndRequest([this] { tray_->Quit(); });
  // No window is shown by the event loop's start: the dialog hid the popup and stays hidden.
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
