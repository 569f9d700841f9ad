#include "desktop/gtk/start_gtk.h"

#include <gtk/gtk.h>

#include "desktop/gtk/app_icon_gtk.h"

namespace kopino::desktop::gtk {

bool StartGtk(const char* backend) {
  static const bool opened = [backend] {
    gdk_set_allowed_backends(backend);
    // Kopino draws nothing with OpenGL, but to choose its visuals GDK would load the GL driver
    // (with a software renderer, all of LLVM): about 11 MiB of private memory and a slower
    // start. Only GDK's start reads the variable; programs Kopino opens do not inherit it.
    const bool gl_set = g_getenv("GDK_GL") != nullptr;
    if (!gl_set) g_setenv("GDK_GL", "disable", TRUE);
    const bool ok = gtk_init_check(nullptr, nullptr);
    if (!gl_set) g_unsetenv("GDK_GL");
    if (!ok) return false;
    // Our windows' icon (the window manager's title bar and task lists).
    if (GdkPixbuf* icon = AppIcon(48)) {
      gtk_window_set_default_icon(icon);
      g_object_unref(icon);
    }
    return true;
  }();
  return opened;
}

}  // namespace kopino::desktop::gtk
