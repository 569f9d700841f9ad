// The clipboard watcher of the main window: keeps the window in the clipboard viewer chain
// while the functions are on, captures every copied text into the history, replaces a copied
// formula by its value in on-copy mode, and owns LastText, the text last taken from or put on
// the clipboard by Kopino. A notification whose text equals LastText adds nothing: that is how
// the notifications of our own writes are recognised.
//
// Notifications are sent messages and can arrive while a handler here is still running (before
// our own clipboard write returns, while an error box is open, while we wait for the next
// viewer). The order of the steps makes that safe: LastText is set before the clipboard is
// written, and the notification is passed on only once the history and LastText are complete.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "clip/history.h"
#include "desktop/services.h"
#include "desktop/types.h"
#include "settings/formula_mode.h"

namespace kopino::clip {

class ClipboardWatcher {
 public:
  // Turns a text into its value's text or "E"; may throw, and may open an error box.
  using Evaluator = std::function<std::string(std::string_view text)>;

  // `calc_mode` is the CalcMode field of the settings in force, read at each notification.
  // Without an evaluator, Calculate is used, its conversion failures shown in the error box.
  ClipboardWatcher(desktop::Clipboard& clipboard, desktop::ViewerChain& chain,
                   desktop::MessageBoxes& boxes, History& history, const FormulaMode& calc_mode,
                   Evaluator evaluate = {});

  ClipboardWatcher(const ClipboardWatcher&) = delete;
  ClipboardWatcher& operator=(const ClipboardWatcher&) = delete;

  // Makes `self` the first viewer and remembers the former first one as NextViewer. The
  // desktop's join notification may arrive before this returns; it is then not passed on.
  // Nothing happens when `self` is a member already: a second join would make it its own
  // successor, and the chain would loop.
  void Join(desktop::WindowHandle self);

  // Takes `self` out of the chain with NextViewer as its successor. Nothing happens when it is
  // not a member.
  void Leave(desktop::WindowHandle self);

  // The clipboard changed. The notification is passed on in every case, and before a failure
  // (the clipboard held open by another program, an error of the evaluator) is shown in the
  // error box: the program that copied and the viewers behind us do not wait for the user.
  void WMDrawClipboard();

  // `removed` leaves the chain, `next` followed it.
  void WMChangeCBChain(desktop::WindowHandle removed, desktop::WindowHandle next);

  // The tray's Clear history: no entries, and LastText empty so the next copy of the same text
  // is captured again.
  void ClearHistory();

  const std::string& LastText() const { return last_text_; }
  // The popup sets it to the text it is about to paste, before writing that to the clipboard.
  void SetLastText(std::string text) { last_text_ = std::move(text); }

  desktop::WindowHandle NextViewer() const { return next_viewer_; }
  bool IsMember() const { return member_; }

 private:
  // Our own window is never our successor: a notification passed to it would come back
  // endlessly.
  void SetNextViewer(desktop::WindowHandle next);

  void CaptureClipboardText();
  // Puts a formula's value on the clipboard, LastText first so that the notification of this
  // write, whenever it arrives, is recognised as our own.
  void WriteValue(const std::string& value);

  desktop::Clipboard& clipboard_;
  desktop::ViewerChain& chain_;
  desktop::MessageBoxes& boxes_;
  History& history_;
  const FormulaMode& calc_mode_;
  Evaluator evaluate_;

  std::string last_text_;
  desktop::WindowHandle self_ = desktop::kNoWindow;
  desktop::WindowHandle next_viewer_ = desktop::kNoWindow;
  bool member_ = false;
};

}  // namespace kopino::clip
