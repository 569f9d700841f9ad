// The native kopino's entry point on Linux X11 desktops: the X11 desktop, the settings file in
// the user's config folder (or a KOPINO.INI beside the executable), then start-up, the event
// loop and shutdown. Without an X display it says so in one line and ends with status 1.
// `kopino --select` and `kopino --formula` only tell the running Kopino that its hotkey was
// pressed (the desktop's own key bindings run them where programs cannot grab keys).
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/kopino_app.h"
#include "desktop/linux/trigger_linux.h"
#include "desktop/x11/x11_desktop_gtk.h"
#include "settings/folder_making_store.h"
#include "settings/settings_path.h"

namespace {

std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

kopino::ConfigPlaces Places() {
  kopino::ConfigPlaces places;
  if (const char* config = std::getenv("XDG_CONFIG_HOME")) places.xdg_config_home = config;
  const char* home = std::getenv("HOME");
  places.home = home ? home : "";
  return places;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    if (const std::optional<int> status =
            kopino::desktop::linux_desktop::RunTriggerOption(argv[1])) {
      return *status;
    }
  }
  // Entries of megabytes come and go: blocks from a megabyte up are mapped each on its own, so
  // that their memory goes back to the system when they are freed. Left to itself, glibc
  // raises this threshold after the first such free and keeps the later blocks in its heap.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  std::unique_ptr<kopino::desktop::Desktop> desktop;
  try {
    desktop = kopino::desktop::x11::MakeX11Desktop();
  } catch (const kopino::desktop::x11::NoDisplayError& error) {
    std::fprintf(stderr, "kopino: %s\n", error.what());
    return 1;
  }
  const std::string settings =
      kopino::XdgSettingsPath(ExecutablePath(), Places(), [](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
      });
  kopino::FolderMakingStore store(kopino::NativeFileStore());
  return kopino::app::RunKopino(*desktop, kopino::app::SettingsFilePath{settings}, store);
}
