/*
 * Puts the Wayland parts together into one Desktop. MakeWaylandDesktop opens the connection,
 * starts GTK, checks for data-control and looks up the session bus, and then hands the connection
 * to WaylandDesktop, which builds the clipboard, hotkeys, keyboard and window system around it.
 */
#include "desktop/wayland/wayland_desktop_gtk.h"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/gtk/desktop_gtk.h"
#include "desktop/gtk/start_gtk.h"
#include "desktop/linux/announced_clipboard_changes.h"
#include "desktop/linux/wayland_hotkeys.h"
#include "desktop/wayland/clipboard_wayland.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/keyboard_wayland.h"
#include "desktop/wayland/window_system_wayland.h"

namespace kopino::desktop::wayland {
namespace {

// The order of the members is the order of their construction: connection_ comes first because the
// window system and the clipboard take a reference to it, and clipboard_changes_ follows the
// clipboard it refers to. Destruction runs the other way, so the connection goes last.
class WaylandDesktop final : public gtk::GtkDesktop {
 public:
  // `bus` is the session bus, null where there is none.
  WaylandDesktop(std::unique_ptr<WaylandConnection> connection, GDBusConnection* bus)
      : connection_(std::move(connection)),
        hotkeys_(std::getenv("XDG_RUNTIME_DIR"), bus, windows_, message_boxes_,
                 [this] { return window_system_.holder(); }) {
    application_.WatchFocus(window_system_);
  }

  Clipboard& clipboard() override { return clipboard_; }
  ClipboardChanges& clipboard_changes() override { return clipboard_changes_; }
  Hotkeys& hotkeys() override { return hotkeys_; }
  Keyboard& keyboard() override { return keyboard_; }

 private:
  gtk::WindowSystem& window_system() override { return window_system_; }

  std::unique_ptr<WaylandConnection> connection_;
  WaylandWindowSystem window_system_{*connection_};
  WaylandClipboard clipboard_{*connection_};
  linux_desktop::AnnouncedClipboardChanges clipboard_changes_{clipboard_, message_boxes_};
  linux_desktop::WaylandHotkeys hotkeys_;
  WaylandKeyboard keyboard_{window_system_};
};

}  // namespace

std::unique_ptr<Desktop> MakeWaylandDesktop() {
  auto connection = std::make_unique<WaylandConnection>();
  if (!gtk::StartGtk("wayland")) throw NoCompositorError("cannot open the Wayland display");
  if (!connection->data_control()) throw NoDataControlError(std::string(kNeedsDataControl));
  // A failed lookup gives null, for which unique_ptr does not call g_object_unref.
  const std::unique_ptr<GDBusConnection, decltype(&g_object_unref)> bus(
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr), &g_object_unref);
  return std::make_unique<WaylandDesktop>(std::move(connection), bus.get());
}

}  // namespace kopino::desktop::wayland
