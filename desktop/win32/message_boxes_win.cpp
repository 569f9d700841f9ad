#include "desktop/win32/message_boxes_win.h"

#include <windows.h>

#include "desktop/errors.h"
#include "desktop/win32/application_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

// No owner: the box is centred on the screen. Task-modal: our other windows wait while it is
// open. Foreground: a resident program's box must not open behind the program in front.
constexpr UINT kApplicationBox = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;

int Box(std::string_view text, std::string_view caption, UINT type) {
  return MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), type);
}

}  // namespace

void Win32MessageBoxes::ShowMessage(std::string_view text) {
  Box(text, application_.Title(), kApplicationBox);
}

void Win32MessageBoxes::ShowError(std::string_view message) {
  Box(ErrorBoxText(message), application_.Title(), kApplicationBox | MB_ICONERROR);
}

bool Win32MessageBoxes::Confirm(std::string_view text, std::string_view caption) {
  return Box(text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace kopino::desktop::win32
