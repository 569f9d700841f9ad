// Serves the text Kopino has put on the CLIPBOARD selection to the programs that ask for it,
// as UTF-8. A text larger than one request can carry goes in pieces (the INCR protocol): each
// piece follows once the requestor has deleted the one before. A transfer goes on with its own
// text even after Kopino has written another one or lost the selection.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "desktop/x11/selection_atoms_x11.h"

namespace kopino::desktop::x11 {

// Tells the requestor that its answer is in `property` (None: refused).
void NotifyRequestor(Display* display, const XSelectionRequestEvent& request, Atom property);

class SelectionServer {
 public:
  SelectionServer(Display* display, const SelectionAtoms& atoms);

  // Answers one request. `text` is what we own (null: nothing, the request is refused);
  // `owned_since` the time we took the selection.
  void Answer(const XSelectionRequestEvent& request, std::shared_ptr<const std::string> text,
              Time owned_since);

  // A property change or the end of a requestor's window: the next piece of a transfer, or
  // the transfer's end.
  void Handle(const XEvent& event);

  bool Transferring() const { return !transfers_.empty(); }

 private:
  struct Transfer {
    ::Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> text;
    std::size_t sent = 0;
  };

  bool AnswerText(const XSelectionRequestEvent& request, Atom property,
                  std::shared_ptr<const std::string> text);
  // Writes the next piece; true when that was the empty one that closes the transfer.
  bool SendPiece(Transfer& transfer);

  Display* display_;
  const SelectionAtoms& atoms_;
  std::size_t piece_size_;
  std::vector<Transfer> transfers_;
};

}  // namespace kopino::desktop::x11
