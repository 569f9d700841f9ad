// The paste: the chosen entry goes on the clipboard, the popup hides so that the program that
// was in front gets the activation back, and Ctrl+V is typed there.
#include <string>

#include "calc/calc.h"
#include "select/select_popup.h"

namespace kopino::select {

void SelectPopup::Paste() {
  if (history_.ItemIndex() < 0) history_.SetItemIndex(0);
  const std::string* entry = SelectedEntry();
  if (entry == nullptr) {
    // The history was cleared while the popup stood open: nothing to paste.
    CloseSelect();
    return;
  }
  std::string text = *entry;
  watcher_.SetLastText(text);
  if (app_.CalcMode() == FormulaMode::kOnPaste) {
    std::string value = app_.Evaluate(text);
    if (value != calc::kFailure) {
      text = std::move(value);
      watcher_.SetLastText(text);
    }
  }
  // LastText already equals the text, so the watcher ignores the notice of this write. A
  // failure ends the paste here: the popup stays open, nothing is typed, the history is as it
  // was, and the next key-up without Ctrl tries again.
  app_.Clip()->WriteText(text);
  if (preview_on_) ShowPreview(false);
  window_->HandOffPaste();
  state_ = PopupState::kClosed;
  // The text pasted, even if a capture changed LastText while the keys were being sent.
  history_.AddHistory(text);
}

}  // namespace kopino::select
