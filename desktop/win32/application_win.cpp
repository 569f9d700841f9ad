#include "desktop/win32/application_win.h"

namespace kopino::desktop::win32 {

void Win32Application::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Application::Terminate() {
  PostQuitMessage(0);
}

void Win32Application::NoteActivateApp(bool active, HWND receiver) {
  if (active) {
    active_ = true;
    return;
  }
  if (!active_) return;
  active_ = false;
  PostMessageW(receiver, kDeactivateNotice, 0, 0);
}

void Win32Application::RaiseDeactivate() {
  if (on_deactivate_) on_deactivate_();
}

}  // namespace kopino::desktop::win32
