#include "desktop/win32/clipboard_secret_win.h"

#include "desktop/win32/clipboard_open_win.h"

namespace kopino::desktop::win32 {
namespace {

struct MarkerFormats {
  UINT exclude = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  UINT viewer_ignore = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");
  UINT history = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
};

const MarkerFormats& Formats() {
  static const MarkerFormats formats;
  return formats;
}

bool HistoryForbidden(HWND owner, UINT format) {
  if (!OpenClipboardWithRetries(owner)) return false;
  bool forbidden = false;
  if (HANDLE data = GetClipboardData(format)) {
    if (const void* value = GlobalLock(data)) {
      DWORD allowed = 1;
      if (GlobalSize(data) >= sizeof allowed) {
        CopyMemory(&allowed, value, sizeof allowed);
        forbidden = allowed == 0;
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return forbidden;
}

}  // namespace

bool ClipboardMarkedSecret(HWND owner) {
  const MarkerFormats& formats = Formats();
  if (IsClipboardFormatAvailable(formats.exclude) ||
      IsClipboardFormatAvailable(formats.viewer_ignore)) {
    return true;
  }
  return IsClipboardFormatAvailable(formats.history) && HistoryForbidden(owner, formats.history);
}

}  // namespace kopino::desktop::win32
