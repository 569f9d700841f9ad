// Whether another thread's window answers messages: joining the input of a thread that does not
// answer, or waiting on it, would hang ours with it.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

// True when the window's thread handles a message within a tenth of a second; false at once
// for a thread the system already counts as hung.
bool Responds(HWND window);

}  // namespace kopino::desktop::win32
