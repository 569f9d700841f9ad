// The window the paste benchmarks paste into: Wine's notepad takes seconds for a large paste
// (its edit control, not the clipboard), so this target only reads the clipboard when Ctrl+V
// arrives and says when it had the text, as Unix-epoch nanoseconds:
//   ready                  it is shown and has the focus
//   pasted CHARS NS        Ctrl+V read CHARS UTF-16 units from the clipboard at NS
//   failed NS              Ctrl+V found no text
#include <windows.h>

#include <cstdio>

#include "bench/e2e/bench_support_win.h"

namespace {

using kopino::bench::NowNs;

constexpr wchar_t kClassName[] = L"KopinoPasteTarget";

// The clipboard may still be open in the program that just wrote it: a few tries.
long long ReadClipboardChars(HWND window) {
  for (int attempt = 0; attempt < 100 && !OpenClipboard(window); ++attempt) Sleep(1);
  long long chars = -1;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      const SIZE_T units = GlobalSize(data) / sizeof(wchar_t);
      chars = 0;
      while (static_cast<SIZE_T>(chars) < units && text[chars] != L'\0') ++chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return chars;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN && wparam == 'V' && GetKeyState(VK_CONTROL) < 0) {
    const long long chars = ReadClipboardChars(window);
    const long long at = NowNs();
    if (chars < 0) {
      std::printf("failed %lld\n", at);
    } else {
      std::printf("pasted %lld %lld\n", chars, at);
    }
    std::fflush(stdout);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  if (!kopino::bench::RegisterWindowClass(kClassName, WindowProc,
                                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1))) {
    return 1;
  }
  HWND window = CreateWindowExW(0, kClassName, L"Paste target", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                50, 50, 300, 200, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  SetForegroundWindow(window);
  SetFocus(window);
  std::printf("ready\n");
  std::fflush(stdout);
  return kopino::bench::RunMessageLoop();
}
