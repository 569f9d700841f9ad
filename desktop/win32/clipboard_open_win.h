// Opening the clipboard, which fails at once while another program holds it open.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

// Opens the clipboard for `owner`, retrying for about 100 ms while another program holds it.
bool OpenClipboardWithRetries(HWND owner);

// The clipboard held open for one read or write. Throws ClipboardError when it cannot be opened.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner);
  ~OpenedClipboard();
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;

  // Closes early. A first viewer of this thread may get its change notification inside.
  void Close();

 private:
  bool open_ = true;
};

}  // namespace kopino::desktop::win32
