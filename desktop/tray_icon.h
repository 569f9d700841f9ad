// The application's icon in the notification area, with its tooltip and its menu.
//
// The icon is added when it is made; when the desktop refuses (the shell is not up yet, say),
// the Win32 side retries for a few seconds before it gives up with TrayIconRefusedError.
// Releasing the left mouse button over the icon brings the application's active window, if
// there is one, to the front and opens the menu with its top-left corner at the mouse; the
// right button, a double click and mouse movement do nothing, and no click restores a window.
// The icon adds itself again when the shell restarts (the "TaskbarCreated" message), and is
// removed when its window is destroyed and when the user logs off or the system shuts down.
#pragma once

#include <string>
#include <string_view>

#include "desktop/errors.h"

namespace kopino::desktop {

inline constexpr std::string_view kTrayIconRefused = "Cannot Create System Shell Notification Icon";

class TrayIconRefusedError : public Error {
 public:
  TrayIconRefusedError() : Error(std::string(kTrayIconRefused)) {}
};

struct TrayIconArgs {
  std::string hint{};     // the tooltip
  std::string picture{};  // name of the 16x16 icon resource; the Win32 side supplies the pictures
};

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
};

}  // namespace kopino::desktop
