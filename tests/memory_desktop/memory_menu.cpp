/*
 * Looks up popup menu items by walking the item list, and keeps a tray icon in the tray for as
 * long as its object lives. Check marks lie in a vector parallel to the items, so they are reached
 * by item position, and separator ids count as absent.
 */
#include "tests/memory_desktop/memory_menu.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "tests/memory_desktop/memory_tray.h"

namespace kopino::desktop::memory {

bool MemoryPopupMenu::Checked(int id) const {
  return checked_[IndexOf(id)];
}

void MemoryPopupMenu::SetChecked(int id, bool checked) {
  checked_[IndexOf(id)] = checked;
}

bool MemoryPopupMenu::HasItem(int id) const {
  for (const MenuItem& item : args_.items) {
    if (item.id == id && item.caption != kMenuSeparator) return true;
  }
  return false;
}

std::optional<int> MemoryPopupMenu::IdOfAccelerator(char letter) const {
  const auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
  for (const MenuItem& item : args_.items) {
    // Only the first ampersand counts: in "E&xit" it is at 1, so x or X matches. One that ends the
    // caption marks nothing.
    const std::size_t amp = item.caption.find('&');
    if (amp != std::string::npos && amp + 1 < item.caption.size() &&
        upper(item.caption[amp + 1]) == upper(letter)) {
      return item.id;
    }
  }
  return std::nullopt;
}

std::size_t MemoryPopupMenu::IndexOf(int id) const {
  for (std::size_t i = 0; i < args_.items.size(); ++i) {
    if (args_.items[i].id == id && args_.items[i].caption != kMenuSeparator) return i;
  }
  throw std::out_of_range("no menu item " + std::to_string(id));
}

MemoryTrayIcon::MemoryTrayIcon(MemoryTray& tray, const TrayIconArgs& args, MemoryPopupMenu& menu)
    : tray_(tray), args_(args), menu_(menu) {
  // When the tray refuses, the exception leaves the constructor, so the destructor and its Forget
  // do not run.
  tray_.Add(*this);
}

MemoryTrayIcon::~MemoryTrayIcon() {
  tray_.Forget(*this);
}

bool MemoryTrayIcon::Shown() const {
  return std::ranges::find(tray_.Icons(), this) != tray_.Icons().end();
}

}  // namespace kopino::desktop::memory
