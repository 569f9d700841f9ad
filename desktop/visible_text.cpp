/*
 * Copies bytes in one pass, counting characters by their first bytes, until enough line breaks
 * have gone by.
 */
#include "desktop/visible_text.h"

namespace kopino::desktop {
namespace {

bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;  // not a UTF-8 continuation byte
}

}  // namespace

std::string VisibleText(std::string_view text, int lines, int chars_per_line) {
  std::string shown;
  int line = 0;
  int chars = 0;
  for (std::size_t i = 0; i < text.size() && line < lines; ++i) {
    const char byte = text[i];
    if (byte == '\n' || byte == '\r') {
      shown += byte;
      // Taking the LF here makes CR LF count as one line, not two.
      if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') shown += text[++i];
      ++line;
      chars = 0;
      continue;
    }
    if (StartsCharacter(byte)) ++chars;
    // Continuation bytes leave the count alone, so the last character that fits is never split.
    if (chars <= chars_per_line) shown += byte;
  }
  return shown;
}

}  // namespace kopino::desktop
