/*
 * Renders the embedded SVG text into a pixbuf by feeding it to a GdkPixbuf loader in a single
 * write.
 */
#include "desktop/x11/app_icon_gtk.h"

#include <cstring>

namespace kopino::desktop::x11 {

// Made by CMake from app/kopino.svg.
extern const char kAppIconSvg[];

GdkPixbuf* AppIcon(int size) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("svg", nullptr);
  if (!loader) return nullptr;
  // Must precede the write, as the loader settles the size while parsing.
  gdk_pixbuf_loader_set_size(loader, size, size);
  GdkPixbuf* icon = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(kAppIconSvg),
                              std::strlen(kAppIconSvg), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    icon = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns the pixbuf; this extra reference outlives the unref below.
    if (icon) g_object_ref(icon);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return icon;
}

}  // namespace kopino::desktop::x11
