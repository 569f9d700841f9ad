// wl_keys: one virtual keyboard with a full keymap (evdev rules, pc105, the layout of
// XKB_DEFAULT_LAYOUT or us, in the variant of XKB_DEFAULT_VARIANT) that stays on the seat for a
// whole scenario, typing what it reads. A short-lived keyboard per key would come and go as the
// seat's only keyboard, and the focus with it; a minimal keymap is not enough for GTK's Ctrl+V.
//
//   wl_keys [COMMANDS]   reads commands from the file COMMANDS (a fifo, say) or standard input,
//                        one a line; after each, once the compositor has handled it, prints
//                        "ok" and the line on standard output.
//
// Commands, with evdev key codes (Ctrl 29, V 47, D 32, Space 57, Up 103, Down 108):
//   down CODE    presses a key and holds it (Ctrl held as a real key, which a surface with the
//                keyboard sees released later)
//   up CODE      releases it
//   tap CODE     presses and releases it
// The modifiers follow every key, as a physical keyboard's do. Exits 0 at the end of its input,
// 1 when the compositor offers no virtual keyboard or ends the connection.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "wayland/virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat) {
    globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals.manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

int Fail(const char* message) {
  std::fprintf(stderr, "wl_keys: %s\n", message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::ifstream file;
  if (argc > 1) {
    file.open(argv[1]);
    if (!file) return Fail("cannot open the command file");
  }
  std::istream& commands = argc > 1 ? static_cast<std::istream&>(file) : std::cin;

  wl_display* display = wl_display_connect(nullptr);
  if (!display) return Fail("no Wayland compositor answers");
  Globals globals;
  static const wl_registry_listener listener{&Global, &GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &listener, &globals);
  wl_display_roundtrip(display);
  if (!globals.seat || !globals.manager) return Fail("the compositor offers no virtual keyboard");

  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const char* layout = std::getenv("XKB_DEFAULT_LAYOUT");
  const char* variant = std::getenv("XKB_DEFAULT_VARIANT");
  const xkb_rule_names names{"evdev", "pc105", layout ? layout : "us", variant ? variant : "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return Fail("cannot compile the keymap");
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  const std::size_t size = std::strlen(text) + 1;
  const int fd = memfd_create("wl_keys-keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
    return Fail("cannot hand the keymap over");
  }
  std::free(text);
  xkb_state* state = xkb_state_new(keymap);

  zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.manager, globals.seat);
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<std::uint32_t>(size));
  close(fd);
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor refused the keyboard");

  const auto start = std::chrono::steady_clock::now();
  const auto key = [&](std::uint32_t code, bool down) {
    const auto time = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    zwp_virtual_keyboard_v1_key(
        keyboard, static_cast<std::uint32_t>(time.count()), code,
        down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    // xkb's key codes are evdev's plus 8.
    xkb_state_update_key(state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(
        keyboard, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
  };

  std::string line;
  while (std::getline(commands, line)) {
    std::istringstream words(line);
    std::string verb;
    std::uint32_t code = 0;
    if (!(words >> verb)) continue;
    if (!(words >> code)) return Fail(("no key code: " + line).c_str());
    if (verb == "down") {
      key(code, true);
    } else if (verb == "up") {
      key(code, false);
    } else if (verb == "tap") {
      key(code, true);
      key(code, false);
    } else {
      return Fail(("unknown command: " + line).c_str());
    }
    if (wl_display_roundtrip(display) < 0) return Fail("the compositor ended the connection");
    std::cout << "ok " << line << std::endl;
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
