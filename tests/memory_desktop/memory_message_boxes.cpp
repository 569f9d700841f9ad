#include "tests/memory_desktop/memory_message_boxes.h"

#include "desktop/errors.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

void MemoryMessageBoxes::ShowMessage(std::string_view text, WindowHandle owner) {
  Open({BoxKind::kMessage, std::string(text), desktop_.application().Title(), false, owner});
}

void MemoryMessageBoxes::ShowError(std::string_view message, WindowHandle owner) {
  Open({BoxKind::kError, ErrorBoxText(message), desktop_.application().Title(), false, owner});
}

bool MemoryMessageBoxes::Confirm(std::string_view text, std::string_view caption) {
  // The answer is taken when the box opens, so that a box opened meanwhile cannot take it.
  bool yes = false;
  if (!answers_.empty()) {
    yes = answers_.front();
    answers_.pop_front();
  }
  Open({BoxKind::kConfirm, std::string(text), std::string(caption), yes});
  return yes;
}

std::vector<std::string> MemoryMessageBoxes::Texts() const {
  std::vector<std::string> texts;
  for (const auto& box : shown_) texts.push_back(box.text);
  return texts;
}

std::vector<std::string> MemoryMessageBoxes::ErrorTexts() const {
  std::vector<std::string> texts;
  for (const auto& box : shown_) {
    if (box.kind == BoxKind::kError) texts.push_back(box.text);
  }
  return texts;
}

void MemoryMessageBoxes::Open(ShownBox box) {
  shown_.push_back(std::move(box));
  // A modal box runs its own message loop: events go on being handled until it closes, the
  // queued ones included.
  if (!while_open_.empty()) {
    auto action = std::move(while_open_.front());
    while_open_.pop_front();
    desktop_.Nest(action);
  }
  desktop_.DeliverPosted();
}

}  // namespace kopino::desktop::memory
