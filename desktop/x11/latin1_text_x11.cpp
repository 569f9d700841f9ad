#include "desktop/x11/latin1_text_x11.h"

#include "desktop/utf8_decode.h"

namespace kopino::desktop::x11 {

std::string NarrowFromUtf8(std::string_view utf8, char32_t ceiling) {
  std::string narrow;
  narrow.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t character = DecodeUtf8(utf8, at);
    // U+FFFD, for a byte of no valid sequence, is beyond both charsets.
    narrow += character <= ceiling ? static_cast<char>(character) : '?';
  }
  return narrow;
}

}  // namespace kopino::desktop::x11
