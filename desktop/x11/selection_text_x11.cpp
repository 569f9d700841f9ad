#include "desktop/x11/selection_text_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <glib.h>

#include <algorithm>
#include <array>

namespace kopino::desktop::x11 {

TextTargets::TextTargets(Display* display) : display_(display) {
  std::array<char*, 6> names = {
      const_cast<char*>("UTF8_STRING"),
      const_cast<char*>("COMPOUND_TEXT"),
      const_cast<char*>("TEXT"),
      const_cast<char*>("text/plain;charset=utf-8"),
      const_cast<char*>("text/plain;charset=UTF-8"),
      const_cast<char*>("text/plain"),
  };
  std::array<Atom, names.size()> atoms{};
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
  utf8_string_ = atoms[0];
  compound_text_ = atoms[1];
  text_ = atoms[2];
  text_plain_utf8_ = atoms[3];
  text_plain_utf8_upper_ = atoms[4];
  text_plain_ = atoms[5];
}

Atom TextTargets::Best(const std::vector<Atom>& offered) const {
  // Those that carry every character first; plain text, whose charset is a guess, last.
  for (const Atom target : {utf8_string_, text_plain_utf8_, text_plain_utf8_upper_, compound_text_,
                            text_, Atom{XA_STRING}, text_plain_}) {
    if (std::find(offered.begin(), offered.end(), target) != offered.end()) return target;
  }
  return None;
}

std::string TextTargets::Decode(Atom type, std::string bytes) const {
  if (type != XA_STRING && type != compound_text_) return ValidUtf8(std::move(bytes));
  // Xlib knows both encodings, whatever the locale.
  XTextProperty property{};
  property.value = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  property.encoding = type;
  property.format = 8;
  property.nitems = bytes.size();
  char** list = nullptr;
  int count = 0;
  std::string text;
  // A NUL ends the first item of the list: the text ends there.
  if (Xutf8TextPropertyToTextList(display_, &property, &list, &count) >= 0 && count > 0) {
    text = list[0];
  }
  if (list) XFreeStringList(list);
  return ValidUtf8(std::move(text));
}

std::string ValidUtf8(std::string text) {
  text.resize(std::min(text.size(), text.find('\0')));
  if (g_utf8_validate_len(text.data(), text.size(), nullptr)) return text;
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

}  // namespace kopino::desktop::x11
