// Synthesized Ctrl+V while the user still holds Shift, for keyboard_shift_wine_test.sh, which
// holds Shift with xdotool: a Shift held in the test program alone would not last, as Wine
// takes the modifiers' state from the X server whenever its window gets the X focus.
//   ready     the editor has the focus        -> Shift down
//   held      Ctrl+V sent                     -> nothing
//   pasted    the seven keys arrived as expected; exit status 0
// Anything else prints "FAILED: ..." and exits with status 1.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace {

using kopino::desktop::win32::testing::Check;
using kopino::desktop::win32::testing::SayStage;
using kopino::desktop::win32::testing::WaitFor;

// The key messages a window receives: the key, down or up, and the scan code.
struct KeyMessage {
  WPARAM key;
  bool up;
  UINT scan;
  friend bool operator==(const KeyMessage&, const KeyMessage&) = default;
};

std::vector<KeyMessage> g_received;
WNDPROC g_edit_procedure = nullptr;

LRESULT CALLBACK RecordKeys(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
      message == WM_SYSKEYUP) {
    g_received.push_back({wparam, message == WM_KEYUP || message == WM_SYSKEYUP,
                          static_cast<UINT>((lparam >> 16) & 0xFF)});
  }
  return CallWindowProcW(g_edit_procedure, window, message, wparam, lparam);
}

UINT Scan(WORD key) {
  return MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
}

void Print(const std::vector<KeyMessage>& keys) {
  for (const KeyMessage& key : keys) {
    std::printf("  key 0x%02X %s scan 0x%02X\n", static_cast<unsigned>(key.key),
                key.up ? "up" : "down", key.scan);
  }
  std::fflush(stdout);
}

bool Run() {
  auto desktop = kopino::desktop::win32::MakeWin32Desktop(GetModuleHandleW(nullptr));
  HWND frame = CreateWindowExW(0, L"STATIC", L"editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                               400, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 380, 150,
                              frame, nullptr, GetModuleHandleW(nullptr), nullptr);
  g_edit_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordKeys)));
  SetForegroundWindow(frame);
  SetFocus(edit);
  if (!WaitFor([&] { return GetFocus() == edit; }, "the editor's focus")) return false;
  SayStage("ready");

  if (!WaitFor([] { return GetAsyncKeyState(VK_LSHIFT) < 0; }, "the Shift held")) return false;
  g_received.clear();
  desktop->keyboard().SendCtrlV();
  SayStage("held");
  if (!WaitFor([&] { return g_received.size() >= 7; }, "the seven keys of the paste")) {
    Print(g_received);
    return false;
  }

  // Windows reports either Shift key as VK_SHIFT in the messages.
  const std::vector<KeyMessage> expected = {
      {0xE8, false, 0},
      {0xE8, true, 0},  // the mask key
      {VK_SHIFT, true, Scan(VK_LSHIFT)},
      {VK_CONTROL, false, Scan(VK_CONTROL)},
      {'V', false, Scan('V')},
      {'V', true, Scan('V')},
      {VK_CONTROL, true, Scan(VK_CONTROL)},
  };
  if (!Check(g_received == expected, "the paste lifts Shift, then Ctrl+V with scan codes")) {
    Print(g_received);
    return false;
  }
  if (!Check(GetAsyncKeyState(VK_LSHIFT) >= 0, "Shift is lifted")) return false;
  SayStage("pasted");
  DestroyWindow(frame);
  return true;
}

}  // namespace

int main() {
  SayStage("started");
  return Run() ? 0 : 1;
}
