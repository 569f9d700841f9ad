#include "clip/clipboard_watcher.h"

#include <optional>
#include <string>
#include <utility>

#include "calc/calc.h"
#include "clip/calculate_evaluator.h"

namespace kopino::clip {

ClipboardWatcher::ClipboardWatcher(desktop::Clipboard& clipboard, desktop::MessageBoxes& boxes,
                                   History& history, const FormulaMode& calc_mode,
                                   Evaluator evaluate)
    : clipboard_(clipboard),
      history_(history),
      calc_mode_(calc_mode),
      evaluate_(evaluate ? std::move(evaluate) : CalculateWithErrorBox(boxes)) {}

void ClipboardWatcher::ClipboardChanged() {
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

void ClipboardWatcher::ClearHistory() {
  history_.Clear();
  last_text_.clear();
  last_text_.shrink_to_fit();
}

}  // namespace kopino::clip
