#include "shell/tray_layout.h"

#include <string>

#include "shell/command_ids.h"

namespace kopino::shell {

desktop::PopupMenuArgs PopupMenu1Args() {
  desktop::PopupMenuArgs args;
  using enum TrayCommand;
  args.items = {
      {MenuId(O1), "オプション(&O)"}, {MenuId(N2), "履歴のクリア(&C)"},
      {MenuId(S1), "機能停止(&S)"},   {MenuId(N1), desktop::kMenuSeparator},
      {MenuId(Close1), "終了(&Q)"},
  };
  return args;
}

desktop::TrayIconArgs TrayIcon1Args() {
  return {std::string(kTrayHint), std::string(kTrayPicture)};
}

}  // namespace kopino::shell
