#include "desktop/win32/keyboard_win.h"

#include <windows.h>

#include <vector>

namespace kopino::desktop::win32 {
namespace {

// Shift, Alt and the Windows key, each side: held at the paste, they would turn Ctrl+V into
// Ctrl+Shift+V or AltGr+V in the target.
constexpr WORD kModifiersToLift[] = {VK_LSHIFT, VK_RSHIFT, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN};

// A virtual key no keyboard has: pressed before Alt or the Windows key is lifted, it keeps
// their release from opening the target's menu bar or the Start menu.
constexpr WORD kMaskKey = 0xE8;

bool Extended(WORD key) {
  return key == VK_RMENU || key == VK_RCONTROL || key == VK_LWIN || key == VK_RWIN;
}

// With its scan code too: programs that read scan codes (remote-desktop and virtual-machine
// clients) ignore scan code 0.
INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

}  // namespace

// SetForegroundWindow hands another thread's window the activation by a message that thread
// handles later; until it does, that thread has neither an active nor a focus window and keys
// typed now are dropped. A deactivation that thread had not handled yet can even leave no window
// in front for a moment; the request is then made again. Messages sent to this thread meanwhile
// are answered.
void AwaitActivation(HWND window) {
  constexpr DWORD kPatienceMs = 500;
  constexpr DWORD kRetryMs = 50;
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const DWORD start = GetTickCount();
  DWORD asked = start;
  for (;;) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread, &info)) return;
    const HWND front = GetForegroundWindow();
    if (front == window && info.hwndActive == window && info.hwndFocus != nullptr) return;
    if (front != nullptr && front != window) return;
    const DWORD now = GetTickCount();
    if (now - start > kPatienceMs) return;
    if (front == nullptr && now - asked > kRetryMs) {
      SetForegroundWindow(window);
      asked = now;
    }
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    Sleep(1);
  }
}

void Win32Keyboard::SendCtrlV() {
  TypeCtrlV();
}

void TypeCtrlV() {
  std::vector<INPUT> keys;
  for (WORD modifier : kModifiersToLift) {
    if (GetAsyncKeyState(modifier) >= 0) continue;
    if (keys.empty()) {
      keys.push_back(Key(kMaskKey, false));
      keys.push_back(Key(kMaskKey, true));
    }
    keys.push_back(Key(modifier, true));
  }
  for (const INPUT& key :
       {Key(VK_CONTROL, false), Key('V', false), Key('V', true), Key(VK_CONTROL, true)}) {
    keys.push_back(key);
  }
  // One SendInput call, so keys the user presses at the same moment cannot slip in between.
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

bool Win32Keyboard::IsKeyDown(std::uint16_t key) {
  // The asynchronous state: the keyboard now, not as of the message being handled. A key-up on
  // its way to one of our windows already reads as up here, so the popup asks about its letter
  // before it comes forward (and a Ctrl key-up that comes after its paste finds it closed).
  return GetAsyncKeyState(key) < 0;
}

}  // namespace kopino::desktop::win32
