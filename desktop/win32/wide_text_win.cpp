#include "desktop/win32/wide_text_win.h"

#include <cstdint>

namespace kopino::desktop::win32 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes the sequence at text[at], advancing `at`; U+FFFD (one byte consumed) when invalid.
char32_t DecodeOne(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  if (text.size() - at < static_cast<std::size_t>(length)) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) {
      ++at;
      return kReplacement;
    }
    code = (code << 6) | (byte & 0x3F);
  }
  // Overlong forms and values beyond Unicode are invalid; surrogates are kept on purpose.
  if (code < minimum || code > 0x10FFFF) {
    ++at;
    return kReplacement;
  }
  at += length;
  return code;
}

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
    const char32_t code = DecodeOne(text, at);
    if (code == kReplacement && at - start == 1) size.exact = false;  // a bad byte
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
    const char32_t code = DecodeOne(text, at);
    if (code >= 0x10000) {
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
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[i]));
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
