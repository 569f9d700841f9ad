// Which display system the native kopino runs on. KOPINO_DESKTOP=x11 or =wayland forces one;
// otherwise a Wayland display wins, also where DISPLAY is set too (XWayland, where key grabs
// fire only over X11 windows and Ctrl+V reaches only X11 programs), and X11 is the rest.
#pragma once

#include <optional>
#include <string>

namespace kopino::desktop::linux_desktop {

enum class DisplaySystem { kX11, kWayland };

struct DisplayChoice {
  std::optional<DisplaySystem> system;
  std::string error;  // why there is none: a KOPINO_DESKTOP of another value
};

// `forced` is KOPINO_DESKTOP, `wayland_display` WAYLAND_DISPLAY (null or empty: unset).
DisplayChoice ChooseDisplaySystem(const char* forced, const char* wayland_display);

}  // namespace kopino::desktop::linux_desktop
