#include "desktop/wayland/clipboard_wayland.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "desktop/errors.h"
#include "desktop/linux/read_buffer.h"

namespace kopino::desktop::wayland {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

DataControl& ControlOf(WaylandConnection& connection) {
  if (!connection.data_control()) {
    throw Error("the Wayland compositor offers no data-control protocol");
  }
  if (!connection.seat()) throw Error("the Wayland compositor offers no seat");
  return *connection.data_control();
}

}  // namespace

WaylandClipboard::WaylandClipboard(WaylandConnection& connection, linux_desktop::ReadLimits limits)
    : connection_(connection),
      control_(ControlOf(connection)),
      limits_(limits),
      events_(
          connection.display(), [this] { return changes_.due(); }, [this] { changes_.Deliver(); }) {
  static const DeviceListener listener{&WaylandClipboard::DataOffer, &WaylandClipboard::Selection,
                                       &WaylandClipboard::Finished,
                                       &WaylandClipboard::PrimarySelection};
  device_ = control_.GetDevice(connection.seat(), listener, this);
  // The compositor announces the present selection at once.
  connection_.RoundTrip();
}

WaylandClipboard::~WaylandClipboard() {
  if (take_settled_) wl_callback_destroy(take_settled_);
  if (source_) control_.DestroySource(source_);
  if (selection_) Drop(std::move(selection_));
  for (auto& [proxy, offer] : new_offers_) control_.DestroyOffer(proxy);
  if (!finished_) control_.DestroyDevice(device_);
  wl_display_flush(connection_.display());
}

void WaylandClipboard::WatchChanges(bool on) {
  if (on == changes_.watching()) return;
  changes_.Watch(on);
  keeper_.Watch(on);
}

std::optional<std::string> WaylandClipboard::ReadText() {
  if (finished_ || connection_.broken()) throw ClipboardError();
  // What the compositor has announced until now: another program's copy of a moment ago too.
  connection_.RoundTrip();
  if (!selection_) return std::nullopt;
  if (selection_->ours) return owned_ ? std::optional<std::string>(*owned_) : std::nullopt;
  const auto type = linux_desktop::ChooseTextType(selection_->types, false);
  if (!type) return std::nullopt;
  // Asked for as the offer spells it.
  const std::string name = selection_->types[type->offered_at];
  const linux_desktop::OrphanKeeper::Reading reading = keeper_.BeginRead();
  std::optional<std::string> text =
      linux_desktop::OwnersText(Receive(selection_->proxy, name), type->encoding);
  keeper_.Read(reading, text);
  return text;
}

std::string WaylandClipboard::Receive(wl_proxy* offer, const std::string& type) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw ClipboardError();
  const Fd pipe(ends[0]);
  // Only our end: the owner's may expect a pipe that blocks until we have read.
  fcntl(pipe.get(), F_SETFL, O_NONBLOCK);
  // A larger pipe lets a large copy come in fewer rounds of the owner's writes and our reads;
  // the kernel gives the pages as they fill, and a refusal leaves the usual 64 KiB.
  fcntl(pipe.get(), F_SETPIPE_SZ, 1024 * 1024);
  control_.Receive(offer, type.c_str(), ends[1]);
  close(ends[1]);  // the request carries a copy of it

  wl_display* display = connection_.display();
  linux_desktop::ReadBuffer bytes(limits_.bytes);
  linux_desktop::ReadDeadline deadline(limits_);
  for (;;) {
    for (;;) {
      const std::span<char> room = bytes.Room();
      const ssize_t n = read(pipe.get(), room.data(), room.size());
      if (n > 0) {
        bytes.Took(static_cast<std::size_t>(n));
        deadline.Heard();
      } else if (n == 0) {
        return bytes.Join();
      } else if (errno == EAGAIN) {
        break;
      } else if (errno != EINTR) {
        throw ClipboardError();
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline.GiveUp() - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) throw ClipboardError();
    // Our connection's events go on meanwhile (a reader of our own copy, a new selection),
    // without any other handler of ours.
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    pollfd fds[2] = {{pipe.get(), POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
    poll(fds, 2, static_cast<int>(left));
    if (fds[1].revents & POLLIN) {
      wl_display_read_events(display);
    } else {
      wl_display_cancel_read(display);
    }
    wl_display_dispatch_pending(display);
    if (connection_.broken()) throw ClipboardError();
  }
}

void WaylandClipboard::WriteText(std::string_view text) {
  if (finished_ || connection_.broken()) throw ClipboardError();
  // The compositor announces our selection to us as to everyone, before it answers the round
  // trip: the last selection announced by then is ours, unless another program's copy has
  // already cancelled our source.
  own_selections_ = 0;
  wl_proxy* source = Own(std::make_shared<const std::string>(linux_desktop::UpToNul(text)));
  try {
    connection_.RoundTrip();
  } catch (...) {
    own_selections_ = -1;
    throw;
  }
  if (source_ == source && own_selections_ > 0 && selection_) selection_->ours = true;
  own_selections_ = -1;
}

wl_proxy* WaylandClipboard::Own(std::shared_ptr<const std::string> text) {
  static const SourceListener listener{&WaylandClipboard::Send, &WaylandClipboard::Cancelled};
  wl_proxy* source = control_.CreateSource(listener, this);
  for (const std::string_view type : linux_desktop::kUtf8Types) control_.Offer(source, type);
  source_ = source;
  owned_ = std::move(text);
  control_.SetSelection(device_, source);
  return source;
}

void WaylandClipboard::Take(std::shared_ptr<const std::string> text) {
  // As with a write, the last selection announced before the sync's answer is our take, unless
  // another program's copy has cancelled it by then. We are inside a dispatch: no round trip.
  taking_ = Own(std::move(text));
  selections_while_taking_ = 0;
  static const wl_callback_listener listener{&WaylandClipboard::TakeSettled};
  take_settled_ = wl_display_sync(connection_.display());
  wl_callback_add_listener(take_settled_, &listener, this);
}

void WaylandClipboard::TakeSettled(void* self, wl_callback* callback, std::uint32_t) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  wl_callback_destroy(callback);
  clipboard.take_settled_ = nullptr;
  const bool kept = clipboard.source_ == clipboard.taking_;
  clipboard.taking_ = nullptr;
  if (clipboard.selections_while_taking_ == 0) return;
  if (kept && clipboard.selection_) {
    clipboard.selection_->ours = true;
  } else {
    // Another copy has come since: that one is the change.
    clipboard.changes_.Add();
  }
}

std::unique_ptr<WaylandClipboard::Offer> WaylandClipboard::TakeNewOffer(wl_proxy* proxy) {
  const auto it = new_offers_.find(proxy);
  if (it == new_offers_.end()) return std::make_unique<Offer>(Offer{proxy, {}});
  std::unique_ptr<Offer> offer = std::move(it->second);
  new_offers_.erase(it);
  return offer;
}

void WaylandClipboard::Drop(std::unique_ptr<Offer> offer) {
  control_.DestroyOffer(offer->proxy);
}

void WaylandClipboard::DataOffer(void* self, wl_proxy*, wl_proxy* proxy) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  static const OfferListener listener{&WaylandClipboard::OfferType};
  clipboard.control_.ListenToOffer(proxy, listener, self);
  clipboard.new_offers_[proxy] = std::make_unique<Offer>(Offer{proxy, {}});
}

void WaylandClipboard::OfferType(void* self, wl_proxy* proxy, const char* mime_type) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  const auto it = clipboard.new_offers_.find(proxy);
  if (it != clipboard.new_offers_.end()) it->second->types.emplace_back(mime_type);
}

void WaylandClipboard::Selection(void* self, wl_proxy*, wl_proxy* proxy) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  if (clipboard.selection_) clipboard.Drop(std::move(clipboard.selection_));
  std::shared_ptr<const std::string> orphan = clipboard.keeper_.Changed(!proxy);
  if (proxy) clipboard.selection_ = clipboard.TakeNewOffer(proxy);
  if (clipboard.own_selections_ >= 0) ++clipboard.own_selections_;
  if (clipboard.taking_) {
    // Ours or a copy racing it: told apart once the take has settled.
    ++clipboard.selections_while_taking_;
    return;
  }
  // The copy's owner has gone; a write of ours under way replaces it anyway.
  if (orphan && clipboard.own_selections_ < 0) {
    clipboard.Take(std::move(orphan));
    return;
  }
  clipboard.changes_.Add();
}

void WaylandClipboard::PrimarySelection(void* self, wl_proxy*, wl_proxy* proxy) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  // Never watched: the offer goes as it comes.
  if (proxy) clipboard.Drop(clipboard.TakeNewOffer(proxy));
}

void WaylandClipboard::Finished(void* self, wl_proxy* device) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  clipboard.finished_ = true;
  clipboard.control_.DestroyDevice(device);
}

void WaylandClipboard::Send(void* self, wl_proxy* source, const char*, std::int32_t fd) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  // Every type we offer is UTF-8: the same bytes for each.
  if (source == clipboard.source_ && clipboard.owned_) {
    clipboard.writer_.Serve(fd, clipboard.owned_);
  } else {
    close(fd);
  }
}

void WaylandClipboard::Cancelled(void* self, wl_proxy* source) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  if (source == clipboard.source_) {
    clipboard.source_ = nullptr;
    clipboard.owned_.reset();
  }
  clipboard.control_.DestroySource(source);
}

}  // namespace kopino::desktop::wayland
