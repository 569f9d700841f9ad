#include "desktop/win32/shell_win.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {

void Win32Shell::OpenAddress(std::string_view address) {
  // SW_SHOWNORMAL: the browser or mail program that opens must not start hidden.
  ShellExecuteW(nullptr, nullptr, WideFromUtf8(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

Size Win32Shell::PrimaryScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace kopino::desktop::win32
