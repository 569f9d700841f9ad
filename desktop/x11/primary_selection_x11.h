// Kopino's text on the PRIMARY selection, which terminals paste with Shift+Insert. It is served
// by the clipboard's own SelectionServer on a connection of its own, from the main loop, until
// another program selects something.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <string_view>

#include "desktop/x11/display_x11.h"
#include "desktop/x11/event_source_x11.h"
#include "desktop/x11/selection_atoms_x11.h"
#include "desktop/x11/selection_server_x11.h"

namespace kopino::desktop::x11 {

class PrimarySelection {
 public:
  PrimarySelection();
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;

  // Takes PRIMARY with `text`. Throws ClipboardError when the server does not give it to us.
  void Own(std::string_view text);

 private:
  Time ServerTime();
  void DispatchQueued();

  DisplayPtr display_;
  SelectionAtoms atoms_;
  HiddenWindow window_;
  SelectionServer server_;
  std::shared_ptr<const std::string> owned_;
  Time owned_since_ = CurrentTime;
  EventSource source_;
};

}  // namespace kopino::desktop::x11
