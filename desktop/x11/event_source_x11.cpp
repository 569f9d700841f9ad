/*
 * GLib calls Prepare before it polls and Check afterwards; both ask Ready, and a true answer from
 * either leads to Dispatch, which runs the owner's callback.
 */
#include "desktop/x11/event_source_x11.h"

#include <utility>

namespace kopino::desktop::x11 {

// GSource must stay the first member: GLib allocates the whole struct but passes it around as a
// GSource*, which the callbacks cast back.
struct EventSource::Source {
  GSource base;
  EventSource* owner;
  GPollFD socket;
};

namespace {

GSourceFuncs Functions(gboolean (*prepare)(GSource*, gint*), gboolean (*check)(GSource*),
                       gboolean (*dispatch)(GSource*, GSourceFunc, gpointer)) {
  GSourceFuncs functions{};
  functions.prepare = prepare;
  functions.check = check;
  functions.dispatch = dispatch;
  return functions;
}

}  // namespace

EventSource::EventSource(Display* display, std::function<bool()> has_work,
                         std::function<void()> dispatch)
    : display_(display), has_work_(std::move(has_work)), dispatch_(std::move(dispatch)) {
  // Static because GLib keeps the pointer to this table, not a copy.
  static GSourceFuncs functions =
      Functions(&EventSource::Prepare, &EventSource::Check, &EventSource::Dispatch);
  source_ = g_source_new(&functions, sizeof(Source));
  auto* source = reinterpret_cast<Source*>(source_);
  source->owner = this;
  source->socket.fd = ConnectionNumber(display_);
  source->socket.events = G_IO_IN | G_IO_HUP | G_IO_ERR;
  g_source_add_poll(source_, &source->socket);
  // Lets the source run again inside its own dispatch, as when the callback opens a nested main
  // loop.
  g_source_set_can_recurse(source_, TRUE);
  g_source_attach(source_, nullptr);
}

EventSource::~EventSource() {
  // Destroying detaches the source from the loop, so `owner` is no longer used; the unref gives
  // back the reference from g_source_new.
  g_source_destroy(source_);
  g_source_unref(source_);
}

bool EventSource::Ready() const {
  return has_work_() || XPending(display_) > 0;
}

gboolean EventSource::Prepare(GSource* source, gint* timeout) {
  *timeout = -1;
  return reinterpret_cast<Source*>(source)->owner->Ready();
}

gboolean EventSource::Check(GSource* source) {
  return reinterpret_cast<Source*>(source)->owner->Ready();
}

gboolean EventSource::Dispatch(GSource* source, GSourceFunc, gpointer) {
  reinterpret_cast<Source*>(source)->owner->dispatch_();
  return G_SOURCE_CONTINUE;
}

}  // namespace kopino::desktop::x11
