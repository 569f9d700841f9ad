// The native kopino's entry point on Linux: the desktop of the session's display system (a
// Wayland display wins, KOPINO_DESKTOP=x11 or =wayland forces one), the settings file in the
// user's config folder (or a KOPINO.INI beside the executable), then start-up, the event loop
// and shutdown. Without a display it says so in one line and ends with status 1; on a Wayland
// compositor without data-control, one box says what Kopino needs, and it ends with status 1.
// `kopino --select` and `kopino --formula` only tell the running Kopino that its hotkey was
// pressed (the desktop's own key bindings run them where programs cannot grab keys).
#include <gtk/gtk.h>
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
#include "desktop/gtk/application_gtk.h"
#include "desktop/gtk/message_boxes_gtk.h"
#include "desktop/linux/display_system.h"
#include "desktop/linux/trigger_linux.h"
#include "desktop/x11/x11_desktop_gtk.h"
#include "settings/folder_making_store.h"
#include "settings/settings_path.h"
#ifdef KOPINO_WAYLAND_DESKTOP
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/wayland_desktop_gtk.h"
#endif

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

// The one box Kopino shows when it cannot run on the session's desktop (GTK has started). The
// session ending (SIGTERM, SIGINT) closes it, as it closes every box of ours.
void RefusalBox(std::string_view text) {
  kopino::desktop::gtk::GtkDesktopApplication application;
  application.SetTitle(kopino::app::kApplicationTitle);
  kopino::desktop::gtk::GtkMessageBoxes(application).ShowMessage(text, kopino::desktop::kNoWindow);
}

std::unique_ptr<kopino::desktop::Desktop> MakeDesktop() {
  namespace linux_desktop = kopino::desktop::linux_desktop;
  const linux_desktop::DisplayChoice choice = linux_desktop::ChooseDisplaySystem(
      std::getenv("KOPINO_DESKTOP"), std::getenv("WAYLAND_DISPLAY"));
  if (!choice.system) throw kopino::desktop::Error(choice.error);
  if (*choice.system == linux_desktop::DisplaySystem::kWayland) {
#ifdef KOPINO_WAYLAND_DESKTOP
    return kopino::desktop::wayland::MakeWaylandDesktop();
#else
    throw kopino::desktop::Error("this kopino was built without its Wayland desktop");
#endif
  }
  return kopino::desktop::x11::MakeX11Desktop();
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
    desktop = MakeDesktop();
#ifdef KOPINO_WAYLAND_DESKTOP
  } catch (const kopino::desktop::wayland::NoDataControlError& error) {
    RefusalBox(error.what());
    return 1;
#endif
  } catch (const kopino::desktop::Error& error) {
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
