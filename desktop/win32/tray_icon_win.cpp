#include "desktop/win32/tray_icon_win.h"

#include <windows.h>

#include <shellapi.h>

#include "desktop/errors.h"
#include "desktop/win32/application_win.h"
#include "desktop/win32/message_wait_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoTrayWindow";
constexpr UINT kIconId = 1;
// The shell may still be starting when Kopino starts with the user's session.
constexpr int kAddAttempts = 10;
constexpr DWORD kAddRetryMilliseconds = 500;

HICON LoadSmallIcon(HINSTANCE instance, const std::string& name) {
  const std::wstring resource = WideFromUtf8(name);
  return static_cast<HICON>(LoadImageW(instance, resource.c_str(), IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                       LR_DEFAULTCOLOR));
}

NOTIFYICONDATAW IconData(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = kIconId;
  return data;
}

}  // namespace

Win32TrayIcon::Win32TrayIcon(HINSTANCE instance, const TrayIconArgs& args, Win32PopupMenu& menu,
                             const Win32Application& application)
    : args_(args),
      menu_(menu),
      application_(application),
      loaded_(LoadSmallIcon(instance, args.picture)),
      taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {
  // A program built without the resources (a test, say) shows the system's application icon.
  if (!loaded_) shared_icon_ = LoadIconW(nullptr, IDI_APPLICATION);
  CreateOwnWindow({.window_class = kClassName,
                   .text = L"Kopino",
                   .style = WS_POPUP,
                   .ex_style = WS_EX_TOOLWINDOW,
                   .instance = instance});
  for (int attempt = 1; !Add(); ++attempt) {
    if (attempt == kAddAttempts) {
      DestroyOwnWindow();
      throw TrayIconRefusedError();
    }
    // Not Sleep: the popup would stay unpainted and clipboard notifications would wait.
    WaitAnsweringMessages(kAddRetryMilliseconds);
  }
}

Win32TrayIcon::~Win32TrayIcon() {
  Remove();
  DestroyOwnWindow();
}

bool Win32TrayIcon::Add() {
  NOTIFYICONDATAW data = IconData(hwnd_);
  data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = picture();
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

LRESULT Win32TrayIcon::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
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
  // The application's active window comes to the front first (an Option dialog covered by
  // other windows, say); it owns the menu then. The menu's owner must be in front, or a click
  // elsewhere would not close the menu.
  HWND owner = application_.ActiveWindow();
  if (!owner) owner = hwnd_;
  SetForegroundWindow(owner);
  const int id = static_cast<int>(TrackPopupMenu(
      menu_.handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
      at.x, at.y, 0, owner, nullptr));
  // Windows needs a message to the owner after the menu closes, or it may not open next time.
  PostMessageW(owner, WM_NULL, 0, 0);
  if (id > 0) menu_.Choose(id);
}

}  // namespace kopino::desktop::win32
