// The ids of the tray menu's items, one enum for all of them.
#pragma once

namespace kopino::shell {

enum MenuItemId : int {
  O1 = 1,  // "オプション(&O)": show the Option dialog
  N2,      // "履歴のクリア(&C)": clear the history
  S1,      // "機能停止(&S)": stop or resume the functions (check mark: stopped)
  N1,      // "-": separator
  Close1,  // "終了(&Q)": quit
};

}  // namespace kopino::shell
