// The tray icon and its menu as they look: the hint, the picture and the five items.
#pragma once

#include <string_view>

#include "desktop/popup_menu.h"
#include "desktop/tray_icon.h"

namespace kopino::shell {

inline constexpr std::string_view kTrayHint = "Kopino";
// The 16x16 picture of the icon; the Win32 side's resources supply it under this name.
inline constexpr std::string_view kTrayPicture = "KOPINO_TRAY";

// The five items in their order; no handler attached yet.
desktop::PopupMenuArgs TrayMenuLayout();
desktop::TrayIconArgs TrayIconLayout();

}  // namespace kopino::shell
