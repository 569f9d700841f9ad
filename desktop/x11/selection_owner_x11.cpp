/*
 * Claims an X selection for a given window and serves a text from it. Own takes a fresh server
 * time and passes it to Keep, which claims the selection and records text and time; Handle then
 * routes the connection's events to the server or drops the text. PrimarySelection runs the same
 * owner for PRIMARY on its own connection and window, feeding it each queued event.
 */
#include "desktop/x11/selection_owner_x11.h"

#include <X11/Xatom.h>

#include "desktop/errors.h"
#include "desktop/linux/clipboard_policy.h"

namespace kopino::desktop::x11 {

SelectionOwner::SelectionOwner(Display* display, const SelectionAtoms& atoms, Atom selection,
                               ::Window self)
    : display_(display),
      atoms_(atoms),
      selection_(selection),
      self_(self),
      server_(display, atoms, self) {}

// The window must have PropertyChangeMask selected: XIfEvent blocks until the notification
// arrives, and without the mask it never would.
Time SelectionOwner::ServerTime() {
  // Touching a property of our own: its notification carries the server's time. Other events
  // that come first wait in the queue for the main loop.
  XChangeProperty(display_, self_, atoms_.time, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XIfEvent(
      display_, &event,
      [](Display*, XEvent* event, XPointer self) -> Bool {
        const auto& owner = *reinterpret_cast<SelectionOwner*>(self);
        return event->type == PropertyNotify && event->xproperty.window == owner.self_ &&
               event->xproperty.atom == owner.atoms_.time;
      },
      reinterpret_cast<XPointer>(this));
  return event.xproperty.time;
}

void SelectionOwner::Own(std::string_view text) {
  auto owned = std::make_shared<const std::string>(linux_desktop::UpToNul(text));
  if (!Keep(std::move(owned), ServerTime())) throw ClipboardError();
}

bool SelectionOwner::Keep(std::shared_ptr<const std::string> text, Time time) {
  XSetSelectionOwner(display_, selection_, self_, time);
  // The server ignores a claim whose time is earlier than the selection's last change, and
  // XSetSelectionOwner does not report that, so the owner is asked for. On false, the text and
  // time held before stay.
  if (XGetSelectionOwner(display_, selection_) != self_) return false;
  text_ = std::move(text);
  since_ = time;
  return true;
}

void SelectionOwner::Handle(const XEvent& event) {
  switch (event.type) {
    case SelectionRequest:
      // A request for another selection gets a null text, so this one's content never answers it.
      server_.Answer(event.xselectionrequest,
                     event.xselectionrequest.selection == selection_ ? text_ : nullptr, since_);
      return;
    case SelectionClear:
      // A clear of an earlier ownership of ours, handled late, leaves the present one alone.
      if (event.xselectionclear.selection == selection_ && event.xselectionclear.time >= since_) {
        text_.reset();
      }
      return;
    case PropertyNotify:
    case DestroyNotify:
      server_.Handle(event);
      return;
  }
}

PrimarySelection::PrimarySelection()
    : display_(OpenDisplay()),
      atoms_(display_.get()),
      window_(display_.get(), PropertyChangeMask),
      owner_(display_.get(), atoms_, XA_PRIMARY, window_.id()),
      source_(
          display_.get(), [] { return false; },
          [this] {
            // Drains the whole queue, since events Xlib has already read no longer make the socket
            // readable. XPending also flushes the output buffer when the queue is empty, which
            // sends answers still waiting there.
            while (XPending(display_.get()) > 0) {
              XEvent event;
              XNextEvent(display_.get(), &event);
              owner_.Handle(event);
            }
          }) {}

}  // namespace kopino::desktop::x11
