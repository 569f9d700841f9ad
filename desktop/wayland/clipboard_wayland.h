// The clipboard as the seat's regular selection through data-control, in UTF-8. The primary
// selection is never watched: its offers are dropped as they come.
//
// Reading asks the offer's owner to write the text into a pipe and reads it without blocking,
// handling our connection's events meanwhile but running no other handler of ours; an owner
// that stays silent too long (a hung program), takes too long in all (one that trickles) or
// writes too much fails the read with ClipboardError, as on X11: what is read, and within which
// limits, is the clipboard's policy (desktop/linux/clipboard_policy.h). Writing makes a
// data-control source of ours the selection: it offers the UTF-8 text types and serves the text
// from memory until another program copies. The offer announcing our own write is recognised
// and read from memory as well.
//
// A copy outlives its program (OrphanKeeper): when the selection becomes empty while watched
// after a copy we had read, our own source takes the selection with its text.
//
// Each new selection is a change notification: while watched, each one runs the change handler
// from the main loop, our own writes' included, after the write has returned.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/linux/change_queue.h"
#include "desktop/linux/clipboard_policy.h"
#include "desktop/linux/orphan_keeper.h"
#include "desktop/linux/selection_announcements.h"
#include "desktop/services.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/event_source_wayland.h"
#include "desktop/wayland/pipe_writer_wayland.h"

namespace kopino::desktop::wayland {

class WaylandClipboard final : public Clipboard, public linux_desktop::SelectionAnnouncements {
 public:
  // Throws Error when the compositor offers no data-control or no seat.
  explicit WaylandClipboard(WaylandConnection& connection, linux_desktop::ReadLimits limits = {});
  ~WaylandClipboard() override;
  WaylandClipboard(const WaylandClipboard&) = delete;
  WaylandClipboard& operator=(const WaylandClipboard&) = delete;

  std::optional<std::string> ReadText() override;
  void WriteText(std::string_view text) override;

  void WatchChanges(bool on) override;
  void SetOnChange(std::function<void()> on_change) override {
    changes_.SetHandler(std::move(on_change));
  }

  // Copies of ours still being handed out (for tests).
  std::size_t transfers_under_way() const { return writer_.pending(); }

 private:
  struct Offer {
    wl_proxy* proxy;
    std::vector<std::string> types;
    bool ours = false;  // announces a write of ours
  };

  static void DataOffer(void* self, wl_proxy*, wl_proxy* offer);
  static void Selection(void* self, wl_proxy*, wl_proxy* offer);
  static void Finished(void* self, wl_proxy*);
  static void PrimarySelection(void* self, wl_proxy*, wl_proxy* offer);
  static void OfferType(void* self, wl_proxy* offer, const char* mime_type);
  static void Send(void* self, wl_proxy* source, const char* mime_type, std::int32_t fd);
  static void Cancelled(void* self, wl_proxy* source);

  std::unique_ptr<Offer> TakeNewOffer(wl_proxy* proxy);
  void Drop(std::unique_ptr<Offer> offer);
  // The whole of what the owner writes into the pipe for `type`.
  std::string Receive(wl_proxy* offer, const std::string& type);
  // Makes a new source of ours the selection, serving `text`.
  wl_proxy* Own(std::shared_ptr<const std::string> text);
  // Keeps the text of a copy whose owner has gone; settles once the compositor has our source.
  void Take(std::shared_ptr<const std::string> text);
  static void TakeSettled(void* self, wl_callback* callback, std::uint32_t);

  WaylandConnection& connection_;
  DataControl& control_;
  linux_desktop::ReadLimits limits_;
  wl_proxy* device_ = nullptr;
  bool finished_ = false;
  std::map<wl_proxy*, std::unique_ptr<Offer>> new_offers_;  // introduced, not yet a selection
  std::unique_ptr<Offer> selection_;
  wl_proxy* source_ = nullptr;                // ours while it is the selection
  std::shared_ptr<const std::string> owned_;  // its text
  int own_selections_ = -1;  // selections announced since our write, counted while it goes out
  linux_desktop::OrphanKeeper keeper_;
  wl_proxy* taking_ = nullptr;  // our take, until the compositor has it
  wl_callback* take_settled_ = nullptr;
  int selections_while_taking_ = 0;
  PipeWriter writer_;
  linux_desktop::ChangeQueue changes_;
  WaylandEventSource events_;
};

}  // namespace kopino::desktop::wayland
