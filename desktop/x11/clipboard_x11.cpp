#include "desktop/x11/clipboard_x11.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

#include "desktop/errors.h"
#include "desktop/linux/end_signals_linux.h"
#include "desktop/linux/heap_kept.h"
#include "desktop/linux/huge_pages.h"
#include "desktop/x11/clipboard_manager_x11.h"
#include "desktop/x11/own_copies_gtk.h"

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

}  // namespace

X11Clipboard::X11Clipboard(ReadLimits limits)
    : limits_(limits),
      display_(OpenDisplay()),
      atoms_(display_.get()),
      text_targets_(display_.get()),
      window_(display_.get(), PropertyChangeMask),
      server_(display_.get(), atoms_, window_.id()),
      keeper_(display_.get(), atoms_.clipboard, window_.id()),
      source_(
          display_.get(), [this] { return changes_due_ > 0; }, [this] { DispatchQueued(); }) {
  int error_base = 0;
  if (!XFixesQueryExtension(display_.get(), &xfixes_event_base_, &error_base)) {
    throw Error("the X server has no XFixes extension: clipboard changes cannot be seen");
  }
}

X11Clipboard::~X11Clipboard() {
  // Our text would end with us: the session's clipboard manager keeps it, when one runs.
  if (owned_ && XGetSelectionOwner(display_.get(), atoms_.clipboard) == window_.id()) {
    HandToClipboardManager(display_.get(), window_.id(),
                           {atoms_.utf8_string, atoms_.text_plain_utf8, XA_STRING},
                           [this](XEvent& event) { Handle(event); });
  }
}

void X11Clipboard::WatchChanges(bool on) {
  if (on == watching_) return;
  watching_ = on;
  XFixesSelectSelectionInput(display_.get(), window_.id(), atoms_.clipboard, on ? kChangeMask : 0);
  XFlush(display_.get());
  if (on) keeper_.Restart();
  if (!on) changes_due_ = 0;
}

std::optional<std::string> X11Clipboard::ReadText() {
  const OrphanKeeper::Reading reading = keeper_.BeginRead();
  std::optional<std::string> text = ReadAnyOwner();
  if (text) text->resize(std::min(text->size(), text->find('\0')));
  keeper_.Read(reading, text);
  return text;
}

std::optional<std::string> X11Clipboard::ReadAnyOwner() {
  const ::Window owner = XGetSelectionOwner(display_.get(), atoms_.clipboard);
  if (owner == None) return std::nullopt;
  // Our own text, with no round trip through the server.
  if (owner == window_.id()) {
    if (!owned_) return std::nullopt;
    return owned_->substr(0, owned_->find('\0'));
  }
  if (IsOwnGtkWindow(owner)) {
    std::optional<std::string> text = OwnGtkCopy();
    if (!text) return std::nullopt;
    return ValidUtf8(std::move(*text));
  }
  return ReadFromOwner();
}

std::optional<std::string> X11Clipboard::ReadFromOwner() {
  Reading reading{HiddenWindow(display_.get(), PropertyChangeMask), Clock::now() + limits_.whole};
  // An owner that does not list its targets may still hand out UTF-8.
  std::vector<Atom> targets{atoms_.utf8_string};
  if (std::optional<Property> listed = Convert(reading, atoms_.targets);
      listed && listed->format == 32) {
    targets = AtomsOf(listed->bytes);
  }
  const auto offers = [&](Atom target) {
    return std::find(targets.begin(), targets.end(), target) != targets.end();
  };
  // Password managers mark their copies; such a copy is never read.
  if (offers(atoms_.password_hint)) {
    const std::optional<Property> hint = Convert(reading, atoms_.password_hint);
    if (hint && hint->bytes == "secret") return std::nullopt;
  }
  // Pictures, file lists: no text.
  const Atom target = text_targets_.Best(targets);
  if (target == None) return std::nullopt;
  std::optional<Property> text = Convert(reading, target);
  // A refusal or an answer of another kind: the owner could not render its text.
  if (!text || text->format != 8) return std::nullopt;
  return text_targets_.Decode(text->type, std::move(text->bytes));
}

std::chrono::steady_clock::time_point X11Clipboard::NextDeadline(const Reading& reading) const {
  return std::min(Clock::now() + limits_.silence, reading.give_up);
}

std::optional<X11Clipboard::Property> X11Clipboard::Convert(Reading& reading, Atom target) {
  const ::Window window = reading.window.id();
  XConvertSelection(display_.get(), atoms_.clipboard, target, atoms_.transfer, window, CurrentTime);
  const XEvent answer = Await(
      [&](const XEvent& event) {
        return event.type == SelectionNotify && event.xselection.requestor == window &&
               event.xselection.selection == atoms_.clipboard && event.xselection.target == target;
      },
      NextDeadline(reading));
  if (answer.xselection.property == None) return std::nullopt;
  Property property;
  TakeProperty(window, property);
  if (property.type == atoms_.incr) TakeIncrement(reading, property);
  if (property.bytes.size() > limits_.bytes) throw ClipboardError();
  return property;
}

void X11Clipboard::TakeIncrement(Reading& reading, Property& property) {
  // In pieces: deleting each one (TakeProperty does) asks for the next; the empty one ends it.
  // The announcement holds a lower bound of the size.
  std::size_t announced = 0;
  if (property.format == 32 && property.bytes.size() >= sizeof(long)) {
    long size = 0;
    std::memcpy(&size, property.bytes.data(), sizeof size);
    announced = static_cast<std::size_t>(std::max(size, 0L));
  }
  if (announced > limits_.bytes) throw ClipboardError();
  const ::Window window = reading.window.id();
  property = Property{None, 8, {}};
  property.bytes.reserve(announced);
  // The room reserved for a large text fills 2 MiB at a time.
  linux_desktop::AdviseHugePages(property.bytes.data(), property.bytes.capacity());
  const linux_desktop::HeapKeptWhileReading heap_kept;
  for (;;) {
    Await(
        [&](const XEvent& event) {
          return event.type == PropertyNotify && event.xproperty.window == window &&
                 event.xproperty.atom == atoms_.transfer &&
                 event.xproperty.state == PropertyNewValue;
        },
        NextDeadline(reading));
    const std::size_t before = property.bytes.size();
    TakeProperty(window, property);
    if (property.bytes.size() == before) break;
    if (property.bytes.size() > limits_.bytes) throw ClipboardError();
  }
  // An announcement far above the text would keep its room for as long as the text is kept.
  if (property.bytes.capacity() / 2 > property.bytes.size()) property.bytes.shrink_to_fit();
}

void X11Clipboard::TakeProperty(::Window window, Property& into) {
  long offset = 0;  // in 32-bit units
  for (;;) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // Deleted once the last part is read.
    if (XGetWindowProperty(display_.get(), window, atoms_.transfer, offset, 1 << 20, True,
                           AnyPropertyType, &type, &format, &items, &left, &data) != Success) {
      throw ClipboardError();
    }
    // Straight into the text: a large copy is copied once, out of Xlib's buffer.
    if (type != None) {
      into.type = type;
      into.format = format;
    }
    const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    if (data) {
      into.bytes.append(reinterpret_cast<const char*>(data), items * unit);
      XFree(data);
    }
    if (left == 0) return;
    offset += static_cast<long>(items * static_cast<unsigned long>(format) / 32);
  }
}

Time X11Clipboard::ServerTime() {
  // Touching a property of our own: its notification carries the server's time.
  XChangeProperty(display_.get(), window_.id(), atoms_.time, XA_STRING, 8, PropModeAppend, nullptr,
                  0);
  return Await(
             [&](const XEvent& event) {
               return event.type == PropertyNotify && event.xproperty.window == window_.id() &&
                      event.xproperty.atom == atoms_.time;
             },
             Clock::now() + limits_.silence)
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

XEvent X11Clipboard::Await(const std::function<bool(const XEvent&)>& wanted,
                           Clock::time_point give_up) {
  Display* display = display_.get();
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (wanted(event)) return event;
      Handle(event);
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
    // The session's end does not wait for an owner: the main loop then ends the program.
    if (left <= 0 || linux_desktop::EndSignalArrived()) throw ClipboardError();
    pollfd awaited[] = {{ConnectionNumber(display), POLLIN, 0},
                        {linux_desktop::EndSignalPipe(), POLLIN, 0}};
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
  if (event.type == xfixes_event_base_ + XFixesSelectionNotify && watching_) {
    const OrphanKeeper::Outcome outcome =
        keeper_.Changed(reinterpret_cast<const XFixesSelectionNotifyEvent&>(event));
    if (outcome.kept) {
      owned_ = outcome.kept;
      owned_since_ = outcome.since;
    }
    if (outcome.report) ++changes_due_;
  }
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
