#include "desktop/win32/clipboard_open_win.h"

#include "desktop/errors.h"

namespace kopino::desktop::win32 {

bool OpenClipboardWithRetries(HWND owner) {
  // Holders keep the clipboard for a few milliseconds; a retry succeeds soon after they close.
  constexpr ULONGLONG kPatienceMs = 100;
  constexpr DWORD kPauseMs = 10;
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  while (!OpenClipboard(owner)) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPauseMs);
  }
  return true;
}

OpenedClipboard::OpenedClipboard(HWND owner) {
  if (!OpenClipboardWithRetries(owner)) throw ClipboardError();
}

OpenedClipboard::~OpenedClipboard() {
  Close();
}

void OpenedClipboard::Close() {
  if (!open_) return;
  open_ = false;
  CloseClipboard();
}

}  // namespace kopino::desktop::win32
