// The popup's key handling, its selection and the preview pane.
#include "desktop/control_factory.h"
#include "select/select_layout.h"
#include "select/step_key.h"
#include "select/unit1.h"

namespace kopino::select {

void TForm1::FormKeyUp(std::uint16_t key, bool ctrl) {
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
    if (IsStepKey(key, key_index_)) {
      Step();
    } else if (key == desktop::vk::kSpace) {
      ShowPreview(!preview_on_);
      ListBox1Click();
    } else if (key == desktop::vk::kUp || key == desktop::vk::kDown) {
      ListBox1Click();  // the list moved the selection on the key-down
    } else {
      CloseSelect();
      return;
    }
  }
  state_ = PopupState::kArmed;
}

void TForm1::Step() {
  const int count = history_.Count();
  const int index = history_.ItemIndex();
  history_.SetItemIndex(index < count - 1 ? index + 1 : 0);
  if (const std::string* entry = SelectedEntry()) SetPreview(*entry);
}

void TForm1::ListBox1Click() {
  // The pane shows the entry's full text, not the list's one-line form of it.
  if (const std::string* entry = SelectedEntry()) SetPreview(*entry);
}

void TForm1::CloseSelect() {
  if (!window_->Visible()) return;
  ShowPreview(false);
  window_->Hide();
  state_ = PopupState::kClosed;
}

void TForm1::ShowPreview(bool on) {
  window_->SetClientWidth(on ? kWideClientWidth : kNarrowClientWidth);
  // Widened near the screen's right edge, the pane would hang off it.
  if (on && window_->Visible()) window_->KeepInsideWorkArea();
  preview_on_ = on;
}

void TForm1::SetPreview(std::string_view text) {
  if (preview_on_) Controls().Label1.SetCaption(text);
}

void TForm1::ClearHistory() {
  watcher_.ClearHistory();
  // A pane never made holds nothing.
  if (controls_) controls_->Label1.SetCaption({});
}

TForm1::PopupControls& TForm1::Controls() {
  if (controls_) return *controls_;
  desktop::ControlFactory& factory = window_->Controls();
  // A click or Up and Down hand the selection to the history, and the pane follows. No key but
  // the letter's taps and Up and Down moves the selection: the list's type-ahead never sees a
  // character (Space types a blank with Ctrl held, too).
  desktop::ListBox& list =
      factory.AddListBox(factory.ClientArea(), {.bounds = kListBox1Bounds,
                                                .on_click =
                                                    [this] {
                                                      controls_->history_list.TakeUserSelection();
                                                      ListBox1Click();
                                                    },
                                                .on_key_press = [](char32_t) { return true; }});
  desktop::Label& pane = factory.AddLabel(factory.ClientArea(), Label1Layout());
  // The list fills from the history: its entries and its selection.
  controls_.reset(new PopupControls{list, pane, HistoryList(history_, list)});
  return *controls_;
}

const std::string* TForm1::SelectedEntry() const {
  const int index = history_.ItemIndex();
  if (index < 0 || index >= history_.Count()) return nullptr;
  return &history_.Entry(index);
}

}  // namespace kopino::select
