#include "shell/tray_layout.h"

#include <string>

#include "shell/command_ids.h"

namespace kopino::shell {

desktop::PopupMenuArgs PopupMenu1Args() {
  desktop::PopupMenuArgs args;
  args.items = {
      {O1, "オプション(&O)"},        {N2, "履歴のクリア(&C)"}, {S1, "機能停止(&S)"},
      {N1, desktop::kMenuSeparator}, {Close1, "終了(&Q)"},
  };
  return args;
}

desktop::TrayIconArgs TrayIcon1Args() {
  return {std::string(kTrayHint), std::string(kTrayPicture)};
}

}  // namespace kopino::shell
