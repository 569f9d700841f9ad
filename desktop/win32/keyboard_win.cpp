#include "desktop/win32/keyboard_win.h"

#include <windows.h>

#include <array>

namespace kopino::desktop::win32 {
namespace {

INPUT Key(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;  // scan code 0, no extra information
  return input;
}

}  // namespace

void Win32Keyboard::SendCtrlV() {
  // One SendInput call, so keys the user presses at the same moment cannot slip in between.
  std::array<INPUT, 4> keys = {Key(VK_CONTROL, 0), Key('V', 0), Key('V', KEYEVENTF_KEYUP),
                               Key(VK_CONTROL, KEYEVENTF_KEYUP)};
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

}  // namespace kopino::desktop::win32
