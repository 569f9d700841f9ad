#include "clip/clipboard_watcher.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "calc/calc.h"
#include "clip/calculate_evaluator.h"

namespace kopino::clip {

ClipboardWatcher::ClipboardWatcher(desktop::Clipboard& clipboard, desktop::ViewerChain& chain,
                                   desktop::MessageBoxes& boxes, History& history,
                                   const FormulaMode& calc_mode, Evaluator evaluate)
    : clipboard_(clipboard),
      chain_(chain),
      boxes_(boxes),
      history_(history),
      calc_mode_(calc_mode),
      evaluate_(evaluate ? std::move(evaluate) : CalculateWithErrorBox(boxes)) {}

void ClipboardWatcher::Join(desktop::WindowHandle self) {
  if (member_) return;
  self_ = self;
  member_ = true;
  // The join notification can come before Join returns. The successor of our last membership
  // may have left the chain since, so that notification goes nowhere.
  next_viewer_ = desktop::kNoWindow;
  SetNextViewer(chain_.Join(self));
}

void ClipboardWatcher::Leave(desktop::WindowHandle self) {
  if (!member_) return;
  member_ = false;
  chain_.Leave(self, next_viewer_);
}

void ClipboardWatcher::SetNextViewer(desktop::WindowHandle next) {
  next_viewer_ = next == self_ ? desktop::kNoWindow : next;
}

void ClipboardWatcher::WMDrawClipboard() {
  std::optional<std::string> failure;
  try {
    CaptureClipboardText();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Whatever happened above, and before any box: the sender waits until we have passed it on.
  // NextViewer is read now, as a chain change may have arrived while the evaluator's box was
  // open.
  if (next_viewer_ != desktop::kNoWindow) chain_.PassDrawClipboard(next_viewer_);
  if (failure) boxes_.ShowError(*failure);
}

void ClipboardWatcher::CaptureClipboardText() {
  // Pictures, file lists, secrets and text that could not be had: nothing is captured, and
  // above all nothing is written back, which would wipe the other program's clipboard.
  std::optional<std::string> read = clipboard_.ReadText();
  if (!read) return;
  std::string text = std::move(*read);
  if (text == last_text_) return;

  // A text already in the history is not evaluated again: it only moves to the top.
  if (calc_mode_ == FormulaMode::kOnCopy && !history_.InHistory(text)) {
    std::string value = evaluate_(text);
    if (value != calc::kFailure) {
      WriteValue(value);
      text = std::move(value);
    }
  }
  history_.AddHistory(text);
  last_text_ = std::move(text);
}

void ClipboardWatcher::WriteValue(const std::string& value) {
  std::string before = std::exchange(last_text_, value);
  try {
    clipboard_.WriteText(value);
  } catch (...) {
    // The formula stays on the clipboard and the history is untouched.
    last_text_ = std::move(before);
    throw;
  }
}

void ClipboardWatcher::WMChangeCBChain(desktop::WindowHandle removed, desktop::WindowHandle next) {
  if (removed == next_viewer_) {
    SetNextViewer(next);
  } else if (next_viewer_ != desktop::kNoWindow) {
    chain_.PassChangeCBChain(next_viewer_, removed, next);
  }
}

void ClipboardWatcher::ClearHistory() {
  history_.Clear();
  last_text_.clear();
  last_text_.shrink_to_fit();
}

}  // namespace kopino::clip
