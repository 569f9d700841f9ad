// Texts are UTF-8 inside Kopino and UTF-16 at the Win32 boundary. Both directions keep unpaired
// surrogates (WTF-8: a lone surrogate is written as its own 3-byte sequence), so whatever text a
// program puts on the clipboard, and whatever file name the system hands out, comes back exactly.
// The one converter for the clipboard, the controls and the settings file's paths.
#pragma once

#include <string>
#include <string_view>

namespace kopino::desktop::win32 {

// UTF-8 (lone surrogates in their 3-byte form allowed) to UTF-16. Each byte that starts no valid
// sequence becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

// What WideFromUtf8 makes of `text`: its length in UTF-16 units, and whether Utf8FromWide gives
// `text` back (false when a byte became U+FFFD, or a surrogate pair was written as two 3-byte
// sequences).
struct Utf16Size {
  std::size_t units;
  bool exact;
};
Utf16Size MeasureUtf8(std::string_view text);

// WideFromUtf8 into `out`, which has room for MeasureUtf8(text).units units; no NUL is added.
void DecodeUtf8Into(std::string_view text, wchar_t* out);

// UTF-16 to UTF-8; a surrogate without its partner becomes its own 3-byte sequence.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace kopino::desktop::win32
