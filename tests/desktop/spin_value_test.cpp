// The spin edit's value rules: what the field shows after a step or a loss of focus, and what
// its text reads as.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "desktop/spin_value.h"

namespace kopino::desktop {
namespace {

constexpr SpinBounds kHistoryBounds{10, 100};

struct TextCase {
  const char* text;
  int reads_as;                 // not clamped; the lowest value for no number
  const char* after_focus_out;  // the text once the field has lost the focus
  const char* after_up;         // the text after one step up
};

TEST(SpinValueTest, ReadsStepsAndFixesTheTextOnLosingTheFocus) {
  const TextCase cases[] = {
      {"50", 50, "50", "51"},
      {"10", 10, "10", "11"},
      {"100", 100, "100", "100"},
      {"500", 500, "100", "100"},
      {"5", 5, "10", "10"},
      {"-7", -7, "10", "10"},
      {"", 10, "10", "11"},
      {"abc", 10, "10", "11"},
      {"12x", 10, "10", "11"},
      {"+20", 20, "+20", "21"},
      {"99999999999", 10, "10", "11"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(SpinValueOf(c.text, kHistoryBounds), c.reads_as);
    EXPECT_EQ(SpinFocusLost(c.text, kHistoryBounds), c.after_focus_out);
    EXPECT_EQ(SpinStep(c.text, +1, kHistoryBounds), c.after_up);
  }
}

TEST(SpinValueTest, StepsDownStopAtTheLowestValue) {
  EXPECT_EQ(SpinStep("11", -1, kHistoryBounds), "10");
  EXPECT_EQ(SpinStep("10", -1, kHistoryBounds), "10");
  EXPECT_EQ(SpinStep("500", -1, kHistoryBounds), "100") << "a step from out of range clamps";
}

TEST(SpinValueTest, OnlyASignAndDigitsAreANumber) {
  EXPECT_EQ(SpinTextValue("2147483647"), std::optional<int>(2147483647));
  EXPECT_EQ(SpinTextValue("-2147483648"), std::optional<int>(-2147483647 - 1));
  for (const char* text : {"", " 5", "5 ", "+", "-", "+-5", "0x10", "1e3", "2147483648"}) {
    EXPECT_EQ(SpinTextValue(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace kopino::desktop
