// The notification-area icon, with Shell_NotifyIconW
// (https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-shell_notifyiconw). It
// has a hidden top-level window of its own: the icon's callback messages, the shell's
// "TaskbarCreated" broadcast (top-level windows only) and WM_ENDSESSION reach it, and it owns
// the menu while it is open.
#pragma once

#include <windows.h>

#include "desktop/tray_icon.h"
#include "desktop/win32/popup_menu_win.h"

namespace kopino::desktop::win32 {

class Win32TrayIcon final : public TrayIcon {
 public:
  // Adds the icon, retrying for a few seconds while the shell refuses it (it may not be up
  // yet at log-on); throws TrayIconRefusedError when it still refuses.
  Win32TrayIcon(HINSTANCE instance, const TrayIconArgs& args, Win32PopupMenu& menu);
  ~Win32TrayIcon() override;
  Win32TrayIcon(const Win32TrayIcon&) = delete;
  Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

  std::string Hint() const override { return args_.hint; }
  HWND hwnd() const { return hwnd_; }

  static constexpr UINT kCallbackMessage = WM_APP + 20;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Dispatch(UINT message, WPARAM wparam, LPARAM lparam);
  bool Add();
  // After "TaskbarCreated": adds the icon again, or keeps the one the shell still shows.
  void Restore();
  void Remove();
  void OpenMenu();

  TrayIconArgs args_;
  Win32PopupMenu& menu_;
  HICON icon_ = nullptr;
  HWND hwnd_ = nullptr;
  UINT taskbar_created_;
  bool shown_ = false;
};

}  // namespace kopino::desktop::win32
