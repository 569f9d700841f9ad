// wl_copy_series: another program's copies through data-control, one after another from one
// process, for the Wayland benchmark. Each line "copy SIZE TAG" on standard input makes a text
// of SIZE bytes that starts with TAG the selection ("text TEXT": TEXT itself), offered as
// text/plain;charset=utf-8, UTF8_STRING and text/plain. It prints, in CLOCK_MONOTONIC nanoseconds:
//   ready OFFERED                     when the copy is the selection (OFFERED: just before
//                                     it was offered)
//   served ASKED WRITTEN MIME         for each read: when it was asked for, and when the whole
//                                     text was in the reader's pipe (all but the pipe's last
//                                     64 KiB read by then; the reader sees the end of the text
//                                     only once the pipe is closed, right after)
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/wayland/line_loop_wayland.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/data_control_wayland.h"

namespace {

using kopino::bench::NowNs;
using kopino::desktop::wayland::DataControl;
using kopino::desktop::wayland::DeviceListener;
using kopino::desktop::wayland::SourceListener;
using kopino::desktop::wayland::WaylandConnection;

std::string text;

void Send(void*, wl_proxy*, const char* mime_type, std::int32_t fd) {
  const std::int64_t asked = NowNs();
  kopino::bench::WriteAll(fd, text);
  const std::int64_t written = NowNs();
  close(fd);
  std::cout << "served " << asked << ' ' << written << ' ' << mime_type
            << std::endl;
}

void Cancelled(void* data, wl_proxy* source) {
  static_cast<DataControl*>(data)->DestroySource(source);
}

std::string MakeText(std::size_t size, const std::string& tag) {
  std::string made = tag + "\n";
  const std::string line = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
  while (made.size() < size) made += line;
  made.resize(size);
  return made;
}

}  // namespace

int main() {
  try {
    WaylandConnection connection;
    DataControl* control = connection.data_control();
    if (!control || !connection.seat()) {
      std::fprintf(stderr, "wl_copy_series: the compositor offers no data-control\n");
      return 1;
    }
    static const DeviceListener device_listener{
        [](void*, wl_proxy*, wl_proxy*) {}, [](void*, wl_proxy*, wl_proxy*) {},
        [](void*, wl_proxy*) {}, [](void*, wl_proxy*, wl_proxy*) {}};
    wl_proxy* device = control->GetDevice(connection.seat(), device_listener, nullptr);
    static const SourceListener source_listener{&Send, &Cancelled};
    const bool ok = kopino::bench::RunLines(connection, [&](const std::string& line) {
      std::istringstream words(line);
      std::string command, tag;
      std::size_t size = 0;
      if (line.rfind("text ", 0) == 0) {
        text = line.substr(5);
      } else if (words >> command >> size >> tag && command == "copy") {
        text = MakeText(size, tag);
      } else {
        std::cerr << "wl_copy_series: not a command: " << line << std::endl;
        return;
      }
      wl_proxy* source = control->CreateSource(source_listener, control);
      for (const char* type : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"}) {
        control->Offer(source, type);
      }
      const std::int64_t offered = NowNs();
      control->SetSelection(device, source);
      connection.RoundTrip();
      std::cout << "ready " << offered << std::endl;
    });
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wl_copy_series: %s\n", error.what());
    return 1;
  }
}
