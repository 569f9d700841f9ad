// Narrow renderings of our UTF-8 texts for the programs that ask for them: STRING (Latin-1) and
// text/plain (US-ASCII, its charset when none is named).
#pragma once

#include <string>
#include <string_view>

namespace kopino::desktop::x11 {

inline constexpr char32_t kLatin1Ceiling = 0xFF;
inline constexpr char32_t kAsciiCeiling = 0x7F;

// Each character of `utf8` above `ceiling` becomes '?', as does each byte that is not part of
// a valid UTF-8 sequence; the others become one byte each.
std::string NarrowFromUtf8(std::string_view utf8, char32_t ceiling);

}  // namespace kopino::desktop::x11
