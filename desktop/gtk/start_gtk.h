// GTK's start on one display system, with our windows' icon set.
#pragma once

namespace kopino::desktop::gtk {

// Starts GTK on the backend named ("x11", "wayland") once per process; false when its display
// does not open.
bool StartGtk(const char* backend);

}  // namespace kopino::desktop::gtk
