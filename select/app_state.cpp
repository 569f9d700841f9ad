// The application state's start and end: the options read at start-up, the hotkeys and the
// clipboard's watch taken then and given back at the end.
#include "select/app_state.h"

#include <utility>

#include "clip/calculate_evaluator.h"
#include "settings/ini_file.h"

namespace kopino::select {

AppState::AppState(desktop::Desktop& desktop, std::string settings_path, FileStore& store,
                   Evaluator evaluate)
    : desktop_(desktop),
      settings_path_(std::move(settings_path)),
      store_(store),
      evaluate_(evaluate ? std::move(evaluate)
                         : clip::CalculateWithErrorBox(desktop.message_boxes())),
      watcher_(desktop.clipboard(), desktop.message_boxes(), history_, calc_mode_, evaluate_) {
  watcher_.SetLastText({});
}

void AppState::Start(desktop::WindowHandle main_window) {
  const IniFile settings(settings_path_, store_);
  main_window_ = main_window;
  // The desktop owns the clipboard service; Clip is our hold on it until End.
  clip_ = &desktop_.clipboard();
  const LoadedOptions options = LoadOptions(settings.Load());
  options_unread_ = options.unread;
  history_max_ = options.historyMax;
  calc_mode_ = static_cast<FormulaMode>(options.calcMode);
  calc_key_ = options.calcKey;
  active_ = true;
  // Watching the clipboard from here captures the text on it now.
  RegisterKeys(options.letterCode);
  watcher_.SetLastText({});
}

void AppState::ApplyLateOptions(const LoadedOptions& options) {
  options_unread_ = false;
  history_max_ = options.historyMax;
  calc_mode_ = static_cast<FormulaMode>(options.calcMode);
  ApplyHotkeys(options.calcKey, options.letterCode);
}

void AppState::End() {
  UnregisterKeys();
  clip_ = nullptr;
}

}  // namespace kopino::select
