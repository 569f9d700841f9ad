// The markers with which password managers and the like ask clipboard tools to keep away.
#pragma once

namespace kopino::desktop::win32 {

// True when the clipboard carries "ExcludeClipboardContentFromMonitorProcessing" or
// "Clipboard Viewer Ignore", or "CanIncludeInClipboardHistory" holding the DWORD 0. Call it
// with the clipboard open, in the same opening as the read of the text: a password manager
// that marks its copy right after writing it cannot slip the text past in between.
bool OpenClipboardMarkedSecret();

}  // namespace kopino::desktop::win32
