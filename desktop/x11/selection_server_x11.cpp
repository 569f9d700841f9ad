#include "desktop/x11/selection_server_x11.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "desktop/x11/display_x11.h"
#include "desktop/latin1_text.h"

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

SelectionServer::SelectionServer(Display* display, const SelectionAtoms& atoms, ::Window self,
                                 std::chrono::milliseconds requestor_silence)
    : display_(display),
      atoms_(atoms),
      self_(self),
      text_plain_(Intern(display, "text/plain")),
      requestor_silence_(requestor_silence),
      // What one ChangeProperty request carries, with room for the request's own header.
      piece_size_(static_cast<std::size_t>(XMaxRequestSize(display)) * 4 - 256) {}

void SelectionServer::Answer(const XSelectionRequestEvent& request,
                             std::shared_ptr<const std::string> text, Time owned_since) {
  // Nobody else asks in our window's name: no answer, and nothing of ours is touched.
  if (request.requestor == self_) return;
  // Clients from before the ICCCM name no property: the target is the property then.
  const Atom property = request.property != None ? request.property : request.target;
  // A request older than our ownership asks about an earlier owner's content.
  const bool stale = request.time != CurrentTime && request.time < owned_since;
  bool answered = false;
  if (text && !stale) {
    const Answering answering{request.requestor, text, owned_since};
    answered = request.target == atoms_.multiple && request.property != None
                   ? ConvertEach(answering, property)
                   : Convert(answering, request.target, property);
  }
  NotifyRequestor(display_, request, answered ? property : None);
  XFlush(display_);
}

bool SelectionServer::ConvertEach(const Answering& answering, Atom pairs_property) {
  // The (target, property) pairs to convert; those we cannot get their property set to None.
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, answering.requestor, pairs_property, 0, 1024, False,
                         AnyPropertyType, &type, &format, &items, &left, &data) != Success) {
    return false;
  }
  std::vector<long> pairs;
  if (data && format == 32) {
    const auto* longs = reinterpret_cast<const long*>(data);
    pairs.assign(longs, longs + items - items % 2);
  }
  if (data) XFree(data);
  if (pairs.empty()) return false;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const auto target = static_cast<Atom>(pairs[i]);
    const auto property = static_cast<Atom>(pairs[i + 1]);
    if (property == None || target == atoms_.multiple || !Convert(answering, target, property)) {
      pairs[i + 1] = None;
    }
  }
  XChangeProperty(display_, answering.requestor, pairs_property, type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pairs.data()),
                  static_cast<int>(pairs.size()));
  return true;
}

bool SelectionServer::Convert(const Answering& answering, Atom target, Atom property) {
  const ::Window requestor = answering.requestor;
  // A new request into the property ends a transfer into it that its requestor gave up.
  Drop([&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
  const std::shared_ptr<const std::string>& text = answering.text;
  if (target == atoms_.targets) {
    // The most faithful first.
    const Atom offered[] = {
        atoms_.targets,         atoms_.timestamp, atoms_.multiple, atoms_.utf8_string,
        atoms_.text_plain_utf8, atoms_.text,      Atom{XA_STRING}, text_plain_};
    XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), std::size(offered));
    return true;
  }
  if (target == atoms_.timestamp) {
    const long time = static_cast<long>(answering.owned_since);
    XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&time), 1);
    return true;
  }
  if (target == atoms_.utf8_string || target == atoms_.text_plain_utf8) {
    return SendText(requestor, property, target, text);
  }
  // TEXT lets the owner choose the type: ours is UTF-8.
  if (target == atoms_.text) return SendText(requestor, property, atoms_.utf8_string, text);
  if (target == XA_STRING || target == text_plain_) {
    const char32_t ceiling = target == XA_STRING ? kLatin1Ceiling : kAsciiCeiling;
    return SendText(requestor, property, target,
                    std::make_shared<const std::string>(NarrowFromUtf8(*text, ceiling)));
  }
  // Every other target is refused.
  return false;
}

bool SelectionServer::SendText(::Window requestor, Atom property, Atom type,
                               std::shared_ptr<const std::string> text) {
  if (text->size() <= piece_size_) {
    XChangeProperty(display_, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text->data()),
                    static_cast<int>(text->size()));
    return true;
  }
  // The requestor's deletions of the pieces drive the transfer; its window's end ends it.
  XSelectInput(display_, requestor, PropertyChangeMask | StructureNotifyMask);
  const long size = static_cast<long>(text->size());
  XChangeProperty(display_, requestor, property, atoms_.incr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  transfers_.push_back({requestor, property, type, std::move(text)});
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

bool SelectionServer::Silent(const Transfer& transfer, Time now) const {
  if (transfer.heard == CurrentTime) return false;
  // The server's clock is 32 bits of milliseconds and wraps.
  const auto silence = static_cast<std::uint32_t>(now - transfer.heard);
  return silence > static_cast<std::uint32_t>(requestor_silence_.count());
}

template <typename Predicate>
void SelectionServer::Drop(Predicate gone) {
  std::vector<::Window> windows;
  for (const Transfer& transfer : transfers_) {
    if (gone(transfer)) windows.push_back(transfer.requestor);
  }
  if (windows.empty()) return;
  std::erase_if(transfers_, gone);
  for (const ::Window window : windows) {
    if (std::none_of(transfers_.begin(), transfers_.end(),
                     [&](const Transfer& t) { return t.requestor == window; })) {
      XSelectInput(display_, window, NoEventMask);
    }
  }
  XFlush(display_);
}

void SelectionServer::Handle(const XEvent& event) {
  if (event.type == DestroyNotify) {
    const ::Window gone = event.xdestroywindow.window;
    std::erase_if(transfers_, [&](const Transfer& t) { return t.requestor == gone; });
    return;
  }
  if (event.type != PropertyNotify) return;
  const XPropertyEvent& change = event.xproperty;
  Drop([&](const Transfer& t) { return Silent(t, change.time); });
  const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
    return t.requestor == change.window && t.property == change.atom;
  });
  if (it == transfers_.end()) return;
  // Our own write, or the requestor's deletion of it: either way the transfer is alive.
  it->heard = change.time;
  if (change.state != PropertyDelete || !SendPiece(*it)) return;
  // The empty closing piece is written: nothing more is asked of us.
  Drop(
      [&](const Transfer& t) { return t.requestor == change.window && t.property == change.atom; });
}

}  // namespace kopino::desktop::x11
