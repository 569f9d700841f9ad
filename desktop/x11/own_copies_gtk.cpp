#include "desktop/x11/own_copies_gtk.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kopino::desktop::x11 {

bool IsOwnGtkWindow(::Window window) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  GdkWindow* known = gdk_x11_window_lookup_for_display(display, window);
  // GDK also wraps other programs' windows that it has dealt with (foreign ones).
  return known && gdk_window_get_window_type(known) != GDK_WINDOW_FOREIGN;
}

std::optional<std::string> OwnGtkCopy() {
  // With the owner in this process GTK converts at once, without waiting on its loop.
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (!text) return std::nullopt;
  std::string copy(text);
  g_free(text);
  return copy;
}

}  // namespace kopino::desktop::x11
