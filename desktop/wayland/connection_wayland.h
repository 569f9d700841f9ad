// A connection to the Wayland compositor of our own (GTK keeps its own), with the globals the
// desktop uses: the seat, data-control under whichever name the compositor offers (ext
// preferred) and the virtual keyboard manager. Its events run only where we dispatch them:
// from the main loop (WaylandEventSource) and inside our own round trips.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/errors.h"
#include "desktop/wayland/data_control_wayland.h"

namespace kopino::desktop::wayland {

// No compositor to talk to (WAYLAND_DISPLAY unset, or it does not answer).
class NoCompositorError : public Error {
 public:
  using Error::Error;
};

class WaylandConnection {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names. Throws NoCompositorError.
  WaylandConnection();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* display() const { return display_; }
  // Null when the compositor offers no seat.
  wl_seat* seat() const { return seat_; }
  // Null when the compositor offers data-control under neither name.
  DataControl* data_control() const { return data_control_.get(); }
  // The manager's interface name as bound ("ext_data_control_manager_v1", ...), empty for none.
  std::string data_control_name() const;
  bool offers_virtual_keyboard() const { return virtual_keyboard_name_ != 0; }
  // Binds the virtual keyboard manager; null when the compositor offers none.
  wl_proxy* BindVirtualKeyboardManager(const wl_interface* interface);

  // Sends what is queued and waits until the compositor has handled it, dispatching the events
  // that arrive meanwhile. Throws ClipboardError when the connection is broken.
  void RoundTrip();
  bool broken() const { return wl_display_get_error(display_) != 0; }

 private:
  static void Global(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  std::uint32_t ext_name_ = 0, ext_version_ = 0;
  std::uint32_t wlr_name_ = 0, wlr_version_ = 0;
  std::uint32_t virtual_keyboard_name_ = 0;
  std::unique_ptr<DataControl> data_control_;
};

}  // namespace kopino::desktop::wayland
