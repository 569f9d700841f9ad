#include "desktop/wayland/event_source_wayland.h"

#include <utility>

namespace kopino::desktop::wayland {

struct WaylandEventSource::Source {
  GSource base;
  WaylandEventSource* owner;
  GPollFD socket;
};

WaylandEventSource::WaylandEventSource(wl_display* display, std::function<bool()> has_work,
                                       std::function<void()> after_dispatch)
    : display_(display),
      has_work_(std::move(has_work)),
      after_dispatch_(std::move(after_dispatch)) {
  static GSourceFuncs functions{&WaylandEventSource::Prepare,
                                &WaylandEventSource::Check,
                                &WaylandEventSource::Dispatch,
                                nullptr,
                                nullptr,
                                nullptr};
  source_ = g_source_new(&functions, sizeof(Source));
  auto* source = reinterpret_cast<Source*>(source_);
  source->owner = this;
  source->socket.fd = wl_display_get_fd(display_);
  source->socket.events = G_IO_IN | G_IO_HUP | G_IO_ERR;
  g_source_add_poll(source_, &source->socket);
  g_source_set_can_recurse(source_, TRUE);
  g_source_attach(source_, nullptr);
}

WaylandEventSource::~WaylandEventSource() {
  g_source_destroy(source_);
  g_source_unref(source_);
}

gboolean WaylandEventSource::Prepare(GSource* source, gint* timeout) {
  WaylandEventSource& self = *reinterpret_cast<Source*>(source)->owner;
  *timeout = -1;
  // Requests made outside any dispatch (a write from a timer) go out before the loop sleeps.
  wl_display_flush(self.display_);
  return self.has_work_() || wl_display_dispatch_pending(self.display_) > 0;
}

gboolean WaylandEventSource::Check(GSource* source) {
  auto* own = reinterpret_cast<Source*>(source);
  return own->owner->has_work_() || (own->socket.revents & G_IO_IN) != 0;
}

gboolean WaylandEventSource::Dispatch(GSource* source, GSourceFunc, gpointer) {
  auto* own = reinterpret_cast<Source*>(source);
  WaylandEventSource& self = *own->owner;
  if (own->socket.revents & (G_IO_HUP | G_IO_ERR)) {
    // The compositor is gone: nothing more will come; stop polling a dead socket.
    g_source_remove_poll(source, &own->socket);
  } else if (own->socket.revents & G_IO_IN) {
    if (wl_display_prepare_read(self.display_) == 0) {
      wl_display_read_events(self.display_);
    }
  }
  own->socket.revents = 0;
  wl_display_dispatch_pending(self.display_);
  self.after_dispatch_();
  return G_SOURCE_CONTINUE;
}

}  // namespace kopino::desktop::wayland
