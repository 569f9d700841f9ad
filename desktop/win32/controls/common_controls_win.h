// The common controls library (comctl32: the tab control, the up-down arrows), loaded when the
// first control that needs it is made rather than at start-up: Kopino at rest shows none of
// them, and under Wine the library costs close to 2 MiB of a resident program's memory.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

// Loads the library (version 6, as the manifest asks) once and registers the window classes of
// `classes` (ICC_* flags); throws desktop::Error when it cannot be loaded.
void LoadCommonControls(DWORD classes);

}  // namespace kopino::desktop::win32
