#include "desktop/win32/tray_icon_win.h"

#include <windows.h>

#include <shellapi.h>

#include "desktop/errors.h"
#include "desktop/win32/message_wait_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/window_class_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoTrayWindow";
constexpr UINT kIconId = 1;
// The shell may still be starting when Kopino starts with the user's session.
constexpr int kAddAttempts = 10;
constexpr DWORD kAddRetryMilliseconds = 500;

HICON LoadSmallIcon(HINSTANCE instance, const std::string& name) {
  const std::wstring resource = WideFromUtf8(name);
  auto icon = static_cast<HICON>(LoadImageW(instance, resource.c_str(), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  // A program built without the resources (a test, say) shows the system's application icon.
  return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

NOTIFYICONDATAW IconData(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = kIconId;
  return data;
}

}  // namespace

Win32TrayIcon::Win32TrayIcon(HINSTANCE instance, const TrayIconArgs& args, Win32PopupMenu& menu)
    : args_(args),
      menu_(menu),
      icon_(LoadSmallIcon(instance, args.picture)),
      taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {
  RegisterClassOnce(instance, kClassName, Procedure);
  hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"Kopino", WS_POPUP, 0, 0, 0, 0, nullptr,
                          nullptr, instance, this);
  if (!hwnd_)
    throw Error("CreateWindowExW failed for KopinoTrayWindow, error " +
                std::to_string(GetLastError()));
  for (int attempt = 1; !Add(); ++attempt) {
    if (attempt == kAddAttempts) {
      DestroyWindow(hwnd_);
      throw TrayIconRefusedError();
    }
    // Not Sleep: the popup would stay unpainted and clipboard notifications would wait.
    WaitAnsweringMessages(kAddRetryMilliseconds);
  }
}

Win32TrayIcon::~Win32TrayIcon() {
  Remove();
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

bool Win32TrayIcon::Add() {
  NOTIFYICONDATAW data = IconData(hwnd_);
  data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = icon_;
  const std::wstring tip = WideFromUtf8(args_.hint).substr(0, std::size(data.szTip) - 1);
  tip.copy(data.szTip, tip.size());
  shown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  return shown_;
}

void Win32TrayIcon::Restore() {
  // A restarted shell has an empty notification area; the icon is added again.
  if (Add()) return;
  // Refused: the shell may still hold it (the message also comes without a restart, a DPI
  // change say). Then it is still ours, to be removed at the end.
  NOTIFYICONDATAW data = IconData(hwnd_);
  shown_ = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void Win32TrayIcon::Remove() {
  if (!shown_) return;
  NOTIFYICONDATAW data = IconData(hwnd_);
  Shell_NotifyIconW(NIM_DELETE, &data);
  shown_ = false;
}

LRESULT CALLBACK Win32TrayIcon::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Win32TrayIcon*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32TrayIcon*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->Dispatch(message, wparam, lparam)
              : DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT Win32TrayIcon::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == taskbar_created_) {
    Restore();
    return 0;
  }
  switch (message) {
    case kCallbackMessage:
      // Only the left button's release; the right button, double clicks and moves do nothing.
      if (LOWORD(lparam) == WM_LBUTTONUP) OpenMenu();
      return 0;
    case WM_ENDSESSION:
      if (wparam) Remove();
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Win32TrayIcon::OpenMenu() {
  POINT at{};
  GetCursorPos(&at);
  // The menu's owner must be in front, or a click elsewhere would not close the menu.
  SetForegroundWindow(hwnd_);
  const int id = static_cast<int>(TrackPopupMenu(
      menu_.handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
      at.x, at.y, 0, hwnd_, nullptr));
  // Windows needs a message to the owner after the menu closes, or it may not open next time.
  PostMessageW(hwnd_, WM_NULL, 0, 0);
  if (id > 0) menu_.Choose(id);
}

}  // namespace kopino::desktop::win32
