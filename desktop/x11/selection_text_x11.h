// What a copy's owner may hand out as text, and how its answer becomes Kopino's text (UTF-8).
// Owners name their text in several ways: UTF8_STRING and the MIME types in UTF-8, STRING in
// Latin-1, COMPOUND_TEXT in ISO 2022 pieces, and TEXT, for which the owner picks one of these.
// Whatever the owner says, the text handed on is valid UTF-8: bytes that are not (a program
// that labels Latin-1 as UTF-8) become U+FFFD.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace kopino::desktop::x11 {

class TextTargets {
 public:
  explicit TextTargets(Display* display);

  // The best of the text targets among `offered`, None when it offers no text.
  Atom Best(const std::vector<Atom>& offered) const;

  // An answer of `type` in 8-bit items as UTF-8, up to its first NUL.
  std::string Decode(Atom type, std::string bytes) const;

 private:
  Display* display_;
  Atom utf8_string_;
  Atom compound_text_;
  Atom text_;
  Atom text_plain_utf8_;
  Atom text_plain_utf8_upper_;
  Atom text_plain_;
};

// `text` up to its first NUL, with each byte that starts no valid UTF-8 sequence as U+FFFD.
std::string ValidUtf8(std::string text);

}  // namespace kopino::desktop::x11
