#include "desktop/x11/clipboard_x11.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

#include "desktop/errors.h"
#include "desktop/linux/end_signals_linux.h"
#include "desktop/linux/read_buffer.h"
#include "desktop/x11/clipboard_manager_x11.h"
#include "desktop/x11/own_copies_gtk.h"

namespace kopino::desktop::x11 {
namespace {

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

X11Clipboard::X11Clipboard(linux_desktop::ReadLimits limits)
    : limits_(limits),
      display_(OpenDisplay()),
      atoms_(display_.get()),
      text_targets_(display_.get()),
      window_(display_.get(), PropertyChangeMask),
      manager_(Intern(display_.get(), "CLIPBOARD_MANAGER")),
      owner_(display_.get(), atoms_, atoms_.clipboard, window_.id()),
      source_(
          display_.get(), [this] { return changes_.due(); }, [this] { DispatchQueued(); }) {
  int error_base = 0;
  if (!XFixesQueryExtension(display_.get(), &xfixes_event_base_, &error_base)) {
    throw Error("the X server has no XFixes extension: clipboard changes cannot be seen");
  }
}

X11Clipboard::~X11Clipboard() {
  // Our text would end with us: the session's clipboard manager keeps it, when one runs.
  if (owner_.text() && XGetSelectionOwner(display_.get(), atoms_.clipboard) == window_.id()) {
    HandToClipboardManager(display_.get(), window_.id(),
                           {atoms_.utf8_string, atoms_.text_plain_utf8, XA_STRING},
                           [this](XEvent& event) { Handle(event); });
  }
}

void X11Clipboard::WatchChanges(bool on) {
  if (on == changes_.watching()) return;
  changes_.Watch(on);
  keeper_.Watch(on);
  XFixesSelectSelectionInput(display_.get(), window_.id(), atoms_.clipboard, on ? kChangeMask : 0);
  XFlush(display_.get());
  seen_owner_ = XGetSelectionOwner(display_.get(), atoms_.clipboard);
  kept_at_ = CurrentTime;
}

std::optional<std::string> X11Clipboard::ReadText() {
  // A change the server has made but we have not handled yet would make the read count for
  // the copy before it.
  const bool current = seen_owner_ != None && seen_owner_ != window_.id() &&
                       XGetSelectionOwner(display_.get(), atoms_.clipboard) == seen_owner_;
  const linux_desktop::OrphanKeeper::Reading reading = keeper_.BeginRead(current);
  std::optional<std::string> text = ReadAnyOwner();
  keeper_.Read(reading, text);
  return text;
}

std::optional<std::string> X11Clipboard::ReadAnyOwner() {
  const ::Window owner = XGetSelectionOwner(display_.get(), atoms_.clipboard);
  if (owner == None) return std::nullopt;
  // Our own text, with no round trip through the server.
  if (owner == window_.id()) {
    if (!owner_.text()) return std::nullopt;
    return *owner_.text();
  }
  if (IsOwnGtkWindow(owner)) {
    std::optional<std::string> text = OwnGtkCopy();
    if (!text) return std::nullopt;
    return linux_desktop::OwnersText(std::move(*text), linux_desktop::TextEncoding::kUtf8);
  }
  return ReadFromOwner();
}

std::optional<std::string> X11Clipboard::ReadFromOwner() {
  Reading reading{HiddenWindow(display_.get(), PropertyChangeMask),
                  linux_desktop::ReadDeadline(limits_)};
  // An owner that does not list its targets may still hand out UTF-8.
  std::vector<Atom> targets{atoms_.utf8_string};
  if (std::optional<Property> listed = Convert(reading, atoms_.targets);
      listed && listed->format == 32) {
    targets = AtomsOf(listed->bytes);
  }
  // Pictures, file lists, a password manager's copy: no text.
  const auto type = linux_desktop::ChooseTextType(text_targets_.NamesOf(targets), true);
  if (!type) return std::nullopt;
  std::optional<Property> text = Convert(reading, targets[type->offered_at]);
  // A refusal or an answer of another kind: the owner could not render its text.
  if (!text || text->format != 8) return std::nullopt;
  return text_targets_.Decode(text->type, std::move(text->bytes));
}

std::optional<X11Clipboard::Property> X11Clipboard::Convert(Reading& reading, Atom target) {
  const ::Window window = reading.window.id();
  XConvertSelection(display_.get(), atoms_.clipboard, target, atoms_.transfer, window, CurrentTime);
  const XEvent answer = Await(
      [&](const XEvent& event) {
        return event.type == SelectionNotify && event.xselection.requestor == window &&
               event.xselection.selection == atoms_.clipboard && event.xselection.target == target;
      },
      reading);
  if (answer.xselection.property == None) return std::nullopt;
  Property property;
  TakeProperty(window, property, [&](std::string_view bytes) { property.bytes += bytes; });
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
  linux_desktop::ReadBuffer text(limits_.bytes, announced);
  const ::Window window = reading.window.id();
  property = Property{None, 8, {}};
  for (;;) {
    Await(
        [&](const XEvent& event) {
          return event.type == PropertyNotify && event.xproperty.window == window &&
                 event.xproperty.atom == atoms_.transfer &&
                 event.xproperty.state == PropertyNewValue;
        },
        reading);
    const std::size_t before = text.size();
    TakeProperty(window, property, [&](std::string_view bytes) { text.Append(bytes); });
    if (text.size() == before) break;
  }
  property.bytes = text.Join();
}

void X11Clipboard::TakeProperty(::Window window, Property& into,
                                const std::function<void(std::string_view)>& take) {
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
    if (type != None) {
      into.type = type;
      into.format = format;
    }
    const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    if (data) {
      // Straight out of Xlib's buffer; freed as well when `take` throws.
      const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
      take({reinterpret_cast<const char*>(data), items * unit});
    }
    if (left == 0) return;
    offset += static_cast<long>(items * static_cast<unsigned long>(format) / 32);
  }
}

void X11Clipboard::WriteText(std::string_view text) {
  owner_.Own(text);
}

XEvent X11Clipboard::Await(const std::function<bool(const XEvent&)>& wanted, Reading& reading) {
  Display* display = display_.get();
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (wanted(event)) {
        reading.deadline.Heard();
        return event;
      }
      Handle(event);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          reading.deadline.GiveUp() - std::chrono::steady_clock::now())
                          .count();
    // The session's end does not wait for an owner: the main loop then ends the program.
    if (left <= 0 || linux_desktop::EndSignalArrived()) throw ClipboardError();
    pollfd awaited[] = {{ConnectionNumber(display), POLLIN, 0},
                        {linux_desktop::EndSignalPipe(), POLLIN, 0}};
    poll(awaited, 2, static_cast<int>(left));
  }
}

void X11Clipboard::Handle(XEvent& event) {
  if (event.type == xfixes_event_base_ + XFixesSelectionNotify) {
    if (changes_.watching()) Changed(reinterpret_cast<const XFixesSelectionNotifyEvent&>(event));
    return;
  }
  owner_.Handle(event);
}

void X11Clipboard::Changed(const XFixesSelectionNotifyEvent& change) {
  if (change.selection != atoms_.clipboard) return;
  const bool gone = change.subtype != XFixesSetSelectionOwnerNotify || change.owner == None;
  std::shared_ptr<const std::string> orphan = keeper_.Changed(gone);
  seen_owner_ = gone ? None : change.owner;
  // Our keeping: the owner is ours, the text what it was.
  if (!gone && change.owner == window_.id() && kept_at_ != CurrentTime &&
      change.selection_timestamp == kept_at_) {
    kept_at_ = CurrentTime;
    return;
  }
  // The time of the owner's end: a program that has taken the selection since keeps it.
  if (orphan && XGetSelectionOwner(display_.get(), manager_) == None &&
      owner_.Keep(std::move(orphan), change.timestamp)) {
    kept_at_ = change.timestamp;
    return;
  }
  changes_.Add();
}

void X11Clipboard::DispatchQueued() {
  Display* display = display_.get();
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    Handle(event);
  }
  changes_.Deliver();
}

}  // namespace kopino::desktop::x11
