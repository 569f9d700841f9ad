/*
 * Looks for secrecy markers on a clipboard the caller has already opened; two count by mere
 * presence, the history one by its value.
 */
#include "desktop/win32/clipboard_secret_win.h"

#include <windows.h>

namespace kopino::desktop::win32 {
namespace {

struct MarkerFormats {
  UINT exclude = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  UINT viewer_ignore = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");
  UINT history = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
};

const MarkerFormats& Formats() {
  // Registered once, on first use; Windows gives the same name the same id in every program, so
  // these match other programs' markers.
  static const MarkerFormats formats;
  return formats;
}

bool HistoryForbidden(UINT format) {
  HANDLE data = GetClipboardData(format);
  if (!data) return false;
  const void* value = GlobalLock(data);
  if (!value) return false;
  // Starts at 1, so data shorter than a DWORD forbids nothing; a stored 0 returns true.
  DWORD allowed = 1;
  if (GlobalSize(data) >= sizeof allowed) CopyMemory(&allowed, value, sizeof allowed);
  GlobalUnlock(data);
  return allowed == 0;
}

}  // namespace

bool OpenClipboardMarkedSecret() {
  const MarkerFormats& formats = Formats();
  return IsClipboardFormatAvailable(formats.exclude) ||
         IsClipboardFormatAvailable(formats.viewer_ignore) ||
         (IsClipboardFormatAvailable(formats.history) && HistoryForbidden(formats.history));
}

}  // namespace kopino::desktop::win32
