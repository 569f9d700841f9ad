// The matching rule on texts long enough to span several compared blocks.
#include "clip/text_match.h"

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

namespace kopino::clip {
namespace {

std::string Pattern(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += "abcXYZ019 é"[i % 11];
  return text;
}

struct ChangeCase {
  std::size_t length;
  std::size_t position;
  char replacement;  // written at `position` of the second text
  bool matches;
};

class MatchesIgnoringCaseTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MatchesIgnoringCaseTest, FindsADifferenceAnywhere) {
  const ChangeCase& c = GetParam();
  const std::string a = Pattern(c.length);
  std::string b = a;
  b[c.position] = c.replacement;
  EXPECT_EQ(MatchesIgnoringCase(a, b), c.matches);
  EXPECT_EQ(MatchesIgnoringCase(b, a), c.matches);
}

// Pattern positions: 0 'a', 3 'X', 6 '0', 9 ' '.
INSTANTIATE_TEST_SUITE_P(
    Positions, MatchesIgnoringCaseTest,
    ::testing::Values(ChangeCase{1000, 0, 'A', true}, ChangeCase{1000, 993, 'x', true},
                      ChangeCase{1000, 0, 'b', false}, ChangeCase{1000, 63, 'q', false},
                      ChangeCase{1000, 64, 'q', false}, ChangeCase{1000, 999, 'q', false},
                      ChangeCase{128, 127, 'q', false}, ChangeCase{130, 129, 'q', false},
                      // A blank and a NUL, "0" and "P": one case bit apart, no letters.
                      ChangeCase{1000, 9, '\0', false}, ChangeCase{1000, 666, 'P', false},
                      ChangeCase{3, 2, '\0', false}));

TEST(MatchesIgnoringCase, DifferentLengthsNeverMatch) {
  EXPECT_FALSE(MatchesIgnoringCase(Pattern(100), Pattern(101)));
  EXPECT_TRUE(MatchesIgnoringCase("", ""));
}

}  // namespace
}  // namespace kopino::clip
