// The tray menu's commands, one enum for all of them; the menu carries them as item ids.
#pragma once

namespace kopino::shell {

enum class TrayCommand : int {
  kOptions = 1,   // "オプション(&O)": show the Option dialog
  kClearHistory,  // "履歴のクリア(&C)": clear the history
  kStop,          // "機能停止(&S)": stop or resume the functions (check mark: stopped)
  kSeparator,     // "-": separator
  kQuit,          // "終了(&Q)": quit
};

// The menu item id of a command.
constexpr int MenuId(TrayCommand command) {
  return static_cast<int>(command);
}

}  // namespace kopino::shell
