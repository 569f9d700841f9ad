// Global hotkeys: each Ctrl+key is grabbed by its key (KeyMap) on the root window, once for
// every state of the lock keys (Caps Lock, Num Lock, a Scroll Lock bound to a modifier), so that
// it works whichever of them is on and in every layout. When the keymap changes (setxkbmap, a
// new keyboard), the grabs move to the keys then in force. A grab another client holds
// is refused (BadAccess), and so is the registration. The grabs go through GTK's own
// connection, so that the popup can take the keyboard over from a grab that is active. The
// key's release, which the grab still holds when it comes before the popup has the keyboard,
// reaches the same window as a key-up.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

// Before Xlib, whose macros (KeyPress) would clash with the desktop's names.
#include "desktop/gtk/window_registry.h"
#include "desktop/hotkey_table.h"
#include "desktop/services.h"
#include "desktop/x11/keys_x11.h"

#include <X11/Xlib.h>
#include <gdk/gdk.h>

namespace kopino::desktop::x11 {

class X11Hotkeys final : public Hotkeys {
 public:
  X11Hotkeys(const gtk::WindowRegistry& windows, MessageBoxes& boxes, KeyMap& keys);
  ~X11Hotkeys() override;
  X11Hotkeys(const X11Hotkeys&) = delete;
  X11Hotkeys& operator=(const X11Hotkeys&) = delete;

  bool Register(WindowHandle window, int id, std::uint16_t key) override;
  void Unregister(WindowHandle window, int id) override;

  // Whether `key` (a virtual-key code) is one of the grabbed hotkeys' keys.
  bool Grabs(std::uint16_t key) const { return grabbed_.contains(key); }

 private:
  // A hotkey's key-down, or the key-up that ends it (id 0).
  struct Pressed {
    WindowHandle window;
    int id;
    std::uint16_t key = 0;
    bool ctrl = false;
  };

  std::vector<unsigned> LockCombinations() const;
  // Grabs `keycode` with Ctrl in every lock combination; false when another client holds it.
  bool Grab(KeyCode keycode);
  void Ungrab(KeyCode keycode);
  bool Grabbed(KeyCode keycode) const;
  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent*, gpointer self);
  static gboolean DeliverPressed(gpointer self);
  static gboolean Regrab(gpointer self);

  const gtk::WindowRegistry& windows_;
  MessageBoxes& boxes_;
  Display* display_;
  ::Window root_;
  KeyMap& keys_;
  std::vector<unsigned> lock_masks_;  // those the grabs in place were made with
  HotkeyTable table_;
  // The key grabbed for each hotkey's virtual key; none while no key of the keymap in force
  // could be grabbed for it.
  std::map<std::uint16_t, KeyCode> grabbed_;
  std::deque<Pressed> pressed_;
  guint delivery_ = 0;
  guint regrab_ = 0;
  gulong keys_changed_ = 0;
};

}  // namespace kopino::desktop::x11
