#include "desktop/x11/clipboard_x11.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

#include "desktop/errors.h"
#include "desktop/x11/end_signals_x11.h"

namespace kopino::desktop::x11 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long kChangeMask = XFixesSetSelectionOwnerNotifyMask |
                                      XFixesSelectionWindowDestroyNotifyMask |
                                      XFixesSelectionClientCloseNotifyMask;

std::vector<Atom> AtomsOf(const std::string& bytes) {
  // 32-bit items arrive from Xlib as longs.
  std::vector<Atom> atoms(bytes.size() / sizeof(long));
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    long value = 0;
    std::memcpy(&value, bytes.data() + i * sizeof(long), sizeof value);
    atoms[i] = static_cast<Atom>(value);
  }
  return atoms;
}

std::string Utf8FromLatin1(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

X11Clipboard::X11Clipboard(std::chrono::milliseconds patience)
    : patience_(patience),
      display_(OpenDisplay()),
      atoms_(display_.get()),
      window_(display_.get(), PropertyChangeMask),
      server_(display_.get(), atoms_),
      source_(
          display_.get(), [this] { return changes_due_ > 0; }, [this] { DispatchQueued(); }) {
  int error_base = 0;
  if (!XFixesQueryExtension(display_.get(), &xfixes_event_base_, &error_base)) {
    throw Error("the X server has no XFixes extension: clipboard changes cannot be seen");
  }
}

X11Clipboard::~X11Clipboard() = default;

void X11Clipboard::WatchChanges(bool on) {
  if (on == watching_) return;
  watching_ = on;
  XFixesSelectSelectionInput(display_.get(), window_.id(), atoms_.clipboard, on ? kChangeMask : 0);
  XFlush(display_.get());
  if (!on) changes_due_ = 0;
}

std::optional<std::string> X11Clipboard::ReadText() {
  std::optional<std::string> text = ReadFromOwner();
  if (text) text->resize(std::min(text->size(), text->find('\0')));
  return text;
}

std::optional<std::string> X11Clipboard::ReadFromOwner() {
  const ::Window owner = XGetSelectionOwner(display_.get(), atoms_.clipboard);
  if (owner == None) return std::nullopt;
  // Our own text, with no round trip through the server.
  if (owner == window_.id()) return owned_ ? std::optional<std::string>(*owned_) : std::nullopt;

  // An owner that does not list its targets may still hand out UTF-8.
  std::vector<Atom> targets{atoms_.utf8_string};
  if (std::optional<Property> listed = Convert(atoms_.targets); listed && listed->format == 32) {
    targets = AtomsOf(listed->bytes);
  }
  const auto offers = [&](Atom target) {
    return std::find(targets.begin(), targets.end(), target) != targets.end();
  };
  // Password managers mark their copies; such a copy is never read.
  if (offers(atoms_.password_hint)) {
    const std::optional<Property> hint = Convert(atoms_.password_hint);
    if (hint && hint->bytes == "secret") return std::nullopt;
  }
  for (const Atom target : {atoms_.utf8_string, atoms_.text_plain_utf8, Atom{XA_STRING}}) {
    if (!offers(target)) continue;
    std::optional<Property> text = Convert(target);
    // A refusal or an answer of another type: the owner could not render its text.
    if (!text || text->format != 8) return std::nullopt;
    if (text->type == XA_STRING) return Utf8FromLatin1(text->bytes);
    return std::move(text->bytes);
  }
  // Pictures, file lists: no text.
  return std::nullopt;
}

std::optional<X11Clipboard::Property> X11Clipboard::Convert(Atom target) {
  Display* display = display_.get();
  XConvertSelection(display, atoms_.clipboard, target, atoms_.transfer, window_.id(), CurrentTime);
  const XEvent answer = Await([&](const XEvent& event) {
    return event.type == SelectionNotify && event.xselection.requestor == window_.id() &&
           event.xselection.selection == atoms_.clipboard && event.xselection.target == target;
  });
  if (answer.xselection.property == None) return std::nullopt;
  Property property = TakeProperty();
  if (property.type != atoms_.incr) return property;

  // In pieces: deleting each one (TakeProperty does) asks for the next; the empty one ends it.
  Property whole{None, 8, {}};
  for (;;) {
    Await([&](const XEvent& event) {
      return event.type == PropertyNotify && event.xproperty.window == window_.id() &&
             event.xproperty.atom == atoms_.transfer && event.xproperty.state == PropertyNewValue;
    });
    Property piece = TakeProperty();
    if (piece.bytes.empty()) break;
    whole.type = piece.type;
    whole.format = piece.format;
    whole.bytes += piece.bytes;
  }
  return whole;
}

X11Clipboard::Property X11Clipboard::TakeProperty() {
  Property property;
  long offset = 0;  // in 32-bit units
  for (;;) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Deleted once the last part is read.
    if (XGetWindowProperty(display_.get(), window_.id(), atoms_.transfer, offset, 1 << 20, True,
                           AnyPropertyType, &type, &format, &items, &left, &data) != Success) {
      throw ClipboardError();
    }
    property.type = type;
    property.format = format;
    const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    if (data) {
      property.bytes.append(reinterpret_cast<const char*>(data), items * unit);
      XFree(data);
    }
    if (left == 0) return property;
    offset += static_cast<long>(items * static_cast<unsigned long>(format) / 32);
  }
}

Time X11Clipboard::ServerTime() {
  // Touching a property of our own: its notification carries the server's time.
  XChangeProperty(display_.get(), window_.id(), atoms_.time, XA_STRING, 8, PropModeAppend, nullptr,
                  0);
  return Await([&](const XEvent& event) {
           return event.type == PropertyNotify && event.xproperty.window == window_.id() &&
                  event.xproperty.atom == atoms_.time;
         })
      .xproperty.time;
}

void X11Clipboard::WriteText(std::string_view text) {
  auto owned = std::make_shared<const std::string>(text.substr(0, text.find('\0')));
  const Time time = ServerTime();
  XSetSelectionOwner(display_.get(), atoms_.clipboard, window_.id(), time);
  if (XGetSelectionOwner(display_.get(), atoms_.clipboard) != window_.id()) {
    throw ClipboardError();
  }
  owned_ = std::move(owned);
  owned_since_ = time;
}

XEvent X11Clipboard::Await(const std::function<bool(const XEvent&)>& wanted) {
  Display* display = display_.get();
  auto deadline = Clock::now() + patience_;
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (wanted(event)) return event;
      // Any sign of life from the owner (a piece of a transfer) gives it more time.
      if (event.type == PropertyNotify && event.xproperty.window == window_.id()) {
        deadline = Clock::now() + patience_;
      }
      Handle(event);
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The session's end does not wait for an owner: the main loop then ends the program.
    if (left <= 0 || EndSignalArrived()) throw ClipboardError();
    pollfd awaited[] = {{ConnectionNumber(display), POLLIN, 0}, {EndSignalPipe(), POLLIN, 0}};
    poll(awaited, 2, static_cast<int>(left));
  }
}

void X11Clipboard::Handle(XEvent& event) {
  switch (event.type) {
    case SelectionRequest:
      server_.Answer(event.xselectionrequest,
                     event.xselectionrequest.selection == atoms_.clipboard ? owned_ : nullptr,
                     owned_since_);
      return;
    case SelectionClear:
      // A clear of an earlier ownership of ours, handled late, leaves the present one alone.
      if (event.xselectionclear.selection == atoms_.clipboard &&
          event.xselectionclear.time >= owned_since_) {
        owned_.reset();
      }
      return;
    case PropertyNotify:
    case DestroyNotify:
      server_.Handle(event);
      return;
  }
  if (event.type == xfixes_event_base_ + XFixesSelectionNotify && watching_) ++changes_due_;
}

void X11Clipboard::DispatchQueued() {
  Display* display = display_.get();
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    Handle(event);
  }
  // One at a time: a handler may open a box whose loop brings us back here.
  while (changes_due_ > 0) {
    --changes_due_;
    if (on_change_) on_change_();
  }
}

}  // namespace kopino::desktop::x11
