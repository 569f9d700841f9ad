#include "desktop/x11/hotkeys_x11.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <algorithm>

#include "desktop/handler_guard.h"
#include "desktop/x11/keys_x11.h"

namespace kopino::desktop::x11 {
namespace {

// The modifier bit Num Lock sets: it differs between keyboard maps, so it is looked up.
unsigned NumLockMask(Display* display) {
  const KeyCode num_lock = XKeysymToKeycode(display, XK_Num_Lock);
  if (num_lock == 0) return 0;
  XModifierKeymap* map = XGetModifierMapping(display);
  unsigned mask = 0;
  for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      if (map->modifiermap[modifier * map->max_keypermod + k] == num_lock) {
        mask = 1u << modifier;
        break;
      }
    }
  }
  XFreeModifiermap(map);
  return mask;
}

}  // namespace

X11Hotkeys::X11Hotkeys(const WindowRegistry& windows, MessageBoxes& boxes)
    : windows_(windows),
      boxes_(boxes),
      display_(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())),
      root_(DefaultRootWindow(display_)),
      num_lock_mask_(NumLockMask(display_)) {
  gdk_window_add_filter(gdk_get_default_root_window(), &X11Hotkeys::Filter, this);
}

X11Hotkeys::~X11Hotkeys() {
  gdk_window_remove_filter(gdk_get_default_root_window(), &X11Hotkeys::Filter, this);
  if (delivery_) g_source_remove(delivery_);
  for (const Registration& registration : registrations_) Ungrab(registration.keycode);
  XFlush(display_);
}

std::vector<unsigned> X11Hotkeys::LockCombinations() const {
  std::vector<unsigned> masks{0, LockMask};
  if (num_lock_mask_ != 0) {
    masks.push_back(num_lock_mask_);
    masks.push_back(num_lock_mask_ | LockMask);
  }
  return masks;
}

void X11Hotkeys::Ungrab(KeyCode keycode) {
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (const unsigned locks : LockCombinations()) {
    XUngrabKey(display_, keycode, ControlMask | locks, root_);
  }
  gdk_x11_display_error_trap_pop_ignored(display);
}

bool X11Hotkeys::Register(WindowHandle window, int id, std::uint16_t key) {
  const KeySym keysym = KeySymOf(key);
  const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display_, keysym);
  if (keycode == 0) return false;
  Unregister(window, id);
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (const unsigned locks : LockCombinations()) {
    XGrabKey(display_, keycode, ControlMask | locks, root_, False, GrabModeAsync, GrabModeAsync);
  }
  // Waits for the server's answer: BadAccess when another client holds one of the grabs.
  if (gdk_x11_display_error_trap_pop(display) != 0) {
    const bool ours_already =
        std::any_of(registrations_.begin(), registrations_.end(),
                    [&](const Registration& r) { return r.keycode == keycode; });
    if (!ours_already) Ungrab(keycode);
    return false;
  }
  registrations_.push_back({window, id, keycode});
  keys_.emplace_back(keycode, key);
  return true;
}

void X11Hotkeys::Unregister(WindowHandle window, int id) {
  const auto it =
      std::find_if(registrations_.begin(), registrations_.end(),
                   [&](const Registration& r) { return r.window == window && r.id == id; });
  if (it == registrations_.end()) return;
  const KeyCode keycode = it->keycode;
  registrations_.erase(it);
  for (auto key = keys_.begin(); key != keys_.end(); ++key) {
    if (key->first == keycode) {
      keys_.erase(key);
      break;
    }
  }
  // Another registration of ours may share the key.
  if (std::none_of(registrations_.begin(), registrations_.end(),
                   [&](const Registration& r) { return r.keycode == keycode; })) {
    Ungrab(keycode);
    XFlush(display_);
  }
}

GdkFilterReturn X11Hotkeys::Filter(GdkXEvent* xevent, GdkEvent*, gpointer data) {
  auto& self = *static_cast<X11Hotkeys*>(data);
  const auto& event = *static_cast<XEvent*>(xevent);
  if (event.type != KeyPress && event.type != KeyRelease) return GDK_FILTER_CONTINUE;
  const unsigned modifiers = event.xkey.state & ~(LockMask | self.num_lock_mask_);
  const bool pressed = event.type == KeyPress;
  if (pressed && (modifiers & (ControlMask | ShiftMask | Mod1Mask | Mod4Mask)) != ControlMask) {
    return GDK_FILTER_CONTINUE;
  }
  for (const Registration& registration : self.registrations_) {
    if (registration.keycode != event.xkey.keycode) continue;
    // Queued, as Windows queues its hotkey message: the handler runs after the event at hand,
    // before the next one.
    std::uint16_t key = 0;
    for (const auto& [code, virtual_key] : self.keys_) {
      if (code == registration.keycode) key = virtual_key;
    }
    self.pressed_.push_back(
        {registration.window, pressed ? registration.id : 0, key, (modifiers & ControlMask) != 0});
    if (!self.delivery_) {
      self.delivery_ = g_idle_add_full(G_PRIORITY_HIGH, &X11Hotkeys::DeliverPressed, data, nullptr);
    }
    return GDK_FILTER_REMOVE;
  }
  return GDK_FILTER_CONTINUE;
}

gboolean X11Hotkeys::DeliverPressed(gpointer data) {
  auto& self = *static_cast<X11Hotkeys*>(data);
  self.delivery_ = 0;
  while (!self.pressed_.empty()) {
    const Pressed pressed = self.pressed_.front();
    self.pressed_.pop_front();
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
