#include "desktop/x11/application_gtk.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>

namespace kopino::desktop::x11 {

X11Application::X11Application()
    : sigterm_(g_unix_signal_add(SIGTERM, &X11Application::OnSignal, this)),
      sigint_(g_unix_signal_add(SIGINT, &X11Application::OnSignal, this)) {}

X11Application::~X11Application() {
  g_source_remove(sigterm_);
  g_source_remove(sigint_);
}

void X11Application::Run() {
  // Terminate before the loop runs ends it at once, as a quit message already posted would.
  if (!terminated_) gtk_main();
  terminated_ = false;
}

void X11Application::Terminate() {
  terminated_ = true;
  if (gtk_main_level() > 0) gtk_main_quit();
}

gboolean X11Application::OnSignal(gpointer self) {
  static_cast<X11Application*>(self)->Terminate();
  return G_SOURCE_CONTINUE;
}

}  // namespace kopino::desktop::x11
