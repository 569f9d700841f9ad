// wl_clip_owner: another program's copy through data-control, for the Wayland desktop's tests
// and scenarios. It makes TEXT the selection, offering it under each type given (by default
// text/plain;charset=utf-8, UTF8_STRING and text/plain), and hands it out until another copy
// replaces it.
//
//   wl_clip_owner [--type MIME[:CONTENT]]... [--hint] [--hang] [--trickle] [--selections] TEXT
//   (TEXT "-": standard input)
//
// A type given with a content hands out that content instead of TEXT.
// --hint also offers x-kde-passwordManagerHint (as "secret"), as a password manager's copy
// does; --hang takes each request and never answers it, as a hung program; --trickle answers
// a byte every 100 ms, as a program that never stays silent for long but never ends. Prints "ready"
// once its copy is the selection (--selections: also "selection" or "empty" for each selection the
// compositor announces, the present one at the start included), "sent MIME" after each answer
// and "cancelled" when replaced, then exits 0; 1 when the compositor offers no data-control.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/data_control_wayland.h"

namespace {

using kopino::desktop::wayland::DataControl;
using kopino::desktop::wayland::SourceListener;
using kopino::desktop::wayland::WaylandConnection;

struct Owner {
  std::string text;
  std::map<std::string, std::string, std::less<>> contents;  // by type, where not TEXT
  bool hang = false;
  bool trickle = false;
  bool selections = false;
  bool cancelled = false;
  std::vector<int> held;  // the requests a hung owner never answers
};

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;  // the reader went away
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void Send(void* data, wl_proxy*, const char* mime_type, std::int32_t fd) {
  auto& owner = *static_cast<Owner*>(data);
  if (owner.hang) {
    owner.held.push_back(fd);
    return;
  }
  const auto content = owner.contents.find(std::string_view(mime_type));
  const std::string_view text = content != owner.contents.end() ? content->second : owner.text;
  if (owner.trickle) {
    for (std::size_t i = 0; i < text.size() && write(fd, &text[i], 1) == 1; ++i) usleep(100000);
  } else {
    WriteAll(fd, text);
  }
  close(fd);
  std::cout << "sent " << mime_type << std::endl;
}

void Cancelled(void* data, wl_proxy*) {
  static_cast<Owner*>(data)->cancelled = true;
}

}  // namespace

int main(int argc, char** argv) {
  Owner owner;
  std::vector<std::string> types;
  bool hint = false;
  int i = 1;
  for (; i < argc - 1; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--type" && i + 1 < argc - 1) {
      const std::string type = argv[++i];
      const std::size_t colon = type.find(':');
      types.push_back(type.substr(0, colon));
      if (colon != std::string::npos) owner.contents[types.back()] = type.substr(colon + 1);
    } else if (arg == "--hint") {
      hint = true;
    } else if (arg == "--hang") {
      owner.hang = true;
    } else if (arg == "--trickle") {
      owner.trickle = true;
    } else if (arg == "--selections") {
      owner.selections = true;
    } else {
      break;
    }
  }
  if (i != argc - 1) {
    std::fprintf(stderr,
                 "usage: wl_clip_owner [--type MIME[:CONTENT]]... [--hint] [--hang] [--trickle] "
                 "[--selections] TEXT\n");
    return 2;
  }
  owner.text = argv[i];
  if (owner.text == "-") {
    owner.text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  if (types.empty()) types = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};
  if (hint) {
    types.emplace_back("x-kde-passwordManagerHint");
    owner.contents["x-kde-passwordManagerHint"] = "secret";
  }

  try {
    WaylandConnection connection;
    DataControl* control = connection.data_control();
    if (!control || !connection.seat()) {
      std::fprintf(stderr, "wl_clip_owner: the compositor offers no data-control\n");
      return 1;
    }
    static const kopino::desktop::wayland::DeviceListener device_listener{
        [](void*, wl_proxy*, wl_proxy*) {},
        [](void* data, wl_proxy*, wl_proxy* offer) {
          if (static_cast<Owner*>(data)->selections) {
            std::cout << (offer ? "selection" : "empty") << std::endl;
          }
        },
        [](void*, wl_proxy*) {}, [](void*, wl_proxy*, wl_proxy*) {}};
    wl_proxy* device = control->GetDevice(connection.seat(), device_listener, &owner);
    static const SourceListener source_listener{&Send, &Cancelled};
    wl_proxy* source = control->CreateSource(source_listener, &owner);
    for (const std::string& type : types) control->Offer(source, type);
    control->SetSelection(device, source);
    connection.RoundTrip();
    std::cout << "ready" << std::endl;
    while (!owner.cancelled) {
      if (wl_display_dispatch(connection.display()) < 0) return 1;
    }
    std::cout << "cancelled" << std::endl;
    control->DestroySource(source);
    control->DestroyDevice(device);
    connection.RoundTrip();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wl_clip_owner: %s\n", error.what());
    return 1;
  }
  for (const int fd : owner.held) close(fd);
  return 0;
}
