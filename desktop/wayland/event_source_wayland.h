// Runs the events of our Wayland connection from GLib's main loop (GTK's loop and the loops of
// open message boxes alike). Events that a round trip of ours read but did not dispatch are
// queued inside libwayland, where a watch on the socket alone would not see them: each
// iteration dispatches them before it sleeps.
#pragma once

#include <glib.h>
#include <wayland-client.h>

#include <functional>

namespace kopino::desktop::wayland {

class WaylandEventSource {
 public:
  // `after_dispatch` runs after each dispatch of events (and whenever `has_work` holds): the
  // place for handlers that may open a box, whose loop comes back here.
  WaylandEventSource(wl_display* display, std::function<bool()> has_work,
                     std::function<void()> after_dispatch);
  ~WaylandEventSource();
  WaylandEventSource(const WaylandEventSource&) = delete;
  WaylandEventSource& operator=(const WaylandEventSource&) = delete;

 private:
  struct Source;
  static gboolean Prepare(GSource* source, gint* timeout);
  static gboolean Check(GSource* source);
  static gboolean Dispatch(GSource* source, GSourceFunc, gpointer);

  wl_display* display_;
  std::function<bool()> has_work_;
  std::function<void()> after_dispatch_;
  GSource* source_;
};

}  // namespace kopino::desktop::wayland
