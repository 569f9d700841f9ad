/*
 * Builds the system menu once from the items in args_, which stay here to check ids against. The
 * check marks live in the system menu alone. A chosen id reaches on_command through guard_.
 */
#include "desktop/win32/popup_menu_win.h"

#include <stdexcept>

#include "desktop/errors.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {

Win32PopupMenu::Win32PopupMenu(const PopupMenuArgs& args,
                               std::function<void(const std::function<void()>&)> guard)
    : args_(args), guard_(std::move(guard)), menu_(CreatePopupMenu()) {
  if (!menu_) throw Error("CreatePopupMenu failed");
  for (const MenuItem& item : args_.items) {
    if (item.caption == kMenuSeparator) {
      AppendMenuW(menu_.get(), MF_SEPARATOR, 0, nullptr);
    } else {
      // Ids must be above 0: TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing was chosen.
      AppendMenuW(menu_.get(), MF_STRING, static_cast<UINT_PTR>(item.id),
                  WideFromUtf8(item.caption).c_str());
    }
  }
}

void Win32PopupMenu::Require(int id) const {
  for (const MenuItem& item : args_.items) {
    if (item.id == id && item.caption != kMenuSeparator) return;
  }
  throw std::out_of_range("the menu has no item " + std::to_string(id));
}

bool Win32PopupMenu::Checked(int id) const {
  // For an unknown id GetMenuState returns -1, whose bits include MF_CHECKED, so it would read as
  // checked.
  Require(id);
  return (GetMenuState(menu_.get(), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void Win32PopupMenu::SetChecked(int id, bool checked) {
  Require(id);
  CheckMenuItem(menu_.get(), static_cast<UINT>(id),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Win32PopupMenu::Choose(int id) {
  if (args_.on_command) guard_([&] { args_.on_command(id); });
}

}  // namespace kopino::desktop::win32
