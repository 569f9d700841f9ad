// The one-line form the history's list shows.
#include "clip/display_line.h"

#include <string>

#include <gtest/gtest.h>

namespace kopino::clip {
namespace {

// Pins down how a text becomes a single line: line breaks and tabs turn into marks, and a text
// longer than kDisplayLineChars characters is cut and ends in an ellipsis. The table sends each
// text through DisplayLine and compares the whole result, with Repeat building the long inputs and
// expected lines. A separate test feeds in 6 MiB of text.
std::string Repeat(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

struct LineCase {
  const char* name;
  std::string text;
  std::string line;
};

class DisplayLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DisplayLineTest, ShowsTheBeginningOnOneLine) {
  EXPECT_EQ(DisplayLine(GetParam().text), GetParam().line);
}

const std::size_t kMax = kDisplayLineChars;

// The ellipsis comes on top of the limit: kMax + 1 letters give kMax letters and then the
// ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayLineTest,
    ::testing::Values(
        LineCase{"Plain", "Kopino 1+2", "Kopino 1+2"},
        LineCase{"EachLineBreakIsOneMark", "a\r\nb\nc\rd\r\r\ne", "a⏎b⏎c⏎d⏎⏎e"},
        LineCase{"TabIsAMark", "a\tb", "a→b"},
        LineCase{"JustFits", std::string(kMax, 'x'), std::string(kMax, 'x')},
        LineCase{"OneTooMany", std::string(kMax + 1, 'x'), std::string(kMax, 'x') + "…"},
        LineCase{"CutBetweenCharacters", std::string(kMax - 1, 'x') + "あい",
                 std::string(kMax - 1, 'x') + "あ…"},
        LineCase{"WideCharactersCountOnce", Repeat("日", kMax + 10), Repeat("日", kMax) + "…"},
        LineCase{"FourByteCharacters", Repeat("😀", kMax + 1), Repeat("😀", kMax) + "…"},
        LineCase{"MarksCountAsCharacters", Repeat("\r\n", kMax + 1), Repeat("⏎", kMax) + "…"},
        // A broken sequence is kept as its bytes and counts as one character.
        LineCase{"BrokenSequenceAtTheEnd", "a\xE3\x81", "a\xE3\x81"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayLine, HugeTextGivesAShortLine) {
  const std::string huge = Repeat("line\r\n", 1 << 20);
  // Five kept characters take 7 bytes here, four letters and a three-byte mark, so 4 bytes per
  // character is a loose bound.
  EXPECT_LT(DisplayLine(huge).size(), 4 * kMax);
}

}  // namespace
}  // namespace kopino::clip
