// The two global hotkeys: registration together with the clipboard's watch, stop and resume, and
// what each hotkey does while the popup is closed.
#include <optional>
#include <string>

#include "calc/calc.h"
#include "select/unit1.h"

namespace kopino::select {
namespace {

constexpr int kFirstLetter = 0x41;  // A
constexpr int kFirstDigit = 0x30;   // 0

}  // namespace

void TForm1::RegisterKeys(std::uint8_t key_code) {
  if (key_code != 0) key_index_ = static_cast<std::int8_t>(key_code - kFirstLetter);
  if (!active_) return;
  const unsigned round = ++key_rounds_;
  // Stop, resume or Quit chosen from the tray while a refusal box was open has already done
  // all there is to do: going on would watch the clipboard for a stopped or ended program.
  const auto overtaken = [&] { return !active_ || round != key_rounds_; };
  desktop::Hotkeys& hotkeys = desktop_.hotkeys();
  desktop::MessageBoxes& boxes = desktop_.message_boxes();
  // A refused hotkey is reported and left out; the rest goes on without it.
  if (!hotkeys.Register(Handle(), select_key_id_,
                        static_cast<std::uint16_t>(kFirstLetter + key_index_))) {
    boxes.ShowMessage(kHotkeyRefused);
    if (overtaken()) return;
  }
  if (calc_key_ >= 0 && !hotkeys.Register(Handle(), calc_key_id_,
                                          static_cast<std::uint16_t>(kFirstDigit + calc_key_))) {
    boxes.ShowMessage(kHotkeyRefused);
    if (overtaken()) return;
  }
  desktop_.clipboard_changes().Watch(Handle(), [this] { watcher_.ClipboardChanged(); });
}

void TForm1::UnregisterKeys() {
  ++key_rounds_;
  desktop_.hotkeys().Unregister(Handle(), select_key_id_);
  desktop_.hotkeys().Unregister(Handle(), calc_key_id_);
  desktop_.clipboard_changes().StopWatching();
}

void TForm1::Stop() {
  active_ = false;
  UnregisterKeys();
}

void TForm1::Resume() {
  active_ = true;
  RegisterKeys(0);
}

void TForm1::ApplyHotkeys(std::int8_t calc_key, std::uint8_t key_code) {
  calc_key_ = calc_key;
  UnregisterKeys();
  RegisterKeys(key_code);
}

void TForm1::WMHotKey(int id) {
  // Both hotkeys act only while the popup is closed; their key-ups belong to the open popup.
  if (state_ != PopupState::kClosed) return;
  if (id == select_key_id_) {
    if (history_.Count() > 0) OpenSelect();
  } else if (id == calc_key_id_) {
    EvaluateClipboardInPlace();
  }
}

void TForm1::OpenSelect() {
  Controls();  // the first opening makes the list
  desktop::Keyboard& keyboard = desktop_.keyboard();
  // A hotkey handled late (Kopino busy, a press of a few milliseconds) finds its letter up: the
  // key-up went to the program in front, so the popup starts armed, and the next tap steps.
  // Asked before the popup comes forward, when no key-up of the letter can reach it any more.
  const bool letter_up = !keyboard.IsKeyDown(static_cast<std::uint16_t>(kFirstLetter + key_index_));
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

void TForm1::EvaluateClipboardInPlace() {
  // Without a text that could be read, or with the empty one, the clipboard is left alone.
  const std::optional<std::string> text = clip_->ReadText();
  if (!text || text->empty()) return;
  const std::string value = evaluate_(*text);
  if (value == calc::kFailure) return;
  // LastText and the history are left to the watcher, which records this write as a copy.
  clip_->WriteText(value);
}

}  // namespace kopino::select
