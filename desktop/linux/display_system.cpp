/*
 * Turns the values of two environment variables, read by the caller, into a display system or an
 * error: a non-empty `forced` settles it alone, and it is compared exactly, so "X11" gives the
 * error.
 */
#include "desktop/linux/display_system.h"

#include <string_view>

namespace kopino::desktop::linux_desktop {

DisplayChoice ChooseDisplaySystem(const char* forced, const char* wayland_display) {
  if (forced && *forced) {
    const std::string_view name = forced;
    if (name == "x11") return {DisplaySystem::kX11, {}};
    if (name == "wayland") return {DisplaySystem::kWayland, {}};
    return {std::nullopt,
            "KOPINO_DESKTOP must be x11 or wayland, not \"" + std::string(name) + "\""};
  }
  if (wayland_display && *wayland_display) return {DisplaySystem::kWayland, {}};
  return {DisplaySystem::kX11, {}};
}

}  // namespace kopino::desktop::linux_desktop
