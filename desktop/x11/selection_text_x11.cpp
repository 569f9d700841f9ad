#include "desktop/x11/selection_text_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "desktop/linux/clipboard_policy.h"

namespace kopino::desktop::x11 {
namespace {

using linux_desktop::TextEncoding;

// Atom names are compared as they are spelt: the charset's usual other spelling too.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> names{std::string(linux_desktop::kPasswordHint),
                                   "text/plain;charset=UTF-8"};
    for (const linux_desktop::TextType& type : linux_desktop::kTextTypes) {
      names.emplace_back(type.name);
    }
    return names;
  }();
  return names;
}

}  // namespace

TextTargets::TextTargets(Display* display) : display_(display) {
  std::vector<char*> names;
  for (const std::string& name : Names()) names.push_back(const_cast<char*>(name.c_str()));
  atoms_.resize(names.size());
  // One round trip for all of them.
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms_.data());
  compound_text_ = XInternAtom(display, "COMPOUND_TEXT", False);
}

std::vector<std::string> TextTargets::NamesOf(const std::vector<Atom>& offered) const {
  std::vector<std::string> names;
  for (const Atom target : offered) {
    const auto known = std::find(atoms_.begin(), atoms_.end(), target);
    names.push_back(known == atoms_.end() ? std::string() : Names()[known - atoms_.begin()]);
  }
  return names;
}

std::string TextTargets::Decode(Atom type, std::string bytes) const {
  if (type == XA_STRING) return linux_desktop::OwnersText(std::move(bytes), TextEncoding::kLatin1);
  if (type != compound_text_)
    return linux_desktop::OwnersText(std::move(bytes), TextEncoding::kUtf8);
  // Xlib knows ISO 2022's pieces, whatever the locale.
  XTextProperty property{};
  property.value = reinterpret_cast<unsigned char*>(bytes.data());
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
  return linux_desktop::OwnersText(std::move(text), TextEncoding::kUtf8);
}

}  // namespace kopino::desktop::x11
