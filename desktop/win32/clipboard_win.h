// The clipboard as Unicode text (CF_UNICODETEXT). Windows derives the ANSI CF_TEXT from it for
// programs that ask for that.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "desktop/services.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

// Opens the clipboard, copies its Unicode text out up to the first NUL, checks the secret marks,
// and closes it: all the time other programs find it held. Nothing when the content is a secret
// or no text can be had. Throws ClipboardError when it cannot be
// opened.
std::optional<std::wstring> CopyClipboardText(HWND owner);

class Win32Clipboard final : public Clipboard {
 public:
  Win32Clipboard() = default;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  std::optional<std::string> ReadText() override;
  void WriteText(std::string_view text) override;

 private:
  // A message-only window that opens the clipboard and owns what Kopino writes.
  class OwnerWindow final : public WindowBase {
   public:
    OwnerWindow();
    ~OwnerWindow() override;
  };
  OwnerWindow owner_;
  // While WriteText closes the clipboard: the text it wrote, when a read gives exactly that text
  // back. The change notification of that write arrives meanwhile, and its read is answered
  // from here, without holding the clipboard a second time (for a large text that read costs as
  // much as the write).
  std::optional<std::string_view> writing_;
};

}  // namespace kopino::desktop::win32
