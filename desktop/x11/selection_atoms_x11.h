// The atoms of the CLIPBOARD selection's protocol (the ICCCM's selections, with INCR for large
// texts), interned once per connection.
#pragma once

#include <X11/Xlib.h>

namespace kopino::desktop::x11 {

struct SelectionAtoms {
  explicit SelectionAtoms(Display* display);

  Atom clipboard;
  Atom targets;
  Atom timestamp;
  Atom utf8_string;
  Atom text;
  Atom text_plain_utf8;  // "text/plain;charset=utf-8"
  Atom incr;
  Atom multiple;
  // Our own properties: where answers are delivered to us, and the one we touch for a timestamp.
  Atom transfer;
  Atom time;
};

}  // namespace kopino::desktop::x11
