// The Win32 desktop that kopino.exe runs on.
#pragma once

#include <windows.h>

#include <memory>

#include "desktop/desktop.h"

namespace kopino::desktop::win32 {

// The desktop for the calling thread, which becomes the UI thread: every call and every
// window it makes belongs to that thread.
std::unique_ptr<Desktop> MakeWin32Desktop(HINSTANCE instance);

}  // namespace kopino::desktop::win32
