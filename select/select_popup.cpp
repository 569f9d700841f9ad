// The popup's life, its opening by the hotkey, its key handling, its selection and the preview
// pane.
#include "select/select_popup.h"

#include "desktop/control_factory.h"
#include "desktop/handler_guard.h"
#include "select/select_layout.h"
#include "select/step_key.h"

namespace kopino::select {
namespace {

constexpr int kFirstLetter = 0x41;  // A

}  // namespace

SelectPopup::SelectPopup(desktop::Desktop& desktop, AppState& app)
    : desktop_(desktop),
      app_(app),
      history_(app.history()),
      watcher_(app.watcher()),
      window_(desktop.NewWindow(SelectWindowLayout(), *this)) {
  desktop_.application().SetOnDeactivate([this] { CloseSelect(); });
}

SelectPopup::~SelectPopup() {
  desktop_.application().SetOnDeactivate({});
}

std::unique_ptr<SelectPopup> SelectPopup::Create(desktop::Desktop& desktop, AppState& app) {
  auto popup = std::make_unique<SelectPopup>(desktop, app);
  desktop::RunGuarded(desktop.message_boxes(), [&] {
    app.Start(popup->window_->Handle());
    popup->state_ = PopupState::kClosed;
    popup->ShowPreview(false);
  });
  popup->window_->Show();
  return popup;
}

void SelectPopup::Close() {
  // The window hides as it closes; a key typed before that then finds the popup closed.
  CloseSelect();
  app_.End();
  desktop_.application().Terminate();
}

void SelectPopup::WMHotKey(int id) {
  // Their key-ups belong to the open popup.
  if (state_ != PopupState::kClosed) return;
  if (id == AppState::kSelectKeyId) {
    if (history_.Count() > 0) OpenSelect();
  } else if (id == AppState::kCalcKeyId) {
    app_.EvaluateClipboardInPlace();
  }
}

void SelectPopup::OpenSelect() {
  Controls();  // the first opening makes the list
  desktop::Keyboard& keyboard = desktop_.keyboard();
  // A hotkey handled late (Kopino busy, a press of a few milliseconds) finds its letter up: the
  // key-up went to the program in front, so the popup starts armed, and the next tap steps.
  // Asked before the popup comes forward, when no key-up of the letter can reach it any more.
  const bool letter_up =
      !keyboard.IsKeyDown(static_cast<std::uint16_t>(kFirstLetter + app_.KeyIndex()));
  // A remembered place off the screen (a monitor since removed, say) must not hide the popup.
  window_->KeepInsideWorkArea();
  window_->Show();
  window_->BringToFront();
  state_ = letter_up ? PopupState::kArmed : PopupState::kWaiting;
  // Ctrl released before the popup came forward: its key-up went to the program in front, and
  // the next key typed there must not be taken for it. It pastes now, as a release of Ctrl
  // does; a key-up of Ctrl still on its way then finds the popup closed.
  if (!keyboard.IsKeyDown(desktop::vk::kControl)) Paste();
}

void SelectPopup::KeyUp(std::uint16_t key, bool ctrl) {
  // Windows queues a key to the window that had the focus when it was typed: a key typed just
  // before the popup closed (Enter right after the release of Ctrl) comes now, and is no paste.
  if (state_ == PopupState::kClosed) return;
  // Releasing Ctrl (or any key-up without it) pastes, armed or not.
  if (!ctrl) {
    Paste();
    return;
  }
  // The first key-up with Ctrl held, normally the hotkey letter's own, only arms the popup.
  if (state_ == PopupState::kArmed) {
    if (IsStepKey(key, app_.KeyIndex())) {
      Step();
    } else if (key == desktop::vk::kSpace) {
      ShowPreview(!preview_on_);
      SelectionMoved();
    } else if (key == desktop::vk::kUp || key == desktop::vk::kDown) {
      SelectionMoved();  // the list moved the selection on the key-down
    } else {
      CloseSelect();
      return;
    }
  }
  state_ = PopupState::kArmed;
}

void SelectPopup::Step() {
  const int count = history_.Count();
  const int index = history_.ItemIndex();
  history_.SetItemIndex(index < count - 1 ? index + 1 : 0);
  if (const std::string* entry = SelectedEntry()) SetPreview(*entry);
}

void SelectPopup::SelectionMoved() {
  // The pane shows the entry's full text, not the list's one-line form of it.
  if (const std::string* entry = SelectedEntry()) SetPreview(*entry);
}

void SelectPopup::CloseSelect() {
  if (!window_->Visible()) return;
  ShowPreview(false);
  window_->Hide();
  state_ = PopupState::kClosed;
}

void SelectPopup::ShowPreview(bool on) {
  window_->SetClientWidth(on ? kWideClientWidth : kNarrowClientWidth);
  // Widened near the screen's right edge, the pane would hang off it.
  if (on && window_->Visible()) window_->KeepInsideWorkArea();
  preview_on_ = on;
}

void SelectPopup::SetPreview(std::string_view text) {
  if (preview_on_) Controls().preview_pane.SetCaption(text);
}

void SelectPopup::ClearPreview() {
  // A pane never made holds nothing.
  if (controls_) controls_->preview_pane.SetCaption({});
}

SelectPopup::PopupControls& SelectPopup::Controls() {
  if (controls_) return *controls_;
  desktop::ControlFactory& factory = window_->Controls();
  // A click or Up and Down hand the selection to the history, and the pane follows. No key but
  // the letter's taps and Up and Down moves the selection: the list's type-ahead never sees a
  // character (Space types a blank with Ctrl held, too).
  desktop::ListBox& list =
      factory.AddListBox(factory.ClientArea(), {.bounds = kHistoryListBounds,
                                                .on_click =
                                                    [this] {
                                                      controls_->history_view.TakeUserSelection();
                                                      SelectionMoved();
                                                    },
                                                .on_key_press = [](char32_t) { return true; }});
  desktop::Label& pane = factory.AddLabel(factory.ClientArea(), PreviewPaneLayout());
  // The list fills from the history: its entries and its selection.
  controls_.reset(new PopupControls{list, pane, HistoryList(history_, list)});
  return *controls_;
}

const std::string* SelectPopup::SelectedEntry() const {
  const int index = history_.ItemIndex();
  if (index < 0 || index >= history_.Count()) return nullptr;
  return &history_.Entry(index);
}

}  // namespace kopino::select
