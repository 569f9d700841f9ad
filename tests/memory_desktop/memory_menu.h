// The in-memory popup menu and tray icon. A left click on the icon opens its menu at the mouse;
// the user then chooses an item (by click or accelerator) or dismisses the menu.
#pragma once

#include <optional>
#include <string>

#include "desktop/control_factory.h"

namespace kopino::desktop::memory {

class MemoryControlFactory;
class MemoryTray;

class MemoryPopupMenu final : public PopupMenu {
 public:
  MemoryPopupMenu(MemoryControlFactory& factory, const PopupMenuArgs& args)
      : factory_(factory), args_(args), checked_(args.items.size(), false) {}

  bool Checked(int id) const;
  void SetChecked(int id, bool checked) override;

  // Whether `id` names an item (not a separator).
  bool HasItem(int id) const;

  const PopupMenuArgs& Args() const { return args_; }
  MemoryControlFactory& Factory() const { return factory_; }
  // Where the menu is open, if it is.
  std::optional<Point> OpenAt() const { return open_at_; }
  void Open(Point at) { open_at_ = at; }
  void Close() { open_at_.reset(); }
  // The item whose caption marks `letter` as its accelerator ("&O"), letter case ignored;
  // nullopt when none does.
  std::optional<int> IdOfAccelerator(char letter) const;

 private:
  std::size_t IndexOf(int id) const;  // throws std::out_of_range

  MemoryControlFactory& factory_;
  PopupMenuArgs args_;
  std::vector<bool> checked_;
  std::optional<Point> open_at_;
};

class MemoryTrayIcon final : public TrayIcon {
 public:
  // Adds itself to `tray`; throws TrayIconRefusedError when the tray refuses.
  MemoryTrayIcon(MemoryTray& tray, const TrayIconArgs& args, MemoryPopupMenu& menu);
  ~MemoryTrayIcon() override;
  MemoryTrayIcon(const MemoryTrayIcon&) = delete;
  MemoryTrayIcon& operator=(const MemoryTrayIcon&) = delete;

  std::string Hint() const { return args_.hint; }
  const TrayIconArgs& Args() const { return args_; }
  MemoryPopupMenu& Menu() const { return menu_; }
  bool Shown() const;  // in the notification area now

 private:
  MemoryTray& tray_;
  TrayIconArgs args_;
  MemoryPopupMenu& menu_;
};

}  // namespace kopino::desktop::memory
