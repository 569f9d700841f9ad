/*
 * Converts text between UTF-8 and the UTF-16 of Win32, keeping unpaired surrogates. Decoding runs
 * twice over the same text: MeasureUtf8 counts the units, then DecodeUtf8Into writes exactly that
 * many, so both must step through it with the same DecodeUtf8. The way back joins each surrogate
 * pair into one code point before AppendUtf8 encodes it.
 */
#include "desktop/win32/wide_text_win.h"

#include <cstdint>

#include "desktop/utf8_decode.h"

namespace kopino::desktop::win32 {
namespace {

// Takes surrogates like any other code below 0x10000: 0xD800 becomes ED A0 80.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

Utf16Size MeasureUtf8(std::string_view text) {
  Utf16Size size{.units = 0, .exact = true};
  bool after_high = false;  // the last code point was a lone high surrogate
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const char32_t code = DecodeUtf8(text, at);
    // A U+FFFD really present in the text takes three bytes (EF BF BD), so the length tells it
    // from a replaced bad byte.
    if (code == kReplacementCharacter && at - start == 1) size.exact = false;  // a bad byte
    // A high and a low surrogate written one by one come back as one 4-byte sequence.
    if (after_high && IsLowSurrogate(code)) size.exact = false;
    after_high = IsHighSurrogate(code);
    size.units += code >= 0x10000 ? 2 : 1;
  }
  return size;
}

void DecodeUtf8Into(std::string_view text, wchar_t* out) {
  std::size_t at = 0;
  while (at < text.size()) {
    const char32_t code = DecodeUtf8(text, at);
    if (code >= 0x10000) {
      // The 20 bits left are split in halves: U+1F600 gives offset 0xF600, hence D83D DE00.
      const char32_t offset = code - 0x10000;
      *out++ = static_cast<wchar_t>(0xD800 + (offset >> 10));
      *out++ = static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
    } else {
      *out++ = static_cast<wchar_t>(code);
    }
  }
}

std::wstring WideFromUtf8(std::string_view text) {
  std::wstring out(MeasureUtf8(text).units, L'\0');
  DecodeUtf8Into(text, out.data());
  return out;
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string out;
  // A first guess of 1.5 bytes per unit; a unit can need three, and the string then grows.
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[i]));
    // A high surrogate at the end, or before anything but a low one, falls through and is written
    // alone.
    if (IsHighSurrogate(unit) && i + 1 < text.size()) {
      const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(text[i + 1]));
      if (IsLowSurrogate(next)) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(out, unit);
  }
  return out;
}

}  // namespace kopino::desktop::win32
