// The markers with which password managers and the like ask clipboard tools to keep away.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

// True when the clipboard carries "ExcludeClipboardContentFromMonitorProcessing" or
// "Clipboard Viewer Ignore", or "CanIncludeInClipboardHistory" holding the DWORD 0. Only the
// last needs the clipboard opened; when it cannot be opened the content counts as not secret,
// so that the read which follows reports the error.
bool ClipboardMarkedSecret(HWND owner);

}  // namespace kopino::desktop::win32
