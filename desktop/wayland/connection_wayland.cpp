#include "desktop/wayland/connection_wayland.h"

#include <cstring>

namespace kopino::desktop::wayland {

WaylandConnection::WaylandConnection() : display_(wl_display_connect(nullptr)) {
  if (!display_) {
    throw NoCompositorError("no Wayland compositor answers (WAYLAND_DISPLAY)");
  }
  static const wl_registry_listener listener{&WaylandConnection::Global,
                                             &WaylandConnection::GlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  if (wl_display_roundtrip(display_) < 0) {
    wl_display_disconnect(display_);
    throw NoCompositorError("the Wayland compositor broke the connection");
  }
  // The same protocol under two names: the standard one when the compositor has it.
  if (ext_name_ != 0) {
    data_control_ =
        std::make_unique<DataControl>(registry_, ext_name_, ext_version_, ExtDataControl());
  } else if (wlr_name_ != 0) {
    data_control_ =
        std::make_unique<DataControl>(registry_, wlr_name_, wlr_version_, WlrDataControl());
  }
}

WaylandConnection::~WaylandConnection() {
  data_control_.reset();
  if (seat_) wl_seat_destroy(seat_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandConnection::Global(void* self, wl_registry* registry, std::uint32_t name,
                               const char* interface, std::uint32_t version) {
  auto& connection = *static_cast<WaylandConnection*>(self);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !connection.seat_) {
    connection.seat_ =
        static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ExtDataControl().manager->name) == 0) {
    connection.ext_name_ = name;
    connection.ext_version_ = version;
  } else if (std::strcmp(interface, WlrDataControl().manager->name) == 0) {
    connection.wlr_name_ = name;
    connection.wlr_version_ = version;
  } else if (std::strcmp(interface, "zwp_virtual_keyboard_manager_v1") == 0) {
    connection.virtual_keyboard_name_ = name;
  }
}

std::string WaylandConnection::data_control_name() const {
  return data_control_ ? data_control_->protocol().manager->name : "";
}

wl_proxy* WaylandConnection::BindVirtualKeyboardManager(const wl_interface* interface) {
  if (virtual_keyboard_name_ == 0) return nullptr;
  return static_cast<wl_proxy*>(wl_registry_bind(registry_, virtual_keyboard_name_, interface, 1));
}

void WaylandConnection::RoundTrip() {
  if (wl_display_roundtrip(display_) < 0) throw ClipboardError();
}

}  // namespace kopino::desktop::wayland
