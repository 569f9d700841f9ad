#include "desktop/win32/message_boxes_win.h"

#include <windows.h>

#include "desktop/errors.h"
#include "desktop/win32/application_win.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

// Foreground: a resident program's box must not open behind the program in front.
constexpr UINT kApplicationBox = MB_OK | MB_SETFOREGROUND;

int Box(std::string_view text, std::string_view caption, UINT type, HWND owner = nullptr) {
  return MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), type);
}

// A box with an owner disables only its owner, which gets the activation back when the box
// closes. One without (the owner must be shown) is task-modal, so that our other windows wait
// while it is open.
int ApplicationBox(std::string_view text, std::string_view caption, UINT type, WindowHandle owner) {
  HWND window = ToHwnd(owner);
  if (window && IsWindowVisible(window)) return Box(text, caption, type, window);
  return Box(text, caption, type | MB_TASKMODAL);
}

}  // namespace

void Win32MessageBoxes::ShowMessage(std::string_view text, WindowHandle owner) {
  ApplicationBox(text, application_.Title(), kApplicationBox, owner);
}

void Win32MessageBoxes::ShowError(std::string_view message, WindowHandle owner) {
  ApplicationBox(ErrorBoxText(message), application_.Title(), kApplicationBox | MB_ICONERROR,
                 owner);
}

bool Win32MessageBoxes::Confirm(std::string_view text, std::string_view caption) {
  return Box(text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace kopino::desktop::win32
