// Keeps a copy on the clipboard after its program has gone, as the clipboard keeps it on
// Windows: when the CLIPBOARD's owner goes away without a successor (its window destroyed, its
// connection closed, or the selection given up), Kopino takes the selection with the text that
// owner held. Only a text Kopino read from that very ownership counts: after a copy it did not
// read (a password manager's, one made while its watching was off, one whose read failed) the
// clipboard stays empty, and no older text takes its place. The take is no new copy: neither
// it nor the owner's end is reported as a change of the clipboard. When the session has a
// clipboard manager (an owner of CLIPBOARD_MANAGER), keeping the copy is left to it: it keeps
// every format, where Kopino keeps the text only.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <memory>
#include <optional>
#include <string>

namespace kopino::desktop::x11 {

class OrphanKeeper {
 public:
  OrphanKeeper(Display* display, Atom selection, ::Window self);

  // Watching starts (again) with the selection's present owner; nothing read before counts.
  void Restart();

  // Around each read of the selection: BeginRead before asking the owner, Read with what the
  // read found (nothing: no text, or a secret).
  struct Reading {
    unsigned long ownership;
    bool current;
  };
  Reading BeginRead() const;
  void Read(const Reading& reading, const std::optional<std::string>& text);

  struct Outcome {
    bool report = true;                       // a change the clipboard's watchers hear of
    std::shared_ptr<const std::string> kept;  // the selection is ours now, with this text
    Time since = CurrentTime;                 // and since this time
  };
  // An owner change of the selection as XFixes reports it.
  Outcome Changed(const XFixesSelectionNotifyEvent& change);

 private:
  Display* display_;
  Atom selection_;
  ::Window self_;
  Atom manager_;                 // CLIPBOARD_MANAGER
  ::Window owner_ = None;        // as the last change we handled left it
  unsigned long ownership_ = 0;  // counts the changes: one number for each ownership
  std::shared_ptr<const std::string> read_;  // what was read from the present ownership
  Time taken_at_ = CurrentTime;              // our take, whose own notification is still to come
};

}  // namespace kopino::desktop::x11
