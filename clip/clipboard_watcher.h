// The clipboard watcher of the main window: at each change of the clipboard it captures the
// copied text into the history, replaces a copied formula by its value in on-copy mode, and
// owns LastText, the text last taken from or put on the clipboard by Kopino. A change whose
// text equals LastText adds nothing: that is how the changes of our own writes are recognised.
//
// Change notifications can arrive while a handler here is still running (before our own
// clipboard write returns, while an error box is open). The order of the steps makes that safe:
// LastText is set before the clipboard is written, and the history and LastText are complete
// before the notification goes on to anyone else.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "clip/history.h"
#include "desktop/services.h"
#include "settings/formula_mode.h"

namespace kopino::clip {

class ClipboardWatcher {
 public:
  // Turns a text into its value's text or "E"; may throw, and may open an error box.
  using Evaluator = std::function<std::string(std::string_view text)>;

  // `calc_mode` is the CalcMode field of the settings in force, read at each change.
  // Without an evaluator, Calculate is used, its conversion failures shown in the error box.
  ClipboardWatcher(desktop::Clipboard& clipboard, desktop::MessageBoxes& boxes, History& history,
                   const FormulaMode& calc_mode, Evaluator evaluate = {});

  ClipboardWatcher(const ClipboardWatcher&) = delete;
  ClipboardWatcher& operator=(const ClipboardWatcher&) = delete;

  // The clipboard changed: read, compare with LastText, add. A failure (the clipboard held open
  // by another program, an error of the evaluator) is thrown with the history and LastText as
  // they were; the desktop shows it once the notification has gone on.
  void ClipboardChanged();

  // The tray's Clear history: no entries, and LastText empty so the next copy of the same text
  // is captured again.
  void ClearHistory();

  const std::string& LastText() const { return last_text_; }
  // The popup sets it to the text it is about to paste, before writing that to the clipboard.
  void SetLastText(std::string text) { last_text_ = std::move(text); }

 private:
  // Puts a formula's value on the clipboard, LastText first so that the notification of this
  // write, whenever it arrives, is recognised as our own.
  void WriteValue(const std::string& value);

  desktop::Clipboard& clipboard_;
  History& history_;
  const FormulaMode& calc_mode_;
  Evaluator evaluate_;

  std::string last_text_;
};

}  // namespace kopino::clip
