// A popup menu made with CreatePopupMenu
// (https://learn.microsoft.com/windows/win32/menurc/about-menus): MF_STRING items whose "&"
// marks the accelerator, MF_SEPARATOR for "-", check marks with CheckMenuItem. The tray icon
// opens it with TrackPopupMenu and hands the chosen id to Choose.
#pragma once

#include <windows.h>

#include <functional>

#include "desktop/popup_menu.h"
#include "desktop/win32/handles_win.h"

namespace kopino::desktop::win32 {

class Win32PopupMenu final : public PopupMenu {
 public:
  // `guard` runs the command handler as the event loop runs handlers.
  Win32PopupMenu(const PopupMenuArgs& args,
                 std::function<void(const std::function<void()>&)> guard);
  Win32PopupMenu(const Win32PopupMenu&) = delete;
  Win32PopupMenu& operator=(const Win32PopupMenu&) = delete;

  bool Checked(int id) const;
  void SetChecked(int id, bool checked) override;

  HMENU handle() const { return menu_.get(); }
  // The user chose the item `id`.
  void Choose(int id);

 private:
  void Require(int id) const;  // throws std::out_of_range for an id the menu does not have

  PopupMenuArgs args_;
  std::function<void(const std::function<void()>&)> guard_;
  OwnedMenu menu_;
};

}  // namespace kopino::desktop::win32
