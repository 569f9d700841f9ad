// Serves the text Kopino has put on the CLIPBOARD selection to the programs that ask for it:
// as UTF-8 (UTF8_STRING, text/plain;charset=utf-8, and TEXT, which leaves the choice to us),
// as Latin-1 (STRING) and as US-ASCII (text/plain), each character those lack given as '?';
// and several of these at once (MULTIPLE, which clipboard managers use to save a copy).
// A text larger than one request can carry goes in pieces (the INCR protocol): each piece
// follows once the requestor has deleted the one before. A transfer goes on with its own text
// even after Kopino has written another one or lost the selection, but not past a requestor
// that has stayed silent for `requestor_silence` (by the server's clock): a later deletion
// of the property, or a new request into it, finds the transfer gone. Requests naming our own
// window (the owner's) as their requestor are refused: no one else may write its properties
// or change what we hear of it.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "desktop/x11/selection_atoms_x11.h"

namespace kopino::desktop::x11 {

inline constexpr std::chrono::milliseconds kRequestorSilence{5000};

// Tells the requestor that its answer is in `property` (None: refused).
void NotifyRequestor(Display* display, const XSelectionRequestEvent& request, Atom property);

class SelectionServer {
 public:
  SelectionServer(Display* display, const SelectionAtoms& atoms, ::Window self,
                  std::chrono::milliseconds requestor_silence = kRequestorSilence);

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
    Time heard = CurrentTime;  // the server's time of the last change of the property
  };

  // What a request's conversions share.
  struct Answering {
    ::Window requestor;
    std::shared_ptr<const std::string> text;
    Time owned_since;
  };
  // Converts into `property` of the requestor; false when the target is refused.
  bool Convert(const Answering& answering, Atom target, Atom property);
  // MULTIPLE: converts each pair the requestor listed in `pairs_property`.
  bool ConvertEach(const Answering& answering, Atom pairs_property);
  // Writes `text` as `type`, or starts its transfer in pieces.
  bool SendText(::Window requestor, Atom property, Atom type,
                std::shared_ptr<const std::string> text);
  // Writes the next piece; true when that was the empty one that closes the transfer.
  bool SendPiece(Transfer& transfer);
  // Forgets the transfers for which `gone` holds, and stops hearing of windows no transfer
  // is for any more.
  template <typename Predicate>
  void Drop(Predicate gone);
  bool Silent(const Transfer& transfer, Time now) const;

  Display* display_;
  const SelectionAtoms& atoms_;
  ::Window self_;
  Atom text_plain_;  // "text/plain": US-ASCII
  std::chrono::milliseconds requestor_silence_;
  std::size_t piece_size_;
  std::vector<Transfer> transfers_;
};

}  // namespace kopino::desktop::x11
