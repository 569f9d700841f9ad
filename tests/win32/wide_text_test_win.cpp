// UTF-8 (WTF-8) and UTF-16 conversion at the Win32 boundary.
#include "desktop/win32/wide_text_win.h"

#include <gtest/gtest.h>

namespace kopino::desktop::win32 {
namespace {

struct RoundTrip {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

class WideTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WideTextRoundTrip, ConvertsBothWaysExactly) {
  const RoundTrip& text = GetParam();
  EXPECT_EQ(WideFromUtf8(text.utf8), text.utf16);
  EXPECT_EQ(Utf8FromWide(text.utf16), text.utf8);
  const Utf16Size size = MeasureUtf8(text.utf8);
  EXPECT_EQ(size.units, text.utf16.size());
  EXPECT_TRUE(size.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WideTextRoundTrip,
    ::testing::Values(
        RoundTrip{"empty", "", L""}, RoundTrip{"ascii", "1+2\r\n\tx", L"1+2\r\n\tx"},
        RoundTrip{"latin", "caf\xC3\xA9", L"caf\u00E9"},
        RoundTrip{"japanese", "日本語", L"\u65E5\u672C\u8A9E"},
        RoundTrip{"emoji_pair", "\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
        RoundTrip{"lone_high",
                  "a\xED\xA0\xBD"
                  "b",
                  std::wstring{L'a', wchar_t(0xD83D), L'b'}},
        RoundTrip{"lone_low_first", "\xED\xB8\x80", std::wstring{wchar_t(0xDE00)}},
        RoundTrip{"low_then_high", "\xED\xB8\x80\xED\xA0\xBD",
                  std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)}},
        RoundTrip{"high_at_end", "x\xED\xA0\xBD", std::wstring{L'x', wchar_t(0xD83D)}},
        RoundTrip{"largest", "\xF4\x8F\xBF\xBF", std::wstring{wchar_t(0xDBFF), wchar_t(0xDFFF)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Invalid {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

class WideTextInvalid : public ::testing::TestWithParam<Invalid> {};

// Bytes that form no sequence become U+FFFD one byte at a time; what follows is kept. Such a
// text does not come back from the clipboard as it was written, and the measure says so.
TEST_P(WideTextInvalid, ReplacesEachBadByte) {
  EXPECT_EQ(WideFromUtf8(GetParam().utf8), GetParam().utf16);
  const Utf16Size size = MeasureUtf8(GetParam().utf8);
  EXPECT_EQ(size.units, GetParam().utf16.size());
  EXPECT_FALSE(size.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, WideTextInvalid,
    ::testing::Values(Invalid{"stray_continuation",
                              "a\x80"
                              "b",
                              L"a\uFFFDb"},
                      Invalid{"shift_jis", "\x93\xFA", L"\uFFFD\uFFFD"},
                      Invalid{"truncated_at_end", "a\xE6\x97", L"a\uFFFD\uFFFD"},
                      Invalid{"overlong_slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
                      Invalid{"beyond_unicode", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Invalid{"interrupted",
                              "\xE6"
                              "a",
                              L"\uFFFDa"},
                      // Valid units, but they pair up and come back as one 4-byte sequence.
                      Invalid{"pair_written_as_two", "\xED\xA0\xBD\xED\xB8\x80",
                              std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::win32
