/*
 * Checks how VisibleText cuts a text to a number of lines and of characters per line while keeping
 * its line breaks as they were, one named test per case.
 */
#include "desktop/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kopino::desktop {
namespace {

struct VisibleCase {
  // Becomes the end of the test's name, so it must be unique here and hold no spaces or
  // punctuation.
  const char* name;
  std::string text;
  // The break that ends the last kept line stays: "1\n2\n3\n4" at 2 lines gives "1\n2\n".
  int lines;
  // Breaks do not count towards it: "ab\r\ncd" fits whole at 2.
  int chars_per_line;
  std::string shown;
};

class VisibleTextTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleTextTest, KeepsTheFirstLinesAsFarAsTheyShow) {
  const VisibleCase& c = GetParam();
  EXPECT_EQ(VisibleText(c.text, c.lines, c.chars_per_line), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleTextTest,
    ::testing::Values(VisibleCase{"Fits", "ab\r\ncd", 2, 2, "ab\r\ncd"},
                      VisibleCase{"Empty", "", 3, 3, ""},
                      VisibleCase{"LongLinesCutEach", "abcdef\nghijkl\r\nmn", 3, 3,
                                  "abc\nghi\r\nmn"},
                      VisibleCase{"LinesPastTheLastDropped", "1\n2\n3\n4", 2, 5, "1\n2\n"},
                      VisibleCase{"CrAloneEndsALine", "1\r2\r3", 2, 5, "1\r2\r"},
                      VisibleCase{"LfCrIsTwoBreaks", "1\n\r2", 2, 5, "1\n\r"},
                      // Characters, not bytes: a cut never splits one.
                      VisibleCase{"MultiByteCharacters", "日本語です\n😀😀😀", 2, 2, "日本\n😀😀"},
                      VisibleCase{"NoLines", "abc", 0, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop
