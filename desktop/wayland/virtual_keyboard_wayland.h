// Ctrl+V typed on the user's behalf through a virtual keyboard that stays on the seat from the
// first paste on (one that came and went for each paste would take the seat's focus with it).
// It carries the user's own keymap, as the seat's keyboard last announced it, so that the
// compositor and the programs see no other layout, and V is typed where that layout has it.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/wayland/connection_wayland.h"

struct zwp_virtual_keyboard_v1;
struct zwp_virtual_keyboard_manager_v1;

namespace kopino::desktop::wayland {

class VirtualKeyboard {
 public:
  // Throws Error when the compositor offers no virtual keyboard or no seat.
  explicit VirtualKeyboard(WaylandConnection& connection);
  ~VirtualKeyboard();
  VirtualKeyboard(const VirtualKeyboard&) = delete;
  VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

  // Control_L down, V down, V up, Control_L up, once the compositor has taken the keymap in
  // force; returns when the compositor has handled them. Throws Error when the keymap has no
  // V or no left Ctrl.
  void TypeCtrlV();

 private:
  static void Keymap(void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                     std::uint32_t size);
  void UseKeymap(std::string text);
  void Key(std::uint32_t keycode, bool down);

  WaylandConnection& connection_;
  wl_keyboard* seat_keyboard_ = nullptr;
  zwp_virtual_keyboard_manager_v1* manager_ = nullptr;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;  // from the first paste on
  xkb_context* context_;
  std::string keymap_text_;  // the user's, as last announced; sent when it changes
  std::string sent_text_;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  std::uint32_t time_ = 0;
};

}  // namespace kopino::desktop::wayland
