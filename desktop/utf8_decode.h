// Reading UTF-8 one character at a time: the one decoder behind the desktops' text converters
// (UTF-16 on Windows, the narrow charsets some X programs ask for).
#pragma once

#include <cstddef>
#include <string_view>

namespace kopino::desktop {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at text[at], with `at` moved past it. A byte that starts no valid sequence
// gives U+FFFD and moves `at` by one. Overlong forms and values beyond Unicode are invalid;
// lone surrogates in their 3-byte form are read as themselves (WTF-8), so that any text a
// Windows program copied comes back exactly.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);

}  // namespace kopino::desktop
