// The two global hotkeys: registration together with the clipboard's watch, stop and resume, and
// the formula hotkey's evaluation in place.
#include <optional>
#include <string>

#include "calc/calc.h"
#include "select/app_state.h"

namespace kopino::select {
namespace {

constexpr int kFirstLetter = 0x41;  // A
constexpr int kFirstDigit = 0x30;   // 0

}  // namespace

void AppState::RegisterKeys(std::uint8_t key_code) {
  if (key_code != 0) key_index_ = static_cast<std::int8_t>(key_code - kFirstLetter);
  if (!active_) return;
  const unsigned round = ++key_rounds_;
  // Stop, resume or Quit chosen from the tray while a refusal box was open has already done
  // all there is to do: going on would join a stopped or ended program to the chain again.
  const auto overtaken = [&] { return !active_ || round != key_rounds_; };
  desktop::Hotkeys& hotkeys = desktop_.hotkeys();
  desktop::MessageBoxes& boxes = desktop_.message_boxes();
  // A refused hotkey is reported and left out; the rest goes on without it.
  if (!hotkeys.Register(Handle(), kSelectKeyId,
                        static_cast<std::uint16_t>(kFirstLetter + key_index_))) {
    boxes.ShowMessage(kHotkeyRefused);
    if (overtaken()) return;
  }
  if (calc_key_ >= 0 && !hotkeys.Register(Handle(), kCalcKeyId,
                                          static_cast<std::uint16_t>(kFirstDigit + calc_key_))) {
    boxes.ShowMessage(kHotkeyRefused);
    if (overtaken()) return;
  }
  desktop_.clipboard_changes().Watch(Handle(), [this] { watcher_.ClipboardChanged(); });
}

void AppState::UnregisterKeys() {
  ++key_rounds_;
  desktop_.hotkeys().Unregister(Handle(), kSelectKeyId);
  desktop_.hotkeys().Unregister(Handle(), kCalcKeyId);
  desktop_.clipboard_changes().StopWatching();
}

void AppState::Stop() {
  active_ = false;
  UnregisterKeys();
}

void AppState::Resume() {
  active_ = true;
  RegisterKeys(0);
}

void AppState::ApplyHotkeys(std::int8_t calc_key, std::uint8_t key_code) {
  calc_key_ = calc_key;
  UnregisterKeys();
  RegisterKeys(key_code);
}

void AppState::EvaluateClipboardInPlace() {
  // Without a text that could be read, or with the empty one, the clipboard is left alone.
  const std::optional<std::string> text = clip_->ReadText();
  if (!text || text->empty()) return;
  const std::string value = evaluate_(*text);
  if (value == calc::kFailure) return;
  // LastText and the history are left to the watcher, which records this write as a copy.
  clip_->WriteText(value);
}

}  // namespace kopino::select
