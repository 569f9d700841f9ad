#include "tests/memory_desktop/memory_clipboard.h"

#include <utility>

#include "desktop/errors.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

std::optional<std::string> MemoryClipboard::ReadText() {
  // Without text on offer the clipboard is not opened.
  if (!text_ && !text_without_data_) return std::nullopt;
  Open();
  // What is there once it is open counts, secret marks included.
  if (!text_ || secret_) return std::nullopt;
  // The desktop hands out C strings: whatever follows a NUL is lost.
  return text_->substr(0, text_->find('\0'));
}

void MemoryClipboard::WriteText(std::string_view text) {
  Open();
  written_by_us_.emplace_back(text);
  Replace(std::string(text), false, std::nullopt);
}

void MemoryClipboard::OtherProgramCopies(std::string_view text) {
  Replace(std::string(text), false, std::nullopt);
}

void MemoryClipboard::OtherProgramCopiesPicture() {
  Replace(std::nullopt, true, std::nullopt);
}

void MemoryClipboard::OtherProgramCopiesSecret(std::string_view text, SecretMarker marker) {
  Replace(std::string(text), false, marker);
}

void MemoryClipboard::OtherProgramMarksSecret(SecretMarker marker) {
  Replace(text_, picture_, marker, text_without_data_);
}

void MemoryClipboard::OtherProgramCopiesTextWithoutData() {
  Replace(std::nullopt, false, std::nullopt, /*without_data=*/true);
}

void MemoryClipboard::OtherProgramEmpties() {
  Replace(std::nullopt, false, std::nullopt);
}

const std::string& MemoryClipboard::Text() const {
  static const std::string kNone;
  return text_ ? *text_ : kNone;
}

void MemoryClipboard::Open() {
  if (before_next_open_) std::exchange(before_next_open_, nullptr)();
  if (failing_opens_ > 0) {
    --failing_opens_;
    throw ClipboardError();
  }
  if (held_open_) throw ClipboardError();
}

void MemoryClipboard::Replace(std::optional<std::string> text, bool picture,
                              std::optional<SecretMarker> secret, bool without_data) {
  text_ = std::move(text);
  picture_ = picture;
  secret_ = secret;
  text_without_data_ = without_data;
  ++changes_;
  // The clipboard is closed again by now; the desktop tells the watching window at once.
  desktop_.clipboard_changes().NotifyChange();
}

}  // namespace kopino::desktop::memory
