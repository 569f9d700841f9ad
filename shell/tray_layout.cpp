/*
 * Describes the menu and the icon as plain values, pairing each text with the number that
 * Tray::Command later switches on; Tray adds the handler before making the menu.
 */
#include "shell/tray_layout.h"

#include <string>

#include "shell/command_ids.h"

namespace kopino::shell {

desktop::PopupMenuArgs TrayMenuLayout() {
  desktop::PopupMenuArgs args;
  using enum TrayCommand;
  args.items = {
      {MenuId(kOptions), "オプション(&O)"}, {MenuId(kClearHistory), "履歴のクリア(&C)"},
      {MenuId(kStop), "機能停止(&S)"},      {MenuId(kSeparator), desktop::kMenuSeparator},
      {MenuId(kQuit), "終了(&Q)"},
  };
  return args;
}

desktop::TrayIconArgs TrayIconLayout() {
  return {std::string(kTrayHint), std::string(kTrayPicture)};
}

}  // namespace kopino::shell
