#include "desktop/wayland/tray_wayland.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <libayatana-appindicator/app-indicator.h>
#include <unistd.h>

#include "desktop/gtk/app_icon_gtk.h"

namespace kopino::desktop::wayland {
namespace {

bool WatcherRuns() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", "org.kde.StatusNotifierWatcher"), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
  gboolean owned = FALSE;
  if (reply) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return owned;
}

// The host draws the item by its icon's name: ours is written into a folder of our own in the
// runtime folder, which the item names as its theme path. Empty when it cannot be written.
std::string WriteIcon() {
  const std::string folder =
      std::string(g_get_user_runtime_dir()) + "/kopino-icon-" + std::to_string(getpid());
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return {};
  GdkPixbuf* icon = gtk::AppIcon(64);
  if (!icon) return {};
  const std::string file = folder + "/kopino.png";
  const bool saved = gdk_pixbuf_save(icon, file.c_str(), "png", nullptr, nullptr);
  g_object_unref(icon);
  return saved ? folder : std::string();
}

}  // namespace

StatusNotifierTray::StatusNotifierTray(const TrayIconArgs& args, gtk::GtkPopupMenuControl& menu)
    : indicator_(nullptr) {
  if (!gtk::AwaitTrayHost(&WatcherRuns)) throw TrayIconRefusedError();
  icon_folder_ = WriteIcon();
  AppIndicator* indicator =
      app_indicator_new("kopino", icon_folder_.empty() ? "edit-paste" : "kopino",
                        APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  if (!icon_folder_.empty()) app_indicator_set_icon_theme_path(indicator, icon_folder_.c_str());
  app_indicator_set_title(indicator, args.hint.c_str());
  app_indicator_set_menu(indicator, GTK_MENU(menu.menu()));
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);
  indicator_ = indicator;
}

StatusNotifierTray::~StatusNotifierTray() {
  auto* indicator = static_cast<AppIndicator*>(indicator_);
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_PASSIVE);
  g_object_unref(indicator);
  if (!icon_folder_.empty()) {
    g_unlink((icon_folder_ + "/kopino.png").c_str());
    g_rmdir(icon_folder_.c_str());
  }
}

}  // namespace kopino::desktop::wayland
