// The smallest program the whole-program benchmarks compare kopino.exe with: one hidden window
// of its own class and a message loop, and nothing else. Its start-up time and memory are what
// any Win32 program costs under the same Wine.
#include <windows.h>

namespace {

// whole_program.sh waits for a top-level window of this class to exist.
constexpr wchar_t kClassName[] = L"KopinoBenchEmptyWindow";

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kClassName;
  if (!RegisterClassW(&window_class)) return 1;
  // Never shown, like kopino.exe's windows after start-up.
  if (!CreateWindowExW(0, kClassName, L"Empty", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                       200, 100, nullptr, nullptr, instance, nullptr)) {
    return 1;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
