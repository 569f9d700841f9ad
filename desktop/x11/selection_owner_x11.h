// Kopino's text on one selection, CLIPBOARD or PRIMARY: taking the selection, and serving the
// text (SelectionServer) to the programs that ask until another program takes it over. The
// connection's events reach it through Handle.
//
// PrimarySelection is the PRIMARY selection on a connection of its own, which terminals paste
// with Shift+Insert, served from the main loop.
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

class SelectionOwner {
 public:
  SelectionOwner(Display* display, const SelectionAtoms& atoms, Atom selection, ::Window self);
  SelectionOwner(const SelectionOwner&) = delete;
  SelectionOwner& operator=(const SelectionOwner&) = delete;

  // Takes the selection with `text`, up to its first NUL. Throws ClipboardError when the server
  // does not give it to us.
  void Own(std::string_view text);
  // Takes the selection with `text` as of `time` (a copy whose owner has gone at that time);
  // false when a program has taken the selection since.
  bool Keep(std::shared_ptr<const std::string> text, Time time);
  // Our text while we own the selection, else null.
  const std::shared_ptr<const std::string>& text() const { return text_; }

  // A request for the selection, its clear, or a transfer's step.
  void Handle(const XEvent& event);

 private:
  Time ServerTime();

  Display* display_;
  const SelectionAtoms& atoms_;
  Atom selection_;
  ::Window self_;
  SelectionServer server_;
  std::shared_ptr<const std::string> text_;
  Time since_ = CurrentTime;
};

class PrimarySelection {
 public:
  PrimarySelection();
  void Own(std::string_view text) { owner_.Own(text); }

 private:
  DisplayPtr display_;
  SelectionAtoms atoms_;
  HiddenWindow window_;
  SelectionOwner owner_;
  EventSource source_;
};

}  // namespace kopino::desktop::x11
