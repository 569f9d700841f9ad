#include "settings/executable_path_win.h"

#include <windows.h>

#include <string>

#include "desktop/win32/wide_text_win.h"

namespace kopino {

std::string ExecutablePathUtf8() {
  // GetModuleFileNameW truncates silently when the buffer is short, so grow until it fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) {
      buffer.resize(length);
      return desktop::win32::Utf8FromWide(buffer);
    }
    if (buffer.size() >= 32768 * 2) return std::string();  // beyond any Windows path
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace kopino
