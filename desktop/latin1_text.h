// Latin-1 and US-ASCII texts, as X11's STRING and text/plain types carry them (Wayland programs
// offer STRING under the same name), to and from our UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kopino::desktop {

inline constexpr char32_t kLatin1Ceiling = 0xFF;
inline constexpr char32_t kAsciiCeiling = 0x7F;

// Each byte is the code point of the same value.
std::string Utf8FromLatin1(std::string_view latin1);

// Each character of `utf8` above `ceiling` becomes '?', as does each byte that is not part of
// a valid UTF-8 sequence; the others become one byte each.
std::string NarrowFromUtf8(std::string_view utf8, char32_t ceiling);

}  // namespace kopino::desktop
