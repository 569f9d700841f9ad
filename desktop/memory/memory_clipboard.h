// The in-memory clipboard: one content at a time, written by us or by "another program". Every
// change sends the change notification to the first viewer before the writing call returns.
#pragma once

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

  bool OffersText() override;
  std::string ReadText() override;
  void WriteText(std::string_view text) override;

  // Another program changes the clipboard; each replaces the whole content and notifies the
  // chain. `text` may hold NULs: a read gives the bytes up to the first one.
  void OtherProgramCopies(std::string_view text);
  void OtherProgramCopiesPicture();
  void OtherProgramCopiesSecret(std::string_view text, SecretMarker marker);
  // Text is offered but the clipboard hands out no data for it (reads as the empty text).
  void OtherProgramCopiesTextWithoutData();
  void OtherProgramEmpties();

  // Another program holds the clipboard open: reads and writes throw ClipboardError until
  // released. OffersText still answers, since it opens nothing.
  void HoldOpen(bool held) { held_open_ = held; }
  // The next `count` opens fail as if the clipboard were held.
  void FailNextOpens(int count) { failing_opens_ = count; }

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
  std::vector<std::string> written_by_us_;
  int changes_ = 0;
};

}  // namespace kopino::desktop::memory
