// The yardstick of a paste on Wayland: all a paste must do and nothing else. Each line of
// standard input is a text that it makes the selection through data-control (offered as
// text/plain;charset=utf-8, UTF8_STRING and text/plain) and then types Ctrl+V for with a
// virtual keyboard carrying the seat's keymap. Prints "typed NS" (CLOCK_MONOTONIC) once the
// compositor has the keys; the focused program then reads the text from it.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "bench/wayland/line_loop_wayland.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/data_control_wayland.h"
#include "desktop/wayland/virtual_keyboard_wayland.h"

namespace {

using kopino::desktop::wayland::DataControl;
using kopino::desktop::wayland::DeviceListener;
using kopino::desktop::wayland::SourceListener;
using kopino::desktop::wayland::VirtualKeyboard;
using kopino::desktop::wayland::WaylandConnection;

std::string text;

void Send(void*, wl_proxy*, const char*, std::int32_t fd) {
  kopino::bench::WriteAll(fd, text);
  close(fd);
}

void Cancelled(void* data, wl_proxy* source) {
  static_cast<DataControl*>(data)->DestroySource(source);
}

}  // namespace

int main() {
  try {
    WaylandConnection connection;
    DataControl* control = connection.data_control();
    if (!control || !connection.seat()) {
      std::fprintf(stderr, "paste_yardstick: the compositor offers no data-control\n");
      return 1;
    }
    VirtualKeyboard keyboard(connection);
    static const DeviceListener device_listener{
        [](void*, wl_proxy*, wl_proxy*) {}, [](void*, wl_proxy*, wl_proxy*) {},
        [](void*, wl_proxy*) {}, [](void*, wl_proxy*, wl_proxy*) {}};
    wl_proxy* device = control->GetDevice(connection.seat(), device_listener, nullptr);
    static const SourceListener source_listener{&Send, &Cancelled};
    std::cout << "ready" << std::endl;
    const bool ok = kopino::bench::RunLines(connection, [&](const std::string& line) {
      text = line;
      wl_proxy* source = control->CreateSource(source_listener, control);
      for (const char* type : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"}) {
        control->Offer(source, type);
      }
      control->SetSelection(device, source);
      keyboard.TypeCtrlV();
      std::cout << "typed " << kopino::bench::NowNs() << std::endl;
    });
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "paste_yardstick: %s\n", error.what());
    return 1;
  }
}
