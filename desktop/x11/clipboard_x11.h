// The clipboard as the CLIPBOARD selection, in UTF-8, on a connection of its own.
//
// Reading asks the selection's owner and waits for its answer without running any other
// handler of ours (our own selections are still served meanwhile). A read fails with
// ClipboardError, as a clipboard held open does on Windows, when the owner stays silent for a
// while (a hung program, or one that ended in the middle), when its answer takes too long as a
// whole (one that trickles) or grows too large. Each read asks on a window of its own, so that
// an answer that comes after its read gave up reaches no later one. Writing makes Kopino the owner:
// it serves the text (SelectionOwner) until another program takes the selection over. What is
// read, and within which limits, is the clipboard's policy (desktop/linux/clipboard_policy.h).
//
// The owner's changes (XFixes) are the clipboard's change notifications: while watched, each
// one runs the change handler from the main loop, our own writes' included, after the write
// has returned. While watched, a copy whose owner goes away without a successor stays on the
// clipboard (OrphanKeeper), unless the session has a clipboard manager (an owner of
// CLIPBOARD_MANAGER), which keeps every format where Kopino keeps the text only. A text of ours
// goes to the session's clipboard manager at our end.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <functional>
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
#include "desktop/x11/display_x11.h"
#include "desktop/x11/event_source_x11.h"
#include "desktop/x11/selection_atoms_x11.h"
#include "desktop/x11/selection_owner_x11.h"
#include "desktop/x11/selection_text_x11.h"

namespace kopino::desktop::x11 {

class X11Clipboard final : public Clipboard, public linux_desktop::SelectionAnnouncements {
 public:
  explicit X11Clipboard(linux_desktop::ReadLimits limits = {});
  ~X11Clipboard() override;
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  std::optional<std::string> ReadText() override;
  void WriteText(std::string_view text) override;

  // Starts or stops the change notifications; `on_change` runs once for each change.
  void WatchChanges(bool on) override;
  void SetOnChange(std::function<void()> on_change) override {
    changes_.SetHandler(std::move(on_change));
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
    linux_desktop::ReadDeadline deadline;
  };

  // The owner's text: ours from memory, a GTK field's from GTK, another program's over X.
  std::optional<std::string> ReadAnyOwner();
  std::optional<std::string> ReadFromOwner();
  // The owner's answer for `target`, nothing when it refuses. Throws ClipboardError when the
  // owner does not answer in time or its answer is too large.
  std::optional<Property> Convert(Reading& reading, Atom target);
  // Replaces the announcement in `property` by the text that follows it in pieces.
  void TakeIncrement(Reading& reading, Property& property);
  // Hands the property's bytes to `take` part by part, sets `into`'s type and format, and
  // deletes the property.
  void TakeProperty(::Window window, Property& into,
                    const std::function<void(std::string_view)>& take);
  // Waits for the owner's next step, the event `wanted` picks, handling every other one on the
  // way; throws ClipboardError when the read gives up.
  XEvent Await(const std::function<bool(const XEvent&)>& wanted, Reading& reading);

  void Handle(XEvent& event);
  // An owner change of the selection as XFixes reports it: a change, or none when it is the
  // end of a copy we keep or our keeping it.
  void Changed(const XFixesSelectionNotifyEvent& change);
  void DispatchQueued();

  linux_desktop::ReadLimits limits_;
  DisplayPtr display_;
  SelectionAtoms atoms_;
  TextTargets text_targets_;
  HiddenWindow window_;
  int xfixes_event_base_ = 0;
  Atom manager_;  // CLIPBOARD_MANAGER
  SelectionOwner owner_;
  linux_desktop::OrphanKeeper keeper_;
  ::Window seen_owner_ = None;  // as the last change we handled left it
  Time kept_at_ = CurrentTime;  // our keeping of a copy, whose own notification is still to come
  linux_desktop::ChangeQueue changes_;
  EventSource source_;
};

}  // namespace kopino::desktop::x11
