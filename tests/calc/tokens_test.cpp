// The token scanner and the token classes.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/detail.h"

namespace kopino::calc {
namespace {

using namespace detail;

// Checks the scanner and the functions that classify its tokens. GetToken cuts one token from a
// text at a position passed by reference, moves the position past it, and takes a flag that says
// whether a minus may begin a number. It answers "E" without moving on a bad byte, and the empty
// text at the end. IsNumber, IsOperator, Priority and OperatorOf then judge a token by its text
// alone.
struct ScanCase {
  std::string text;
  std::int32_t pos;
  bool unary;
  std::string token;
  std::int32_t pos_after;
};

// Names for the unary flag, to keep the table readable.
constexpr bool kSet = true;
constexpr bool kClear = false;

// The flag decides how "-5" is cut: set, it is one token ending at 2; clear, only "-" ending at 1.
// A bad byte directly after a token fails the whole token, as in "12a", but a space between them
// defers the failure to the next call, as in "1 a". "1.2.3" is cut as one token, and it is
// IsNumber that rejects it.
TEST(GetToken, CutsTheNextTokenAndMovesThePosition) {
  // clang-format off
  const ScanCase cases[] = {
      {"12+3", 0, kSet, "12", 2},
      {"12+3", 2, kClear, "+", 3},
      {"12+3", 3, kSet, "3", 4},
      {"  7 ", 0, kSet, "7", 3},
      {"   ", 0, kSet, "", 3},
      {"5", 1, kSet, "", 1},
      {"-5", 0, kSet, "-5", 2},
      {"-5", 0, kClear, "-", 1},
      {"3-5", 1, kClear, "-", 2},
      {"3-5", 1, kSet, "-5", 3},
      {"--2", 0, kSet, "-", 1},
      {"- 2", 0, kSet, "-", 1},
      {"-(", 0, kSet, "-", 1},
      {"-.5", 0, kSet, "-.5", 3},
      {"-12.5*2", 0, kSet, "-12.5", 5},
      {"+5", 0, kSet, "+", 1},
      {".", 0, kSet, ".", 1},
      {"1.2.3", 0, kSet, "1.2.3", 5},
      {"007", 0, kSet, "007", 3},
      {"12a", 0, kSet, "E", 0},
      {"1 a", 0, kSet, "1", 1},
      {"((", 0, kSet, "(", 1},
      {"*-5", 1, kSet, "-5", 3},
      {"1\t+", 0, kSet, "1", 1},
      {"1+2\r\n", 3, kClear, "E", 3},
      {"2(3", 0, kSet, "2", 1},
      {"2(3", 1, kClear, "(", 2},
      {"+a", 0, kSet, "E", 0},
      {"5", 7, kSet, "", 7},
  };
  // clang-format on
  for (const ScanCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\" from " + std::to_string(c.pos) +
                 (c.unary ? " unary" : ""));
    std::int32_t pos = c.pos;
    EXPECT_EQ(GetToken(c.text, pos, c.unary), c.token);
    EXPECT_EQ(pos, c.pos_after);
  }
}

TEST(GetToken, NegativePositionAnswersFailureAndStaysPut) {
  std::int32_t pos = -1;
  EXPECT_EQ(GetToken("1+2", pos, kSet), "E");
  EXPECT_EQ(pos, -1);
}

// "E" is in the list because the failure answer is itself no valid token.
TEST(GetToken, BytesOutsideEverySetFailAtTheStartOfAToken) {
  for (const char* text : {"a", "\x82\x50", "\xff", "^", ",", "=", "\n", "E"}) {
    SCOPED_TRACE(text);
    std::int32_t pos = 0;
    EXPECT_EQ(GetToken(text, pos, kSet), "E");
    EXPECT_EQ(pos, 0);
  }
  std::int32_t pos = 0;
  // Built with a length, since a plain literal would arrive as an empty text, which is not a
  // failure.
  EXPECT_EQ(GetToken(std::string("\0", 1), pos, kSet), "E") << "a NUL byte is in no set";
}

struct ClassCase {
  std::string token;
  bool is_number;
  bool is_operator;
  // Smaller binds tighter: * and / have 2, + and - have 3. Text that is neither number nor
  // operator gets 100.
  int priority;
};

// A number may carry a minus but not a plus, so "-12" is a number and "+1" is nothing.
TEST(TokenClasses, ClassifyAndRankEveryKindOfToken) {
  const ClassCase cases[] = {
      {"12", true, false, 1},    {"-12", true, false, 1},    {"-1.5", true, false, 1},
      {"1.", true, false, 1},    {".", true, false, 1},      {"-.", true, false, 1},
      {".5", true, false, 1},    {"-", false, true, 3},      {"+", false, true, 3},
      {"*", false, true, 2},     {"/", false, true, 2},      {"(", false, true, 0},
      {")", false, true, 4},     {"", false, false, 100},    {"1.2.3", false, false, 100},
      {"..", false, false, 100}, {"--1", false, false, 100}, {"1-", false, false, 100},
      {"+1", false, false, 100}, {"E", false, false, 100},   {"**", false, false, 100},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE("token \"" + c.token + "\"");
    EXPECT_EQ(IsNumber(c.token), c.is_number);
    EXPECT_EQ(IsOperator(c.token), c.is_operator);
    EXPECT_EQ(Priority(c.token), c.priority);
  }
}

// "-5" gives '-' although it is a number, so IsOperator has to be asked before this result is
// used.
TEST(TokenClasses, OperatorOfLooksAtTheFirstByteOnly) {
  EXPECT_EQ(OperatorOf("+"), '+');
  EXPECT_EQ(OperatorOf(")"), ')');
  EXPECT_EQ(OperatorOf(""), '\0');
  EXPECT_EQ(OperatorOf("5"), '\0');
  EXPECT_EQ(OperatorOf("-5"), '-');
}

}  // namespace
}  // namespace kopino::calc
