// What the benchmark's own Win32 programs share (the probe, the paste target and the paste
// yardstick; the empty program stays bare on purpose): the script's clock, UTF-8 arguments and
// a window of their own with its message loop.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kopino::bench {

// Unix-epoch nanoseconds, the clock of the script's `date +%s%N`.
inline long long NowNs() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  constexpr std::uint64_t kUnixEpoch = 116444736000000000ULL;  // 1601 to 1970 in 100 ns
  return static_cast<long long>((ticks - kUnixEpoch) * 100);
}

inline std::wstring Wide(const std::string& utf8) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

// Registers a window class of this program; false when that fails.
inline bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure,
                                HBRUSH background = nullptr) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = name;
  window_class.hbrBackground = background;
  return RegisterClassW(&window_class) != 0;
}

// Dispatches messages until WM_QUIT; returns its exit code.
inline int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace kopino::bench
