// The clipboard as the CLIPBOARD selection, in UTF-8, on a connection of its own.
//
// Reading asks the selection's owner and waits for its answer without running any other
// handler of ours (our own selections are still served meanwhile). A read fails with
// ClipboardError, as a clipboard held open does on Windows, when the owner stays silent for a
// while (a hung program, or one that ended in the middle), when its answer takes too long as a
// whole (one that trickles) or grows too large. Each read asks on a window of its own, so that
// an answer that comes after its read gave up reaches no later one. Writing makes Kopino the owner:
// it serves the text (SelectionServer) until another program takes the selection over. A copy
// marked secret by a password manager reads as no text.
//
// The owner's changes (XFixes) are the clipboard's change notifications: while watched, each
// one runs the change handler from the main loop, our own writes' included, after the write
// has returned. While watched, a copy whose owner goes away stays on the clipboard
// (OrphanKeeper). A text of ours goes to the session's clipboard manager at our end.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/linux/clipboard_changes.h"
#include "desktop/services.h"
#include "desktop/x11/display_x11.h"
#include "desktop/x11/event_source_x11.h"
#include "desktop/x11/orphan_keeper_x11.h"
#include "desktop/x11/selection_atoms_x11.h"
#include "desktop/x11/selection_server_x11.h"
#include "desktop/x11/selection_text_x11.h"

namespace kopino::desktop::x11 {

// How long a read waits, and for how much. A 64 MB copy from a live owner takes about 0.2 s on
// an idle machine and up to 2 s on one six times oversubscribed (bench/x11/capture_bench_x11):
// the whole read is allowed three times that.
struct ReadLimits {
  std::chrono::milliseconds silence{2000};  // with no answer and no piece from the owner
  std::chrono::milliseconds whole{6000};    // from the request to the last piece
  std::size_t bytes = std::size_t{256} << 20;
};

class X11Clipboard final : public Clipboard, public linux_desktop::ClipboardChanges {
 public:
  explicit X11Clipboard(ReadLimits limits = {});
  ~X11Clipboard() override;
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  std::optional<std::string> ReadText() override;
  void WriteText(std::string_view text) override;

  // Starts or stops the change notifications; `on_change` runs once for each change.
  void WatchChanges(bool on) override;
  void SetOnChange(std::function<void()> on_change) override {
    on_change_ = std::move(on_change);
  }

 private:
  // A property as read: its type and its bytes (atoms and integers as the server's 32 bits).
  struct Property {
    Atom type = None;
    int format = 0;
    std::string bytes;
  };

  // One read from another program: the window the answers come to, and when it gives up.
  struct Reading {
    HiddenWindow window;
    std::chrono::steady_clock::time_point give_up;
  };

  Time ServerTime();
  // The owner's text: ours from memory, a GTK field's from GTK, another program's over X.
  std::optional<std::string> ReadAnyOwner();
  std::optional<std::string> ReadFromOwner();
  // The owner's answer for `target`, nothing when it refuses. Throws ClipboardError when the
  // owner does not answer in time or its answer is too large.
  std::optional<Property> Convert(Reading& reading, Atom target);
  // Replaces the announcement in `property` by the text that follows it in pieces.
  void TakeIncrement(Reading& reading, Property& property);
  // Appends the property's bytes to `into`, sets its type and format, and deletes it.
  void TakeProperty(::Window window, Property& into);
  // The time to give up waiting for the owner's next step.
  std::chrono::steady_clock::time_point NextDeadline(const Reading& reading) const;
  // Waits for the event `wanted` picks, handling every other one on the way; throws
  // ClipboardError at `give_up`.
  XEvent Await(const std::function<bool(const XEvent&)>& wanted,
               std::chrono::steady_clock::time_point give_up);

  void Handle(XEvent& event);
  void DispatchQueued();

  ReadLimits limits_;
  DisplayPtr display_;
  SelectionAtoms atoms_;
  TextTargets text_targets_;
  HiddenWindow window_;
  int xfixes_event_base_ = 0;
  SelectionServer server_;
  OrphanKeeper keeper_;
  std::shared_ptr<const std::string> owned_;  // our text while we own the selection
  Time owned_since_ = CurrentTime;
  bool watching_ = false;
  int changes_due_ = 0;
  std::function<void()> on_change_;
  EventSource source_;
};

}  // namespace kopino::desktop::x11
