#include "desktop/gtk/shell_gtk.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <string>

#include "desktop/errors.h"

namespace kopino::desktop::gtk {

void GtkShell::OpenAddress(std::string_view address) {
  std::string target(address);
  char program[] = "xdg-open";
  char* argv[] = {program, target.data(), nullptr};
  // GLib reaps the child. What xdg-open then does is not looked at, but a session without it
  // (xdg-utils not installed) would leave the click doing nothing at all.
  GError* error = nullptr;
  if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                     &error)) {
    const std::string message = target + " を開けません: " + error->message;
    g_error_free(error);
    throw Error(message);
  }
}

Size GtkShell::PrimaryScreenSize() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return {};
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  return {area.width, area.height};
}

}  // namespace kopino::desktop::gtk
