/*
 * Looks up InitCommonControlsEx in comctl32 on the first call, keeps the pointer, and uses it on
 * later calls to register whichever window classes they ask for.
 */
#include "desktop/win32/controls/common_controls_win.h"

#include <commctrl.h>

#include "desktop/errors.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

void LoadCommonControls(DWORD classes) {
  using Initialize = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  // Loaded for good: the controls made from it live as long as the program.
  static const Initialize initialize = [] {
    HMODULE library = LoadLibraryW(L"comctl32.dll");
    if (!library) {
      // Throwing leaves the static uninitialised, so the next call tries the load again.
      throw Error("The common controls library could not be loaded: " +
                  SystemErrorText(GetLastError()));
    }
    return reinterpret_cast<Initialize>(
        reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")));
  }();
  INITCOMMONCONTROLSEX wanted{};
  wanted.dwSize = sizeof wanted;
  wanted.dwICC = classes;
  if (initialize) initialize(&wanted);
}

}  // namespace kopino::desktop::win32
