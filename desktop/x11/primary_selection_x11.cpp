/*
 * Owns the PRIMARY selection with one text and serves it to other programs over a private
 * connection. Own gets a server timestamp, claims the selection and stores the text;
 * DispatchQueued then answers requests from that text until a SelectionClear drops it. The
 * timestamp ties the two together, telling a current loss of ownership from an outdated one.
 */
#include "desktop/x11/primary_selection_x11.h"

#include <X11/Xatom.h>

#include "desktop/errors.h"

namespace kopino::desktop::x11 {

PrimarySelection::PrimarySelection()
    : display_(OpenDisplay()),
      atoms_(display_.get()),
      window_(display_.get(), PropertyChangeMask),
      server_(display_.get(), atoms_, window_.id()),
      source_(
          display_.get(), [] { return false; }, [this] { DispatchQueued(); }) {}

// Appending zero elements leaves the property's content alone but still raises PropertyNotify,
// which window_ receives because it was created with PropertyChangeMask.
Time PrimarySelection::ServerTime() {
  // Touching a property of our own: its notification carries the server's time. Other events
  // that come first wait in the queue for DispatchQueued.
  XChangeProperty(display_.get(), window_.id(), atoms_.time, XA_STRING, 8, PropModeAppend, nullptr,
                  0);
  XEvent event;
  XIfEvent(
      display_.get(), &event,
      [](Display*, XEvent* event, XPointer self) -> Bool {
        const auto& primary = *reinterpret_cast<PrimarySelection*>(self);
        return event->type == PropertyNotify && event->xproperty.window == primary.window_.id() &&
               event->xproperty.atom == primary.atoms_.time;
      },
      reinterpret_cast<XPointer>(this));
  return event.xproperty.time;
}

void PrimarySelection::Own(std::string_view text) {
  auto owned = std::make_shared<const std::string>(text);
  const Time time = ServerTime();
  XSetSelectionOwner(display_.get(), XA_PRIMARY, window_.id(), time);
  if (XGetSelectionOwner(display_.get(), XA_PRIMARY) != window_.id()) throw ClipboardError();
  // Stored only once the server confirms the ownership, so a throw leaves the previous text and
  // time untouched.
  owned_ = std::move(owned);
  owned_since_ = time;
}

void PrimarySelection::DispatchQueued() {
  Display* display = display_.get();
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case SelectionRequest:
        server_.Answer(event.xselectionrequest,
                       event.xselectionrequest.selection == XA_PRIMARY ? owned_ : nullptr,
                       owned_since_);
        break;
      // With an ownership since 900, a clear stamped 700 is ignored and one stamped 950 drops the
      // text.
      case SelectionClear:
        // A clear of an earlier ownership of ours, handled late, leaves the present one alone.
        if (event.xselectionclear.time >= owned_since_) owned_.reset();
        break;
      case PropertyNotify:
      case DestroyNotify:
        server_.Handle(event);
        break;
    }
  }
}

}  // namespace kopino::desktop::x11
