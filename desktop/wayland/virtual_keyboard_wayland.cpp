/*
 * Turns one request for Ctrl+V into key events on a virtual keyboard. The constructor listens to
 * the seat's keyboard, whose announcements leave their text in keymap_text_. TypeCtrlV picks that
 * text up, UseKeymap sends it and builds the xkb state from it, and Key sends a press or release
 * followed by the modifiers that state gives. The order matters: keyboard_ must exist before
 * UseKeymap runs, and keymap_ and state_ before Key.
 */
#include "desktop/wayland/virtual_keyboard_wayland.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "desktop/errors.h"
#include "wayland/virtual-keyboard-unstable-v1-client-protocol.h"

namespace kopino::desktop::wayland {
namespace {

// The key that gives `keysym` on the first layout's first level; 0 for none.
xkb_keycode_t KeyFor(xkb_keymap* keymap, xkb_keysym_t keysym) {
  // Keycodes are tried in rising order and the first match wins. With a plain US layout first,
  // XKB_KEY_v is found at 55 and Control_L at 37; where the first layout is Russian, v is not
  // found even if a later layout has it.
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
       ++key) {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &syms);
    for (int i = 0; i < count; ++i) {
      if (syms[i] == keysym) return key;
    }
  }
  return 0;
}

// libwayland aborts on an event whose listener slot is null, so the events of no interest here
// still need a handler.
void Ignore() {}

}  // namespace

VirtualKeyboard::VirtualKeyboard(WaylandConnection& connection)
    : connection_(connection), context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
  manager_ = reinterpret_cast<zwp_virtual_keyboard_manager_v1*>(
      connection.BindVirtualKeyboardManager(&zwp_virtual_keyboard_manager_v1_interface));
  if (!manager_ || !connection.seat()) {
    xkb_context_unref(context_);
    throw Error("the Wayland compositor offers no virtual keyboard");
  }
  // The seat's keyboard announces the user's keymap now and whenever it changes.
  static const wl_keyboard_listener listener{
      &VirtualKeyboard::Keymap,
      [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) { Ignore(); },
      [](void*, wl_keyboard*, std::uint32_t, wl_surface*) { Ignore(); },
      [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
        Ignore();
      },
      [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
         std::uint32_t) { Ignore(); },
      [](void*, wl_keyboard*, std::int32_t, std::int32_t) { Ignore(); }};
  seat_keyboard_ = wl_seat_get_keyboard(connection.seat());
  // libwayland keeps the pointer to the listener, which is therefore static, and hands `this` back
  // with each event, so the object must stay at its address.
  wl_keyboard_add_listener(seat_keyboard_, &listener, this);
  connection_.RoundTrip();
}

VirtualKeyboard::~VirtualKeyboard() {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
  wl_keyboard_destroy(seat_keyboard_);
  // Still null if nothing was ever pasted.
  if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
  zwp_virtual_keyboard_manager_v1_destroy(manager_);
  // The destroy requests above are only queued; without the flush the compositor would not hear of
  // them until something else sent the queue.
  wl_display_flush(connection_.display());
}

// Runs while the connection dispatches events. An unknown format, a size of 0 or a failed mapping
// leaves the text announced before in place.
void VirtualKeyboard::Keymap(void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                             std::uint32_t size) {
  auto& keyboard = *static_cast<VirtualKeyboard*>(self);
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      // The size counts the text's closing NUL.
      keyboard.keymap_text_.assign(static_cast<const char*>(data),
                                   strnlen(static_cast<const char*>(data), size));
      munmap(data, size);
    }
  }
  // The descriptor is ours once the event has delivered it, so it is closed on each path, used or
  // not.
  close(fd);
}

void VirtualKeyboard::UseKeymap(std::string text) {
  if (text == sent_text_ && keymap_) return;
  // Compiled before anything is sent or replaced: if the text is bad, the old keymap, state and
  // sent_text_ stay as they were and still agree.
  xkb_keymap* keymap = xkb_keymap_new_from_string(context_, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) throw Error("the keyboard's keymap cannot be read");
  const int fd = memfd_create("kopino-keymap", MFD_CLOEXEC);
  // The closing NUL goes along, so a text of 10 bytes must write 11; a short write counts as a
  // failure.
  if (fd < 0 || write(fd, text.c_str(), text.size() + 1) != static_cast<ssize_t>(text.size() + 1)) {
    if (fd >= 0) close(fd);
    xkb_keymap_unref(keymap);
    throw Error("the keymap cannot be handed to the compositor");
  }
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<std::uint32_t>(text.size() + 1));
  // libwayland duplicated the descriptor when it queued the request, so ours can go at once.
  close(fd);
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  // A fresh state has no key down and no modifier set, whatever the old one held.
  state_ = xkb_state_new(keymap_);
  sent_text_ = std::move(text);
}

// Takes an xkb keycode, so 37 for the left Ctrl goes out as 29. The time is a mere counter that
// grows by one per event, which keeps the events in order.
void VirtualKeyboard::Key(std::uint32_t keycode, bool down) {
  // Virtual keyboards speak evdev codes, xkb's are 8 higher.
  zwp_virtual_keyboard_v1_key(
      keyboard_, ++time_, keycode - 8,
      down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  // Updated before the modifiers are read: the ones sent after Ctrl's press include Control, and V
  // arrives with it in force.
  xkb_state_update_key(state_, keycode, down ? XKB_KEY_DOWN : XKB_KEY_UP);
  zwp_virtual_keyboard_v1_modifiers(keyboard_,
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                    xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
}

void VirtualKeyboard::TypeCtrlV() {
  // The keymap announced last, a change of layout included.
  connection_.RoundTrip();
  std::string text = keymap_text_;
  if (text.empty()) {
    // No keyboard has announced one yet: the default (XKB_DEFAULT_LAYOUT and the rest).
    xkb_keymap* fallback =
        xkb_keymap_new_from_names(context_, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!fallback) throw Error("no keymap for the virtual keyboard");
    char* fallback_text = xkb_keymap_get_as_string(fallback, XKB_KEYMAP_FORMAT_TEXT_V1);
    text = fallback_text;
    std::free(fallback_text);
    xkb_keymap_unref(fallback);
  }
  if (!keyboard_) {
    // Made at the first paste, with the user's keymap in the same breath: the compositor gives
    // a new keyboard a keymap of its own and announces it as the seat's, which must not be
    // taken for the user's.
    keyboard_ =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, connection_.seat());
    sent_text_.clear();
  }
  UseKeymap(std::move(text));
  const xkb_keycode_t ctrl = KeyFor(keymap_, XKB_KEY_Control_L);
  const xkb_keycode_t v = KeyFor(keymap_, XKB_KEY_v);
  // Checked before the first press, so that a failure leaves no key held down.
  if (ctrl == 0 || v == 0) throw Error("the keyboard's layout has no V or no left Ctrl");
  Key(ctrl, true);
  Key(v, true);
  Key(v, false);
  Key(ctrl, false);
  connection_.RoundTrip();
}

}  // namespace kopino::desktop::wayland
