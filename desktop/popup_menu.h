// A popup menu of command items. An item's caption "-" makes a separator; "&" before a letter
// makes that letter the item's accelerator, which chooses it while the menu is open. Choosing
// an item reports its id; an item may carry a check mark.
// Win32: CreatePopupMenu with MF_STRING / MF_SEPARATOR items, opened with TrackPopupMenu
// (TPM_RETURNCMD) and the id dispatched through the handler guard after the menu closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kopino::desktop {

inline constexpr char kMenuSeparator[] = "-";

struct MenuItem {
  int id = 0;  // above 0; the separator's is not used
  std::string caption{};
};

struct PopupMenuArgs {
  std::vector<MenuItem> items{};
  std::function<void(int id)> on_command{};  // the user chose the item `id`
};

class PopupMenu {
 public:
  virtual ~PopupMenu() = default;
  // Throws std::out_of_range for an id the menu does not have.
  virtual void SetChecked(int id, bool checked) = 0;
};

}  // namespace kopino::desktop
