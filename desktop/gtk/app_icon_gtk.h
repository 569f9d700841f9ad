// Kopino's icon for the tray and our windows.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace kopino::desktop::gtk {

// The icon drawn `size` pixels square; nullptr when it cannot be drawn. The caller owns the
// reference.
GdkPixbuf* AppIcon(int size);

}  // namespace kopino::desktop::gtk
