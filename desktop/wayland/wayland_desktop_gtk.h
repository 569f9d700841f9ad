// The Wayland desktop: the GTK layer on GTK's Wayland backend, the clipboard through
// data-control, the hotkeys as triggers (the compositor's key bindings running `kopino
// --select` and `--formula`, and the GlobalShortcuts portal where the session has one), the
// popup as a layer-shell surface, Ctrl+V through a virtual keyboard, and the tray as a
// StatusNotifierItem.
#pragma once

#include <memory>
#include <string_view>

#include "desktop/desktop.h"
#include "desktop/errors.h"

namespace kopino::desktop::wayland {

// The compositor offers no data-control: Kopino can neither see nor set the clipboard there.
class NoDataControlError : public Error {
 public:
  using Error::Error;
};

inline constexpr std::string_view kNeedsDataControl =
    "Kopino needs a Wayland compositor with the data-control protocol (KDE Plasma, sway, "
    "Hyprland, ...) to see and set the clipboard. This one does not offer it.";

// The desktop for the calling thread, which becomes the UI thread. Throws NoCompositorError
// (no Wayland display), NoDataControlError (after GTK has started, so that a box can say so) or
// Error (another Kopino listens for the triggers).
std::unique_ptr<Desktop> MakeWaylandDesktop();

}  // namespace kopino::desktop::wayland
