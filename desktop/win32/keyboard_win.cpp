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

void Win32Keyboard::SendCtrlV() {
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

}  // namespace kopino::desktop::win32
