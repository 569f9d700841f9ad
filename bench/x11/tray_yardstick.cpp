// The yardstick for Kopino's cost at rest and its start-up: a GTK 3 program that shows a
// status icon in the X11 tray and does nothing else. It starts GTK as Kopino does (the X11
// backend, no OpenGL) and draws its icon as a plain pixbuf, so that what it costs is GTK's and
// the tray's alone.
#include <gtk/gtk.h>

// GtkStatusIcon is deprecated in GTK 3 for lack of a tray on Wayland; on X11 it is the tray.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace {

gboolean Draw(GtkStatusIcon* icon, gint size, gpointer) {
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
  gdk_pixbuf_fill(picture, 0x008080ff);
  gtk_status_icon_set_from_pixbuf(icon, picture);
  g_object_unref(picture);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  g_setenv("GDK_GL", "disable", TRUE);
  if (!gtk_init_check(&argc, &argv)) {
    g_printerr("tray_yardstick: cannot open the display\n");
    return 1;
  }
  GtkStatusIcon* icon = gtk_status_icon_new();
  Draw(icon, 22, nullptr);
  g_signal_connect(icon, "size-changed", G_CALLBACK(Draw), nullptr);
  gtk_status_icon_set_tooltip_text(icon, "tray_yardstick");
  gtk_status_icon_set_visible(icon, TRUE);
  gtk_main();
  g_object_unref(icon);
  return 0;
}

G_GNUC_END_IGNORE_DEPRECATIONS
