// kopino.exe's entry point: the Win32 desktop for this thread, the settings file named after
// the executable, then start-up, the event loop and shutdown. The command line is ignored and
// the exit code is always 0.
#include <windows.h>

#include "app/kopino_app.h"
#include "desktop/win32/win32_desktop_win.h"
#include "settings/executable_path_win.h"

namespace {

// The manifest asks for per-monitor awareness already; this covers a copy run without it.
// Refusals (already set, or an older Windows) are not errors.
void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return;
  auto set_context = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  if (set_context) set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  BecomeDpiAware();
  const auto desktop = kopino::desktop::win32::MakeWin32Desktop(instance);
  return kopino::app::RunKopino(*desktop, kopino::ExecutablePathUtf8());
}
