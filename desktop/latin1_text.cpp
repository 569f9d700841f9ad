/*
 * Converts between UTF-8 and one-byte texts, building the result one character at a time.
 */
#include "desktop/latin1_text.h"

#include "desktop/utf8_decode.h"

namespace kopino::desktop {

std::string Utf8FromLatin1(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // Two bytes hold every value from 0x80 to 0xFF: 0xE9 gives 0xC3 (top two bits) and 0xA9 (low
      // six).
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::string NarrowFromUtf8(std::string_view utf8, char32_t ceiling) {
  std::string narrow;
  narrow.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    // DecodeUtf8 moves `at` forward; the loop has no other step.
    const char32_t character = DecodeUtf8(utf8, at);
    // U+FFFD, for a byte of no valid sequence, is beyond both charsets.
    narrow += character <= ceiling ? static_cast<char>(character) : '?';
  }
  return narrow;
}

}  // namespace kopino::desktop
