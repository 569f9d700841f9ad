// How long a read keeps the clipboard from other programs, against a bare copy of the same
// bytes. Run under Wine or on Windows; prints one line per size:
//   size, the bare copy, the hold (open, copy the Unicode text out, close), the system's part of
//   it (open, get the data and lock it, close: no copy of ours), and the hold as it would be with
//   the conversion to UTF-8 done before closing; medians in microseconds, and each hold as a
//   multiple of the bare copy.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "desktop/win32/clipboard_open_win.h"
#include "desktop/win32/clipboard_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/win32_desktop_win.h"

namespace {

using kopino::desktop::win32::CopyClipboardText;
using kopino::desktop::win32::OpenedClipboard;
using kopino::desktop::win32::Utf8FromWide;

double Now() {
  static const double ticks_per_us = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1e6;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticks_per_us;
}

double MedianUs(int reps, const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < reps; ++i) {
    const double start = Now();
    run();
    times.push_back(Now() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::string TextOfSize(std::size_t bytes) {
  const std::string piece = "日本語 text 😀 1+2*3\r\n";
  std::string text;
  while (text.size() + piece.size() <= bytes) text += piece;
  text.append(bytes - text.size(), 'x');
  return text;
}

// The hold without a copy of ours: what opening, handing out the data and closing cost.
std::size_t TouchWithoutCopying(HWND owner) {
  OpenedClipboard clipboard(owner);
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
  const std::size_t first = chars ? static_cast<std::size_t>(chars[0]) : 0;
  GlobalUnlock(data);
  return first + 1;
}

// The hold with the conversion inside it, as a read that converts before closing does.
std::string ReadConvertingWhileOpen(HWND owner) {
  OpenedClipboard clipboard(owner);
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
  std::string text = Utf8FromWide({chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t))});
  GlobalUnlock(data);
  return text;
}

}  // namespace

int main() {
  auto desktop = kopino::desktop::win32::MakeWin32Desktop(GetModuleHandleW(nullptr));
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  std::printf("%-7s %12s %12s %8s %12s %8s %18s %8s\n", "size", "bare copy", "hold", "ratio",
              "no copy", "ratio", "hold converting", "ratio");
  struct Size {
    const char* name;
    std::size_t bytes;
    int reps;
  };
  for (const Size& size :
       {Size{"1 KB", 1u << 10, 2001}, Size{"1 MB", 1u << 20, 51}, Size{"64 MB", 64u << 20, 5}}) {
    const std::string text = TextOfSize(size.bytes);
    desktop->clipboard().WriteText(text);
    const std::wstring wide = kopino::desktop::win32::WideFromUtf8(text);
    std::size_t sink = 0;
    const double bare = MedianUs(size.reps, [&] { sink += std::wstring(wide).size(); });
    const double hold = MedianUs(size.reps, [&] { sink += CopyClipboardText(owner)->size(); });
    const double system = MedianUs(size.reps, [&] { sink += TouchWithoutCopying(owner); });
    const double converting =
        MedianUs(size.reps, [&] { sink += ReadConvertingWhileOpen(owner).size(); });
    std::printf("%-7s %9.2f us %9.2f us %7.2fx %9.2f us %7.2fx %15.2f us %7.2fx\n", size.name, bare,
                hold, hold / bare, system, system / bare, converting, converting / bare);
    if (sink == 0) return 1;
  }
  DestroyWindow(owner);
  return 0;
}
