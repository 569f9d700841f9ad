#include "desktop/wayland/wayland_desktop_gtk.h"

#include <gio/gio.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "desktop/gtk/application_gtk.h"
#include "desktop/gtk/message_boxes_gtk.h"
#include "desktop/gtk/shell_gtk.h"
#include "desktop/gtk/start_gtk.h"
#include "desktop/gtk/window_gtk.h"
#include "desktop/handler_guard.h"
#include "desktop/linux/announced_clipboard_changes.h"
#include "desktop/linux/portal_shortcuts.h"
#include "desktop/linux/trigger_linux.h"
#include "desktop/linux/triggered_hotkeys.h"
#include "desktop/wayland/clipboard_wayland.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/keyboard_wayland.h"
#include "desktop/wayland/window_system_wayland.h"

namespace kopino::desktop::wayland {
namespace {

using linux_desktop::Trigger;

std::string TriggerPath() {
  const std::optional<std::string> path =
      linux_desktop::TriggerSocketPath(std::getenv("XDG_RUNTIME_DIR"));
  if (!path) throw Error("XDG_RUNTIME_DIR is not set: the key bindings could not reach Kopino");
  return *path;
}

class WaylandDesktop final : public Desktop {
 public:
  explicit WaylandDesktop(std::unique_ptr<WaylandConnection> connection)
      : connection_(std::move(connection)) {
    application_.WatchFocus(window_system_);
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      portal_ = std::make_unique<linux_desktop::PortalShortcuts>(
          bus, [this](Trigger trigger) { OnTrigger(trigger); });
      g_object_unref(bus);
      hotkeys_.SetOnChordsChanged([this](const linux_desktop::TriggeredHotkeys::Chords& chords) {
        portal_->Bind(chords.letter, chords.digit);
      });
    }
  }

  Clipboard& clipboard() override { return clipboard_; }
  ClipboardChanges& clipboard_changes() override { return clipboard_changes_; }
  Hotkeys& hotkeys() override { return hotkeys_; }
  Keyboard& keyboard() override { return keyboard_; }
  MessageBoxes& message_boxes() override { return message_boxes_; }
  Shell& shell() override { return shell_; }
  Application& application() override { return application_; }

  std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) override {
    return std::make_unique<gtk::GtkDesktopWindow>(spec, messages, windows_, message_boxes_,
                                                   application_, window_system_);
  }

 private:
  // While the popup holds the keyboard, the compositor still runs the binding of the Select
  // chord, and its key-up reaches no one: the trigger is the popup's tap.
  void OnTrigger(Trigger trigger) {
    const WindowHandle popup = window_system_.holder();
    const std::optional<char> letter = hotkeys_.chords().letter;
    if (trigger == Trigger::kSelect && popup != kNoWindow && letter) {
      if (WindowMessages* messages = windows_.Find(popup)) {
        const auto key =
            static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(*letter)));
        RunGuarded(
            message_boxes_, [&] { messages->KeyUp(key, true); }, popup);
      }
      return;
    }
    hotkeys_.Fire(trigger);
  }

  std::unique_ptr<WaylandConnection> connection_;
  gtk::GtkDesktopApplication application_;
  gtk::GtkMessageBoxes message_boxes_{application_};
  gtk::WindowRegistry windows_;
  WaylandWindowSystem window_system_;
  WaylandClipboard clipboard_{*connection_};
  linux_desktop::AnnouncedClipboardChanges clipboard_changes_{clipboard_, message_boxes_};
  linux_desktop::TriggeredHotkeys hotkeys_{
      [this](WindowHandle handle) { return windows_.Find(handle); }, message_boxes_};
  linux_desktop::TriggerServer triggers_{TriggerPath(),
                                         [this](Trigger trigger) { OnTrigger(trigger); }};
  WaylandKeyboard keyboard_{*connection_, window_system_};
  gtk::GtkShell shell_;
  std::unique_ptr<linux_desktop::PortalShortcuts> portal_;
};

}  // namespace

std::unique_ptr<Desktop> MakeWaylandDesktop() {
  auto connection = std::make_unique<WaylandConnection>();
  if (!gtk::StartGtk("wayland")) throw NoCompositorError("cannot open the Wayland display");
  if (!connection->data_control()) throw NoDataControlError(std::string(kNeedsDataControl));
  return std::make_unique<WaylandDesktop>(std::move(connection));
}

}  // namespace kopino::desktop::wayland
