/*
 * Interns the atoms used for selection transfers in one request, creating those the server does
 * not know yet.
 */
#include "desktop/x11/selection_atoms_x11.h"

#include <array>

namespace kopino::desktop::x11 {

SelectionAtoms::SelectionAtoms(Display* display) {
  std::array<char*, 10> names = {
      const_cast<char*>("CLIPBOARD"),
      const_cast<char*>("TARGETS"),
      const_cast<char*>("TIMESTAMP"),
      const_cast<char*>("UTF8_STRING"),
      const_cast<char*>("TEXT"),
      const_cast<char*>("text/plain;charset=utf-8"),
      const_cast<char*>("INCR"),
      const_cast<char*>("MULTIPLE"),
      const_cast<char*>("KOPINO_SELECTION"),
      const_cast<char*>("KOPINO_TIME"),
  };
  std::array<Atom, names.size()> atoms{};
  // One round trip for all of them.
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
  // The indices follow the order of names: "INCR" is names[6], hence atoms[6]. A name inserted in
  // the middle shifts each one after it, so both lists must change together.
  clipboard = atoms[0];
  targets = atoms[1];
  timestamp = atoms[2];
  utf8_string = atoms[3];
  text = atoms[4];
  text_plain_utf8 = atoms[5];
  incr = atoms[6];
  multiple = atoms[7];
  transfer = atoms[8];
  time = atoms[9];
}

}  // namespace kopino::desktop::x11
