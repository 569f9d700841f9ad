// The least a paste from a popup can do, to compare kopino.exe's paste with: Ctrl+D shows a
// small always-on-top window and remembers the window in front; the release of Ctrl writes the
// text on the clipboard, hides the window, gives the activation back, waits until it has
// arrived and types Ctrl+V with one SendInput. Nothing else: no history, no list, no formulas.
//   paste_yardstick TEXT_FILE     the text to paste (UTF-8)
// Prints "ready" once its hotkey is registered and the text read.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/e2e/bench_support_win.h"

namespace {

constexpr wchar_t kClassName[] = L"KopinoPasteYardstick";
constexpr int kHotkeyId = 1;

std::wstring g_text;
HWND g_previous = nullptr;
bool g_open = false;

void WriteClipboard(HWND window) {
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  const SIZE_T bytes = (g_text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* memory = GlobalLock(data)) {
      CopyMemory(memory, g_text.c_str(), bytes);
      GlobalUnlock(data);
      if (!SetClipboardData(CF_UNICODETEXT, data)) GlobalFree(data);
    }
  }
  CloseClipboard();
}

// Keys typed before the target's thread has taken the activation are dropped: wait until it has
// an active and a focus window, half a second at most, answering sent messages meanwhile.
void AwaitActivation(HWND window) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 500) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread, &info)) return;
    if (GetForegroundWindow() == window && info.hwndActive == window && info.hwndFocus) return;
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    Sleep(1);
  }
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Paste(HWND window) {
  g_open = false;
  WriteClipboard(window);
  ShowWindow(window, SW_HIDE);
  SetForegroundWindow(g_previous);
  AwaitActivation(g_previous);
  INPUT keys[] = {Key(VK_CONTROL, false), Key('V', false), Key('V', true), Key(VK_CONTROL, true)};
  SendInput(4, keys, sizeof(INPUT));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_HOTKEY:
      if (!g_open) {
        g_previous = GetForegroundWindow();
        g_open = true;
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
      }
      return 0;
    case WM_KEYUP:
      if (g_open && wparam == VK_CONTROL) Paste(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  g_text = kopino::bench::Wide(std::string(std::istreambuf_iterator<char>(file), {}));
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!kopino::bench::RegisterWindowClass(kClassName, WindowProc)) return 1;
  HWND window =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"Select", WS_POPUP | WS_BORDER,
                      200, 200, 137, 201, nullptr, nullptr, instance, nullptr);
  if (!window || !RegisterHotKey(window, kHotkeyId, MOD_CONTROL, 'D')) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  return kopino::bench::RunMessageLoop();
}
