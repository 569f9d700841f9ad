#include "desktop/x11/latin1_text_x11.h"

#include <utility>

namespace kopino::desktop::x11 {
namespace {

// The length of the UTF-8 sequence starting at `at` and its character; length 1 and no
// character (a value above Unicode's range) for a byte that starts no valid sequence.
std::pair<std::size_t, char32_t> Decode(std::string_view text, std::size_t at) {
  constexpr char32_t kInvalid = 0x110000;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;  // the smallest character of that length: shorter ones are overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return {1, kInvalid};
  }
  if (at + length > text.size()) return {1, kInvalid};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {1, kInvalid};
    value = (value << 6) | (next & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {1, kInvalid};
  }
  return {length, value};
}

}  // namespace

std::string NarrowFromUtf8(std::string_view utf8, char32_t ceiling) {
  std::string narrow;
  narrow.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [length, character] = Decode(utf8, at);
    narrow += character <= ceiling ? static_cast<char>(character) : '?';
    at += length;
  }
  return narrow;
}

}  // namespace kopino::desktop::x11
