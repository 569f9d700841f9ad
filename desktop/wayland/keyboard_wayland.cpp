#include "desktop/wayland/keyboard_wayland.h"

#include <gtk/gtk.h>

#include "desktop/window.h"

namespace kopino::desktop::wayland {

WaylandKeyboard::WaylandKeyboard(WaylandConnection& connection, const WaylandWindowSystem& windows)
    : connection_(connection), windows_(windows) {}

void WaylandKeyboard::SendCtrlV() {
  // Made at the first paste: the seat has a keyboard by then, whose keymap it takes.
  if (!typing_ && connection_.offers_virtual_keyboard()) {
    typing_ = std::make_unique<VirtualKeyboard>(connection_);
  }
  if (typing_) typing_->TypeCtrlV();
}

void WaylandKeyboard::HandOffPaste(Window& popup) {
  popup.Hide();
  // Once the compositor has unmapped the popup, it has given the keyboard back: the typed keys
  // go to the window that had it.
  gdk_display_sync(gdk_display_get_default());
  SendCtrlV();
}

bool WaylandKeyboard::IsKeyDown(std::uint16_t key) {
  return key == vk::kControl && windows_.CtrlDown();
}

}  // namespace kopino::desktop::wayland
