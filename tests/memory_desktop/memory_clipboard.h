// The in-memory clipboard: one content at a time, written by us or by "another program". Every
// change sends the change notification to the watching window before the writing call returns.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/services.h"

namespace kopino::desktop::memory {

class MemoryDesktop;

// The formats password managers put beside a secret so that clipboard tools leave it alone.
enum class SecretMarker {
  kExcludeClipboardContentFromMonitorProcessing,  // format present
  kClipboardViewerIgnore,                         // format present
  kCanIncludeInClipboardHistoryZero,              // "CanIncludeInClipboardHistory" = 0
};

class MemoryClipboard final : public Clipboard {
 public:
  explicit MemoryClipboard(MemoryDesktop& desktop) : desktop_(desktop) {}

  std::optional<std::string> ReadText() override;
  void WriteText(std::string_view text) override;

  // Another program changes the clipboard; each replaces the whole content and notifies the
  // watching window. `text` may hold NULs: a read gives the bytes up to the first one.
  void OtherProgramCopies(std::string_view text);
  void OtherProgramCopiesPicture();
  void OtherProgramCopiesSecret(std::string_view text, SecretMarker marker);
  // A password manager that copies first and marks the copy as a secret in a second opening.
  void OtherProgramMarksSecret(SecretMarker marker);
  // Text is offered but the clipboard hands out no data for it (a delayed rendering that fails).
  void OtherProgramCopiesTextWithoutData();
  void OtherProgramEmpties();

  // Another program holds the clipboard open: reads of offered text and writes throw
  // ClipboardError until released.
  void HoldOpen(bool held) { held_open_ = held; }
  // The next `count` opens fail as if the clipboard were held.
  void FailNextOpens(int count) { failing_opens_ = count; }
  // Another program acts on the clipboard just before our next opening gets it: after a
  // notification has been handed to us and before we look inside.
  void BeforeNextOpen(std::function<void()> action) { before_next_open_ = std::move(action); }

  // The current content.
  bool HasText() const { return text_.has_value(); }
  const std::string& Text() const;  // all bytes, NULs included; empty when there is no text
  bool HasPicture() const { return picture_; }
  std::optional<SecretMarker> Secret() const { return secret_; }

  // Our own successful writes, oldest first.
  const std::vector<std::string>& WrittenByUs() const { return written_by_us_; }
  int WritesByUs() const { return static_cast<int>(written_by_us_.size()); }
  // Every change, ours and other programs', counted.
  int Changes() const { return changes_; }

 private:
  void Open();  // throws ClipboardError when held or failing
  void Replace(std::optional<std::string> text, bool picture, std::optional<SecretMarker> secret,
               bool without_data = false);

  MemoryDesktop& desktop_;
  std::optional<std::string> text_;
  bool text_without_data_ = false;
  bool picture_ = false;
  std::optional<SecretMarker> secret_;
  bool held_open_ = false;
  int failing_opens_ = 0;
  std::function<void()> before_next_open_;
  std::vector<std::string> written_by_us_;
  int changes_ = 0;
};

}  // namespace kopino::desktop::memory
