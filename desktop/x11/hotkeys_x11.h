// Global hotkeys: each Ctrl+key is grabbed on the root window, once for every state of Caps
// Lock and Num Lock, so that it works whichever of them is on. A grab another client holds
// is refused (BadAccess), and so is the registration. The grabs go through GTK's own
// connection, so that the popup can take the keyboard over from a grab that is active. The
// key's release, which the grab still holds when it comes before the popup has the keyboard,
// reaches the same window as a key-up.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/services.h"
#include "desktop/x11/window_registry.h"

#include <X11/Xlib.h>
#include <gdk/gdk.h>

namespace kopino::desktop::x11 {

class X11Hotkeys final : public Hotkeys {
 public:
  X11Hotkeys(const WindowRegistry& windows, MessageBoxes& boxes);
  ~X11Hotkeys() override;
  X11Hotkeys(const X11Hotkeys&) = delete;
  X11Hotkeys& operator=(const X11Hotkeys&) = delete;

  bool Register(WindowHandle window, int id, std::uint16_t key) override;
  void Unregister(WindowHandle window, int id) override;

  // Whether `key` (a virtual-key code) is one of the grabbed hotkeys' keys.
  bool Grabs(std::uint16_t key) const {
    for (const auto& grabbed : keys_) {
      if (grabbed.second == key) return true;
    }
    return false;
  }

 private:
  struct Registration {
    WindowHandle window;
    int id;
    KeyCode keycode;
  };
  // A hotkey's key-down, or the key-up that ends it (id 0).
  struct Pressed {
    WindowHandle window;
    int id;
    std::uint16_t key = 0;
    bool ctrl = false;
  };

  std::vector<unsigned> LockCombinations() const;
  void Ungrab(KeyCode keycode);
  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent*, gpointer self);
  static gboolean DeliverPressed(gpointer self);

  const WindowRegistry& windows_;
  MessageBoxes& boxes_;
  Display* display_;
  ::Window root_;
  unsigned num_lock_mask_;
  std::vector<Registration> registrations_;
  std::vector<std::pair<KeyCode, std::uint16_t>> keys_;  // the virtual key of each grabbed code
  std::deque<Pressed> pressed_;
  guint delivery_ = 0;
};

}  // namespace kopino::desktop::x11
