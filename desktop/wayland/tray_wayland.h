// The tray icon on Wayland: a StatusNotifierItem (libayatana-appindicator3), the tray of KDE
// Plasma, waybar, sfwbar and GNOME's AppIndicator extension, with the tray menu exported over
// D-Bus as it is (its accelerators and check mark included). The host shows the menu on a
// click itself. Without a StatusNotifierWatcher on the session bus within five seconds the
// icon is refused, as on X11 without a tray host.
#pragma once

#include <string>

#include "desktop/gtk/menu_tray_gtk.h"
#include "desktop/tray_icon.h"

namespace kopino::desktop::wayland {

class StatusNotifierTray final : public TrayIcon {
 public:
  // Throws TrayIconRefusedError.
  StatusNotifierTray(const TrayIconArgs& args, gtk::GtkPopupMenuControl& menu);
  ~StatusNotifierTray() override;
  StatusNotifierTray(const StatusNotifierTray&) = delete;
  StatusNotifierTray& operator=(const StatusNotifierTray&) = delete;

 private:
  void* indicator_;
  std::string icon_folder_;
};

}  // namespace kopino::desktop::wayland
