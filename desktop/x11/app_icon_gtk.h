// Kopino's icon (app/kopino.svg, built into the program) for the tray and our windows.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace kopino::desktop::x11 {

// The icon drawn `size` pixels square; nullptr when GDK cannot draw SVG (its loader missing).
// The caller owns the reference.
GdkPixbuf* AppIcon(int size);

}  // namespace kopino::desktop::x11
