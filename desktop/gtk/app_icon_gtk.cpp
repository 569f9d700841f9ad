#include "desktop/gtk/app_icon_gtk.h"

#include <cairo.h>
#include <gdk/gdk.h>

namespace kopino::desktop::gtk {

// The picture of app/kopino.svg (installed for desktop environments), drawn with cairo: loading
// the SVG would bring in librsvg, about 5 MiB of private memory for a program at rest.
GdkPixbuf* AppIcon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size / 16.0, size / 16.0);  // the picture is 16 units square
  const auto teal = [cr] { cairo_set_source_rgb(cr, 0, 128 / 255.0, 128 / 255.0); };

  // A teal square with rounded corners (radius 2.5).
  constexpr double kRadius = 2.5, kPi = 3.14159265358979;
  cairo_new_sub_path(cr);
  cairo_arc(cr, 16 - kRadius, kRadius, kRadius, -kPi / 2, 0);
  cairo_arc(cr, 16 - kRadius, 16 - kRadius, kRadius, 0, kPi / 2);
  cairo_arc(cr, kRadius, 16 - kRadius, kRadius, kPi / 2, kPi);
  cairo_arc(cr, kRadius, kRadius, kRadius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
  teal();
  cairo_fill(cr);
  // A white sheet with two teal lines of text.
  cairo_rectangle(cr, 4, 3, 8, 11);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_rectangle(cr, 6, 6, 4.5, 1);
  cairo_rectangle(cr, 6, 9, 4.5, 1);
  teal();
  cairo_fill(cr);

  cairo_destroy(cr);
  GdkPixbuf* icon = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
                        ? gdk_pixbuf_get_from_surface(surface, 0, 0, size, size)
                        : nullptr;
  cairo_surface_destroy(surface);
  return icon;
}

}  // namespace kopino::desktop::gtk
