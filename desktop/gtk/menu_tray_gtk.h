// The tray menu as a GtkMenu, and the tray icon as a GtkStatusIcon: the freedesktop system-tray
// protocol (XEmbed), which the tray hosts of X11 desktops speak. Clicking the icon with the
// left button opens the menu at the icon; choosing an item reports its id once the menu has
// closed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/gtk/controls_gtk.h"
#include "desktop/popup_menu.h"
#include "desktop/tray_icon.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

// Whether `host_runs` says yes within five seconds: a tray host starting with the session may
// come up a moment after Kopino, and gets as long as the Windows program gives the shell.
bool AwaitTrayHost(const std::function<bool()>& host_runs);

class GtkPopupMenuControl final : public PopupMenu {
 public:
  GtkPopupMenuControl(const PopupMenuArgs& args, Guard guard);
  ~GtkPopupMenuControl() override;
  // The menu's widgets are made at the first need of them: no one opens the menu before the
  // tray icon is there, and the icon comes first.
  GtkWidget* menu();

  void SetChecked(int id, bool checked) override;

 private:
  static gboolean Dispatch(gpointer self);
  GtkWidget* ItemOf(int id);
  bool Checked(int id);

  std::vector<MenuItem> items_made_at_first_need_;
  std::function<void(int)> on_command_;
  Guard guard_;
  GtkWidget* menu_ = nullptr;
  std::map<int, GtkWidget*> items_;
  int chosen_ = 0;
  guint dispatch_ = 0;
};

class GtkTrayIconControl final : public TrayIcon {
 public:
  // A status icon showing Kopino's picture in the tray, for the constructor below.
  static GtkStatusIcon* NewIcon();
  // Gives `icon` (NewIcon's, taken over) its hint and its menu. `bring_to_front` runs before the
  // menu opens; `host_runs` says whether a tray host runs.
  GtkTrayIconControl(GtkStatusIcon* icon, const TrayIconArgs& args, GtkPopupMenuControl& menu,
                     std::function<void()> bring_to_front, const std::function<bool()>& host_runs);
  ~GtkTrayIconControl() override;

 private:
  static void OnEmbedded(GObject* icon, GParamSpec*, gpointer self);

  GtkPopupMenuControl& menu_;
  std::function<void()> bring_to_front_;
  GObject* icon_;
  guint make_menu_ = 0;  // the menu made once the icon is embedded, before the first click
};

}  // namespace kopino::desktop::gtk
