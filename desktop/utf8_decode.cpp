/*
 * The lead byte sets the sequence length, its first bits and the smallest value allowed;
 * continuation bytes then add six bits each.
 */
#include "desktop/utf8_decode.h"

namespace kopino::desktop {

char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  // The caller must keep `at` below text.size(); this also stops the subtraction below from
  // wrapping.
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t code = 0;
  char32_t minimum = 0;  // the smallest character of that length: below it, an overlong form
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    ++at;
    return kReplacementCharacter;
  }
  if (text.size() - at < static_cast<std::size_t>(length)) {
    ++at;
    return kReplacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) {
      ++at;
      return kReplacementCharacter;
    }
    // For E3 81 82 the code goes 0x3, 0xC1, 0x3042.
    code = (code << 6) | (byte & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80, so it is refused.
  if (code < minimum || code > 0x10FFFF) {
    ++at;
    return kReplacementCharacter;
  }
  at += length;
  return code;
}

}  // namespace kopino::desktop
