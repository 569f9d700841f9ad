// What a copy's owner offers, by the names the clipboard's policy knows them by, and how its
// answer becomes Kopino's text. Owners name their text in several ways: UTF8_STRING and the
// MIME types in UTF-8, STRING in Latin-1, COMPOUND_TEXT in ISO 2022 pieces, and TEXT, for which
// the owner picks one of these and names it in its answer.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace kopino::desktop::x11 {

class TextTargets {
 public:
  explicit TextTargets(Display* display);

  // The names of the targets among `offered` that the policy knows (the text types and the
  // password manager's hint), the others as empty names: no round trip to the server.
  std::vector<std::string> NamesOf(const std::vector<Atom>& offered) const;

  // An answer of `type` in 8-bit items as Kopino's text.
  std::string Decode(Atom type, std::string bytes) const;

 private:
  Display* display_;
  std::vector<Atom> atoms_;  // of kNames
  Atom compound_text_;
};

}  // namespace kopino::desktop::x11
