// The native kopino's entry point on Linux: the desktop of the session's display system (a
// Wayland display wins, KOPINO_DESKTOP=x11 or =wayland forces one), the settings file in the
// user's config folder (or a KOPINO.INI beside the executable), then start-up, the event loop
// and shutdown. Without a display it says so in one line and ends with status 1; on a Wayland
// compositor without data-control, one box says what Kopino needs, and it ends with status 1.
// `kopino --select` and `kopino --formula` only tell the running Kopino that its hotkey was
// pressed (the desktop's own key bindings run them where programs cannot grab keys).
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <csignal>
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
// session ending (SIGTERM) closes it, as it ends Kopino otherwise.
void RefusalBox(std::string_view text) {
  kopino::desktop::gtk::GtkDesktopApplication application;
  application.SetTitle(kopino::app::kApplicationTitle);
  g_unix_signal_add(
      SIGTERM,
      +[](gpointer) -> gboolean {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
          if (GTK_IS_DIALOG(item->data))
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CLOSE);
        }
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
      },
      nullptr);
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
