// Hotkeys where a program may not grab keys (Wayland). The compositor's own key bindings run
// `kopino --select` or `kopino --formula`, whose trigger reaches us through the trigger's socket;
// where the session has a GlobalShortcuts portal, the two chords are registered there too, with
// the letter and digit in force as the preferred triggers, and an activation is a trigger as
// well. A trigger is the hotkey of its kind: the registered Ctrl+letter for Select, the
// registered Ctrl+digit for the formula. No one else can hold a binding of ours, so a
// registration is never refused; a trigger whose hotkey is not registered (stopped, or no formula
// key) does nothing.
#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/gtk/window_registry.h"
#include "desktop/hotkey_table.h"
#include "desktop/linux/portal_shortcuts.h"
#include "desktop/linux/trigger_linux.h"
#include "desktop/services.h"

namespace kopino::desktop::linux_desktop {

class WaylandHotkeys final : public Hotkeys {
 public:
  // The trigger's socket is made in `runtime_dir` ($XDG_RUNTIME_DIR); `bus` is the session bus
  // the portal is asked on (null: none, and no portal). `popup` names the window holding the
  // keyboard for itself now, kNoWindow for none. Throws Error when there is no runtime folder or
  // another Kopino listens there.
  WaylandHotkeys(const char* runtime_dir, GDBusConnection* bus, const gtk::WindowRegistry& windows,
                 MessageBoxes& boxes, std::function<WindowHandle()> popup);

  bool Register(WindowHandle window, int id, std::uint16_t key) override;
  void Unregister(WindowHandle window, int id) override;

  // Delivers the trigger as its hotkey's WMHotKey, through the handler guard. While the popup
  // holds the keyboard, the compositor still runs the Select chord's binding and its key-up
  // reaches no one: a Select trigger is then the popup's tap of its letter.
  void Fire(Trigger trigger);

 private:
  void ChordsMayHaveChanged();

  const gtk::WindowRegistry& windows_;
  MessageBoxes& boxes_;
  std::function<WindowHandle()> popup_;
  HotkeyTable table_;
  // The letter and digit in force as the portal last heard them (none: not registered).
  std::optional<char> letter_;
  std::optional<char> digit_;
  TriggerServer triggers_;
  std::unique_ptr<PortalShortcuts> portal_;
};

}  // namespace kopino::desktop::linux_desktop
