// The notification-area icon, with Shell_NotifyIconW
// (https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-shell_notifyiconw). It
// has a hidden top-level window of its own: the icon's callback messages, the shell's
// "TaskbarCreated" broadcast (top-level windows only) and WM_ENDSESSION reach it, and it owns
// the menu while it is open.
#pragma once

#include <windows.h>

#include "desktop/tray_icon.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/popup_menu_win.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

class Win32Application;

class Win32TrayIcon final : public TrayIcon, private WindowBase {
 public:
  // Adds the icon, retrying for a few seconds while the shell refuses it (it may not be up
  // yet at log-on); throws TrayIconRefusedError when it still refuses. A click brings
  // `application`'s active window to the front before the menu opens.
  Win32TrayIcon(HINSTANCE instance, const TrayIconArgs& args, Win32PopupMenu& menu,
                const Win32Application& application);
  ~Win32TrayIcon() override;
  Win32TrayIcon(const Win32TrayIcon&) = delete;
  Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

  std::string Hint() const { return args_.hint; }
  using WindowBase::hwnd;
  HICON picture() const { return loaded_ ? loaded_.get() : shared_icon_; }

  static constexpr UINT kCallbackMessage = WM_APP + 20;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool Add();
  // After "TaskbarCreated": adds the icon again, or keeps the one the shell still shows.
  void Restore();
  void Remove();
  void OpenMenu();

  TrayIconArgs args_;
  Win32PopupMenu& menu_;
  const Win32Application& application_;
  // The icon's picture from the resources, released with the icon; the system's shared
  // application icon, which must not be released, stands in for a program without them.
  OwnedIcon loaded_;
  HICON shared_icon_ = nullptr;
  UINT taskbar_created_;
  bool shown_ = false;
};

}  // namespace kopino::desktop::win32
