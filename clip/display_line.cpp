/*
 * Builds the line in one forward pass that stops at the character limit, so a huge entry costs no
 * more than its beginning. Each turn consumes at least one byte and counts as one character,
 * whether it adds a mark or copies a UTF-8 sequence.
 */
#include "clip/display_line.h"

namespace kopino::clip {
namespace {

bool IsContinuationByte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 character starting at `pos`: what its lead byte announces, shortened to
// the continuation bytes actually present.
std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t announced = 1;
  if (lead >= 0xF0 && lead <= 0xF7) {
    announced = 4;
  } else if (lead >= 0xE0) {
    // Bytes 0xF8 to 0xFF land here too and count as one character.
    announced = lead <= 0xEF ? 3 : 1;
  } else if (lead >= 0xC0) {
    announced = 2;
  }
  std::size_t length = 1;
  while (length < announced && pos + length < text.size() &&
         IsContinuationByte(static_cast<unsigned char>(text[pos + length]))) {
    ++length;
  }
  return length;
}

}  // namespace

std::string DisplayLine(std::string_view text) {
  std::string line;
  std::size_t pos = 0;
  for (std::size_t shown = 0; pos < text.size() && shown < kDisplayLineChars; ++shown) {
    const char c = text[pos];
    if (c == '\r' || c == '\n') {
      line += kLineBreakMark;
      // CR LF is consumed whole, so "a\r\nb" gives one mark, not two.
      pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    } else if (c == '\t') {
      line += kTabMark;
      ++pos;
    } else {
      const std::size_t length = CharacterLength(text, pos);
      line.append(text, pos, length);
      pos += length;
    }
  }
  // A text of exactly 256 characters ends with `pos` at its end and gets no mark.
  if (pos < text.size()) line += kCutMark;
  return line;
}

}  // namespace kopino::clip
