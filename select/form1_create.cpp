// TForm1's life: construction, FormCreate at start-up, the first showing, FormClose at the end.
#include <utility>

#include "clip/calculate_evaluator.h"
#include "desktop/control_factory.h"
#include "desktop/handler_guard.h"
#include "select/select_layout.h"
#include "select/unit1.h"
#include "settings/ini_file.h"
#include "settings/settings_load_save.h"

namespace kopino::select {
namespace {

constexpr std::int32_t kSelectHotkeyId = 0x2001;
constexpr std::int32_t kCalcHotkeyId = 0x2011;

}  // namespace

TForm1::TForm1(desktop::Desktop& desktop, std::string settings_path, FileStore& store,
               Evaluator evaluate)
    : desktop_(desktop),
      settings_path_(std::move(settings_path)),
      store_(store),
      evaluate_(evaluate ? std::move(evaluate)
                         : clip::CalculateWithErrorBox(desktop.message_boxes())),
      window_(desktop.NewWindow(Form1Layout(), *this)),
      watcher_(desktop.clipboard(), desktop.message_boxes(), history_, calc_mode_, evaluate_) {
  watcher_.SetLastText({});
  desktop_.application().SetOnDeactivate([this] { CloseSelect(); });
}

TForm1::~TForm1() {
  desktop_.application().SetOnDeactivate({});
}

std::unique_ptr<TForm1> TForm1::Create(desktop::Desktop& desktop, std::string settings_path,
                                       FileStore& store, Evaluator evaluate) {
  auto form =
      std::make_unique<TForm1>(desktop, std::move(settings_path), store, std::move(evaluate));
  desktop::RunGuarded(desktop.message_boxes(), [&] { form->FormCreate(); });
  form->Show();
  return form;
}

void TForm1::FormCreate() {
  {
    const IniFile settings(settings_path_, store_);
    // The desktop owns the clipboard service; Clip is our hold on it until FormClose.
    clip_ = &desktop_.clipboard();
    select_key_id_ = kSelectHotkeyId;
    calc_key_id_ = kCalcHotkeyId;
    const LoadedOptions options = LoadOptions(settings.Load());
    options_unread_ = options.unread;
    history_max_ = options.historyMax;
    calc_mode_ = static_cast<FormulaMode>(options.calcMode);
    calc_key_ = options.calcKey;
    active_ = true;
    // Watching the clipboard from here captures the text on it now.
    RegisterKeys(options.letterCode);
    watcher_.SetLastText({});
    state_ = PopupState::kClosed;
  }  // the settings file is released here
  ShowPreview(false);
}

void TForm1::ApplyLateOptions(const LoadedOptions& options) {
  options_unread_ = false;
  history_max_ = options.historyMax;
  calc_mode_ = static_cast<FormulaMode>(options.calcMode);
  ApplyHotkeys(options.calcKey, options.letterCode);
}

void TForm1::Show() {
  window_->Show();
}

void TForm1::FormClose() {
  UnregisterKeys();
  clip_ = nullptr;
}

void TForm1::Close() {
  // The window hides as it closes; a key typed before that then finds the popup closed.
  CloseSelect();
  FormClose();
  desktop_.application().Terminate();
}

}  // namespace kopino::select
