#pragma once
// Paths and texts are UTF-8 inside the program and UTF-16 at the Windows API.

#include <string>
#include <string_view>

namespace kopino {

// Invalid UTF-8 sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

}  // namespace kopino
