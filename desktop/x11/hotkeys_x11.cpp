/*
 * Register grabs a key and records it in table_ (who wants it) and grabbed_ (which keycode serves
 * it). Filter matches raw key events against both and queues them in pressed_, and DeliverPressed
 * later calls the window's WMHotKey or KeyUp under the error guard. A keymap change schedules
 * Regrab, which rebuilds grabbed_ from table_. The two idle ids, delivery_ and regrab_, are
 * nonzero while a callback is pending.
 */
#include "desktop/x11/hotkeys_x11.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "desktop/handler_guard.h"

namespace kopino::desktop::x11 {

X11Hotkeys::X11Hotkeys(const gtk::WindowRegistry& windows, MessageBoxes& boxes, KeyMap& keys)
    : windows_(windows),
      boxes_(boxes),
      display_(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())),
      root_(DefaultRootWindow(display_)),
      keys_(keys),
      lock_masks_(keys.LockMasks()) {
  gdk_window_add_filter(gdk_get_default_root_window(), &X11Hotkeys::Filter, this);
  // Once the changes of one setxkbmap (several notifications) are all in.
  keys_changed_ = g_signal_connect_swapped(gdk_keymap_get_for_display(gdk_display_get_default()),
                                           "keys-changed", G_CALLBACK(+[](X11Hotkeys* self) {
                                             if (!self->regrab_)
                                               self->regrab_ =
                                                   g_idle_add(&X11Hotkeys::Regrab, self);
                                           }),
                                           this);
}

X11Hotkeys::~X11Hotkeys() {
  g_signal_handler_disconnect(gdk_keymap_get_for_display(gdk_display_get_default()), keys_changed_);
  gdk_window_remove_filter(gdk_get_default_root_window(), &X11Hotkeys::Filter, this);
  // Pending idle callbacks hold `this`, so they have to go before the object does.
  if (delivery_) g_source_remove(delivery_);
  if (regrab_) g_source_remove(regrab_);
  for (const auto& [key, keycode] : grabbed_) Ungrab(keycode);
  XFlush(display_);
}

// Each lock doubles the list: masks 2 and 16 turn {0} into {0, 2} and then {0, 2, 16, 18}. The
// count is read before the inner loop because the list grows inside it.
std::vector<unsigned> X11Hotkeys::LockCombinations() const {
  std::vector<unsigned> masks{0};
  for (const unsigned lock : lock_masks_) {
    const std::size_t count = masks.size();
    for (std::size_t i = 0; i < count; ++i) masks.push_back(masks[i] | lock);
  }
  return masks;
}

// Asks by keycode, not by virtual key, because two virtual keys can map to the same physical key.
bool X11Hotkeys::Grabbed(KeyCode keycode) const {
  return std::any_of(grabbed_.begin(), grabbed_.end(),
                     [&](const auto& grab) { return grab.second == keycode; });
}

bool X11Hotkeys::Grab(KeyCode keycode) {
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (const unsigned locks : LockCombinations()) {
    XGrabKey(display_, keycode, ControlMask | locks, root_, False, GrabModeAsync, GrabModeAsync);
  }
  // Waits for the server's answer: BadAccess when another client holds one of the grabs.
  if (gdk_x11_display_error_trap_pop(display) == 0) return true;
  // Some combinations may have been granted before one was refused, so they are released. If the
  // keycode already serves another registration of ours, its grabs must stay.
  if (!Grabbed(keycode)) Ungrab(keycode);
  return false;
}

void X11Hotkeys::Ungrab(KeyCode keycode) {
  // In X, keycode 0 is AnyKey: ungrabbing it would release every key held with these modifiers.
  if (keycode == 0) return;
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (const unsigned locks : LockCombinations()) {
    XUngrabKey(display_, keycode, ControlMask | locks, root_);
  }
  gdk_x11_display_error_trap_pop_ignored(display);
}

bool X11Hotkeys::Register(WindowHandle window, int id, std::uint16_t key) {
  const bool letter_or_digit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  const KeyCode keycode = letter_or_digit ? keys_.KeycodeOf(key) : 0;
  if (keycode == 0) return false;
  // An unsupported or unmapped key returns above and leaves the old registration in place. From
  // here on the old one is gone, even if the grab is then refused.
  Unregister(window, id);
  if (!Grab(keycode)) return false;
  table_.Add({window, id, key});
  grabbed_[key] = keycode;
  return true;
}

void X11Hotkeys::Unregister(WindowHandle window, int id) {
  const std::optional<HotkeyRegistration> removed = table_.Remove(window, id);
  // Another registration of ours may share the key.
  if (!removed || table_.FindKey(removed->key)) return;
  const auto grab = grabbed_.find(removed->key);
  if (grab == grabbed_.end()) return;
  const KeyCode keycode = grab->second;
  grabbed_.erase(grab);
  // A different virtual key may still rely on this physical key, so the grab is dropped only with
  // its last user.
  if (!Grabbed(keycode)) {
    Ungrab(keycode);
    XFlush(display_);
  }
}

gboolean X11Hotkeys::Regrab(gpointer data) {
  auto& self = *static_cast<X11Hotkeys*>(data);
  // Cleared first, so that a later keymap change can schedule another pass.
  self.regrab_ = 0;
  // Let go of the old keys with the old locks, then take the keys of the new map.
  for (const auto& [key, keycode] : std::exchange(self.grabbed_, {})) self.Ungrab(keycode);
  self.lock_masks_ = self.keys_.LockMasks();
  for (const HotkeyRegistration& registration : self.table_.entries()) {
    // grabbed_ was emptied above, so Grabbed() counts only this pass: registrations sharing a
    // keycode grab it once.
    const KeyCode keycode = self.keys_.KeycodeOf(registration.key);
    // A key another program holds under the new map stays without a grab until the next change.
    if (keycode != 0 && (self.Grabbed(keycode) || self.Grab(keycode))) {
      self.grabbed_[registration.key] = keycode;
    }
  }
  XFlush(self.display_);
  return G_SOURCE_REMOVE;
}

GdkFilterReturn X11Hotkeys::Filter(GdkXEvent* xevent, GdkEvent*, gpointer data) {
  auto& self = *static_cast<X11Hotkeys*>(data);
  const auto& event = *static_cast<XEvent*>(xevent);
  if (event.type != KeyPress && event.type != KeyRelease) return GDK_FILTER_CONTINUE;
  unsigned modifiers = event.xkey.state;
  // Lock bits are stripped before comparing: Ctrl with a lock on mask 16 arrives as 20 and becomes
  // 4, plain ControlMask.
  for (const unsigned lock : self.lock_masks_) modifiers &= ~lock;
  const bool pressed = event.type == KeyPress;
  // A press must have Ctrl and none of Shift, Mod1 or Mod4. Releases skip the test, since Ctrl may
  // have been let go before the key.
  if (pressed && (modifiers & (ControlMask | ShiftMask | Mod1Mask | Mod4Mask)) != ControlMask) {
    return GDK_FILTER_CONTINUE;
  }
  for (const HotkeyRegistration& registration : self.table_.entries()) {
    const auto grab = self.grabbed_.find(registration.key);
    if (grab == self.grabbed_.end() || grab->second != event.xkey.keycode) continue;
    // Queued, as Windows queues its hotkey message: the handler runs after the event at hand,
    // before the next one.
    self.pressed_.push_back({registration.window, pressed ? registration.id : 0, registration.key,
                             (modifiers & ControlMask) != 0});
    if (!self.delivery_) {
      self.delivery_ = g_idle_add_full(G_PRIORITY_HIGH, &X11Hotkeys::DeliverPressed, data, nullptr);
    }
    // The first matching registration takes the event, and GDK does not process it further.
    return GDK_FILTER_REMOVE;
  }
  return GDK_FILTER_CONTINUE;
}

gboolean X11Hotkeys::DeliverPressed(gpointer data) {
  auto& self = *static_cast<X11Hotkeys*>(data);
  // Cleared before the handlers run: one may open a nested main loop, where Filter must be able to
  // schedule a new delivery.
  self.delivery_ = 0;
  while (!self.pressed_.empty()) {
    // Copied and removed before the handler is called, so a nested delivery cannot handle the same
    // entry twice.
    const Pressed pressed = self.pressed_.front();
    self.pressed_.pop_front();
    // The window is looked up by handle at delivery time; if it is no longer registered, the event
    // is dropped.
    if (WindowMessages* messages = self.windows_.Find(pressed.window)) {
      RunGuarded(
          self.boxes_,
          [&] {
            if (pressed.id != 0) {
              messages->WMHotKey(pressed.id);
            } else {
              messages->KeyUp(pressed.key, pressed.ctrl);
            }
          },
          pressed.window);
    }
  }
  return G_SOURCE_REMOVE;
}

}  // namespace kopino::desktop::x11
