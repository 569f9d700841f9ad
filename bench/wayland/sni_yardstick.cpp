// The yardstick for Kopino's cost at rest and its start-up on Wayland: a GTK 3 program that
// shows a StatusNotifierItem (libayatana-appindicator3) with an empty menu and does nothing
// else. It starts GTK as Kopino does (the Wayland backend, no OpenGL) and names its icon by a
// PNG written into a folder of its own, as Kopino's tray does, so that what it costs is GTK's
// and the item's alone.
#include <glib-unix.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
  g_setenv("GDK_GL", "disable", TRUE);
  if (!gtk_init_check(&argc, &argv)) {
    g_printerr("sni_yardstick: cannot open the display\n");
    return 1;
  }
  const std::string folder =
      std::string(g_get_user_runtime_dir()) + "/sni-yardstick-" + std::to_string(getpid());
  g_mkdir_with_parents(folder.c_str(), 0700);
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 64, 64);
  gdk_pixbuf_fill(picture, 0x008080ff);
  const std::string file = folder + "/sni-yardstick.png";
  gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr);
  g_object_unref(picture);

  AppIndicator* indicator = app_indicator_new("sni-yardstick", "sni-yardstick",
                                              APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  app_indicator_set_icon_theme_path(indicator, folder.c_str());
  app_indicator_set_title(indicator, "sni_yardstick");
  // The item exports a menu whether it has entries or not.
  GtkWidget* menu = gtk_menu_new();
  app_indicator_set_menu(indicator, GTK_MENU(menu));
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(15, +[](gpointer data) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_REMOVE;
  }, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  g_object_unref(indicator);
  g_unlink(file.c_str());
  g_rmdir(folder.c_str());
  return 0;
}
