#include "desktop/x11/selection_server_x11.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <utility>

namespace kopino::desktop::x11 {

void NotifyRequestor(Display* display, const XSelectionRequestEvent& request, Atom property) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = property;
  reply.xselection.time = request.time;
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}

SelectionServer::SelectionServer(Display* display, const SelectionAtoms& atoms)
    : display_(display),
      atoms_(atoms),
      // What one ChangeProperty request carries, with room for the request's own header.
      piece_size_(static_cast<std::size_t>(XMaxRequestSize(display)) * 4 - 256) {}

void SelectionServer::Answer(const XSelectionRequestEvent& request,
                             std::shared_ptr<const std::string> text, Time owned_since) {
  // Clients from before the ICCCM name no property: the target is the property then.
  const Atom property = request.property != None ? request.property : request.target;
  // A request older than our ownership asks about an earlier owner's content.
  const bool stale = request.time != CurrentTime && request.time < owned_since;
  bool answered = false;
  if (text && !stale) {
    if (request.target == atoms_.targets) {
      const Atom offered[] = {atoms_.targets, atoms_.timestamp, atoms_.utf8_string,
                              atoms_.text_plain_utf8, atoms_.text};
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), std::size(offered));
      answered = true;
    } else if (request.target == atoms_.timestamp) {
      const long time = static_cast<long>(owned_since);
      XChangeProperty(display_, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&time), 1);
      answered = true;
    } else if (request.target == atoms_.utf8_string || request.target == atoms_.text_plain_utf8 ||
               request.target == atoms_.text) {
      answered = AnswerText(request, property, std::move(text));
    }
  }
  // MULTIPLE and every other target are refused.
  NotifyRequestor(display_, request, answered ? property : None);
  XFlush(display_);
}

bool SelectionServer::AnswerText(const XSelectionRequestEvent& request, Atom property,
                                 std::shared_ptr<const std::string> text) {
  // TEXT lets the owner choose the type: ours is UTF-8.
  const Atom type = request.target == atoms_.text ? atoms_.utf8_string : request.target;
  if (text->size() <= piece_size_) {
    XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text->data()),
                    static_cast<int>(text->size()));
    return true;
  }
  // The requestor's deletions of the pieces drive the transfer; its window's end ends it.
  XSelectInput(display_, request.requestor, PropertyChangeMask | StructureNotifyMask);
  const long size = static_cast<long>(text->size());
  XChangeProperty(display_, request.requestor, property, atoms_.incr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  transfers_.push_back({request.requestor, property, type, std::move(text)});
  return true;
}

bool SelectionServer::SendPiece(Transfer& transfer) {
  const std::size_t size = std::min(piece_size_, transfer.text->size() - transfer.sent);
  XChangeProperty(display_, transfer.requestor, transfer.property, transfer.type, 8,
                  PropModeReplace,
                  reinterpret_cast<const unsigned char*>(transfer.text->data() + transfer.sent),
                  static_cast<int>(size));
  transfer.sent += size;
  XFlush(display_);
  return size == 0;
}

void SelectionServer::Handle(const XEvent& event) {
  if (event.type == DestroyNotify) {
    const ::Window gone = event.xdestroywindow.window;
    std::erase_if(transfers_, [&](const Transfer& t) { return t.requestor == gone; });
    return;
  }
  if (event.type != PropertyNotify || event.xproperty.state != PropertyDelete) return;
  const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
    return t.requestor == event.xproperty.window && t.property == event.xproperty.atom;
  });
  if (it == transfers_.end()) return;
  if (!SendPiece(*it)) return;
  // The empty closing piece is written: nothing more is asked of us.
  const ::Window requestor = it->requestor;
  transfers_.erase(it);
  if (std::none_of(transfers_.begin(), transfers_.end(),
                   [&](const Transfer& t) { return t.requestor == requestor; })) {
    XSelectInput(display_, requestor, NoEventMask);
    XFlush(display_);
  }
}

}  // namespace kopino::desktop::x11
