// In-memory message boxes: every box is logged as shown; a confirmation takes its answer from
// a script (No when none is scripted). Tests can run actions while a box is open, as the
// real desktop goes on delivering notifications under a modal box.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/services.h"

namespace kopino::desktop::memory {

class MemoryDesktop;

enum class BoxKind { kMessage, kError, kConfirm };

struct ShownBox {
  BoxKind kind = BoxKind::kMessage;
  std::string text;     // as shown: an error box shows ErrorBoxText(message)
  std::string caption;  // the application's title, or the confirmation's own caption
  bool answer = false;  // a confirmation's answer (true for Yes)
  WindowHandle owner = kNoWindow;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

class MemoryMessageBoxes final : public MessageBoxes {
 public:
  explicit MemoryMessageBoxes(MemoryDesktop& desktop) : desktop_(desktop) {}

  void ShowMessage(std::string_view text, WindowHandle owner = kNoWindow) override;
  void ShowError(std::string_view message, WindowHandle owner = kNoWindow) override;
  bool Confirm(std::string_view text, std::string_view caption) override;

  // The answers of the next confirmations, in order.
  void AnswerNextConfirm(bool yes) { answers_.push_back(yes); }
  // Runs `action` while the next box is open (after it is logged, before it closes); the
  // input and notices it queues are dispatched before the box closes, as by its own loop.
  void WhileNextBoxIsOpen(std::function<void()> action) {
    while_open_.push_back(std::move(action));
  }

  const std::vector<ShownBox>& Shown() const { return shown_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> ErrorTexts() const;
  void ClearShown() { shown_.clear(); }

 private:
  void Open(ShownBox box);

  MemoryDesktop& desktop_;
  std::deque<bool> answers_;
  std::deque<std::function<void()>> while_open_;
  std::vector<ShownBox> shown_;
};

}  // namespace kopino::desktop::memory
