// Runs the events of a connection of our own from GLib's main loop (GTK's loop and the loops of
// open message boxes alike). Xlib reads events into its own queue during round trips, where a
// watch on the socket alone would not see them: the source asks that queue as well.
#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <functional>

namespace kopino::desktop::x11 {

class EventSource {
 public:
  // `dispatch` runs whenever events are queued or `has_work` holds; it takes what it wants.
  EventSource(Display* display, std::function<bool()> has_work, std::function<void()> dispatch);
  ~EventSource();
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;

 private:
  struct Source;
  static gboolean Prepare(GSource* source, gint* timeout);
  static gboolean Check(GSource* source);
  static gboolean Dispatch(GSource* source, GSourceFunc, gpointer);
  bool Ready() const;

  Display* display_;
  std::function<bool()> has_work_;
  std::function<void()> dispatch_;
  GSource* source_;
};

}  // namespace kopino::desktop::x11
