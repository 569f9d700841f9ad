// The clipboard as the CLIPBOARD selection, in UTF-8, on a connection of its own.
//
// Reading asks the selection's owner and waits for its answer without running any other
// handler of ours; an owner that stays silent for `patience` (a hung program) fails the read
// with ClipboardError, as a clipboard held open does on Windows. Writing makes Kopino the owner:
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

#include "desktop/services.h"
#include "desktop/x11/display_x11.h"
#include "desktop/x11/event_source_x11.h"
#include "desktop/x11/orphan_keeper_x11.h"
#include "desktop/x11/selection_atoms_x11.h"
#include "desktop/x11/selection_server_x11.h"

namespace kopino::desktop::x11 {

inline constexpr std::chrono::milliseconds kOwnerPatience{2000};

class X11Clipboard final : public Clipboard {
 public:
  explicit X11Clipboard(std::chrono::milliseconds patience = kOwnerPatience);
  ~X11Clipboard() override;
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  std::optional<std::string> ReadText() override;
  void WriteText(std::string_view text) override;

  // Starts or stops the change notifications; `on_change` runs once for each change.
  void WatchChanges(bool on);
  void SetOnChange(std::function<void()> on_change) { on_change_ = std::move(on_change); }

 private:
  // A property as read: its type and its bytes (atoms and integers as the server's 32 bits).
  struct Property {
    Atom type = None;
    int format = 0;
    std::string bytes;
  };

  Time ServerTime();
  std::optional<std::string> ReadFromOwner();
  // The owner's answer for `target`, nothing when it refuses. Throws ClipboardError when the
  // owner does not answer in time.
  std::optional<Property> Convert(Atom target);
  Property TakeProperty();
  // Waits for the event `wanted` picks, handling every other one on the way.
  XEvent Await(const std::function<bool(const XEvent&)>& wanted);

  void Handle(XEvent& event);
  void DispatchQueued();

  std::chrono::milliseconds patience_;
  DisplayPtr display_;
  SelectionAtoms atoms_;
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
