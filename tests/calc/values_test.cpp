// Number texts to values (ToValue) and values to result texts (ResultText).
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc.h"

namespace kopino::calc {
namespace {

// Checks the two conversions between number texts and doubles. ResultText writes a double with at
// most 15 significant digits, and ToValue reads a text to the nearest double, sending a message to
// an optional reporter when the text is no number. The two must fit together, because a written
// result can be read back as an operand; the last test checks that round trip.
struct TextCase {
  double value;
  std::string text;
};

// Plain notation covers exponents from -4 to 14 and the E form the rest, so 0.0001 stays plain
// while 0.00001 becomes 1E-5. The choice is made after rounding: 1e15 - 0.5 rounds up to 1E15.
// Trailing zeros are dropped, which leaves DBL_MIN with 14 digits.
TEST(ResultText, WritesFifteenSignificantDigitsInGeneralFormat) {
  const TextCase cases[] = {
      {7, "7"},
      {2.5, "2.5"},
      {-0.125, "-0.125"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {1.234567890123456e15, "1.23456789012346E15"},
      {1.234567890123445e15, "1.23456789012345E15"},
      {1e15 - 0.5, "1E15"},
      {100.0 / 3, "33.3333333333333"},
      {0.0001, "0.0001"},
      {0.000123, "0.000123"},
      {0.00001, "1E-5"},
      {0.0000123, "1.23E-5"},
      {1e20, "1E20"},
      {0.1 + 0.2, "0.3"},
      {0.0, "0"},
      {-0.0, "0"},
      {-1.5e-7, "-1.5E-7"},
      {123456789012345.6, "123456789012346"},
      {999999999999999.4, "999999999999999"},
      {0.9999999999999999, "1"},
      {-9.9999999999999995e22, "-1E23"},
      {1e-300, "1E-300"},
      {DBL_MAX, "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {DBL_MIN, "2.2250738585072E-308"},
      {12345.678, "12345.678"},
      {1e-3, "0.001"},
      {0.00012345678901234567, "0.000123456789012346"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ResultText(c.value), c.text);
  }
}

TEST(ResultText, RoundsTheEighteenDigitsNotTheExactValue) {
  // Exactly 2.42107249376944499985...: 18 digits give 2.42107249376944500, whose 16th digit 5
  // rounds up, where rounding the exact value to 15 digits would round down.
  EXPECT_EQ(ResultText(2.421072493769445), "2.42107249376945");
  // 18 digits 1.00000000000000067: the 16th digit, 0, rounds down.
  EXPECT_EQ(ResultText(1.0000000000000007), "1");
}

TEST(ResultText, NamesValuesThatCalculateNeverWrites) {
  EXPECT_EQ(ResultText(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(ResultText(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(ResultText(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

struct ValueCase {
  std::string text;
  double value;
};

// More is accepted here than the scanner lets through in a formula: exponents, a leading plus and
// surrounding spaces. Exponents are needed to read back results such as 1E15. 9007199254740993 is
// 2^53+1, midway between two doubles.
TEST(ToValue, ConvertsNumberTextsToTheNearestDouble) {
  const ValueCase cases[] = {
      {"12", 12},
      {"007", 7},
      {"5.", 5},
      {".5", 0.5},
      {"-.5", -0.5},
      {"-12.5", -12.5},
      {"+3", 3},
      {"  42  ", 42},
      {"1E15", 1e15},
      {"1.23E-5", 1.23e-5},
      {"1e+2", 100},
      {"2.5e0", 2.5},
      {"0.1", 0.1},
      {"123456789012345678", 123456789012345678.0},
      {"1.79769313486231E308", 1.79769313486231e308},
      {"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
      {"0.000000000000000000001", 1e-21},
      {"9007199254740993", 9007199254740992.0},  // a tie: to even
      {".e5", 0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToValue(c.text), c.value);
  }
}

// A zero of either sign passes EXPECT_EQ, so the sign is checked separately.
TEST(ToValue, ConvertsAFullStopAloneToZeroOfItsSign) {
  EXPECT_EQ(ToValue("."), 0.0);
  EXPECT_FALSE(std::signbit(ToValue(".")));
  EXPECT_EQ(ToValue("-."), 0.0);
  EXPECT_TRUE(std::signbit(ToValue("-.")));
}

// The smallest subnormal is about 4.94e-324 and half of it about 2.47e-324, so 2e-324 falls to
// zero and 3e-324 rises to the subnormal.
TEST(ToValue, GivesZeroBelowTheSmallestSubnormal) {
  EXPECT_EQ(ToValue("1e-400"), 0.0);
  EXPECT_TRUE(std::signbit(ToValue("-1e-400")));
  EXPECT_EQ(ToValue("2e-324"), 0.0) << "below half the smallest subnormal";
  EXPECT_EQ(ToValue("3e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ToValue("0." + std::string(100000, '0') + "1"), 0.0);
}

// Too large is not the same as malformed: the value becomes infinite and no message is sent.
TEST(ToValue, GivesInfinityBeyondTheLargestDoubleWithoutReport) {
  bool reported = false;
  const Reporter report = [&](std::string_view) { reported = true; };
  EXPECT_EQ(ToValue("1e309", report), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ToValue("-1" + std::string(400, '0'), report),
            -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ToValue("1.79769313486232E308", report), std::numeric_limits<double>::infinity());
  // The exponent has too many digits for a 64-bit integer, yet the text is still a valid number.
  EXPECT_EQ(ToValue("1e99999999999999999999999", report), std::numeric_limits<double>::infinity());
  // Digits and exponent have to be weighed together: 1e-1001 times 1e1200 is 1e199, although the
  // exponent alone looks like an overflow.
  EXPECT_EQ(ToValue("0." + std::string(1000, '0') + "1e1200", report), 1e199);
  EXPECT_FALSE(reported);
}

// Only spaces are skipped, so a leading tab fails. Hexadecimal, "inf" and "nan", which strtod
// would accept, are rejected as well.
TEST(ToValue, ReportsATextThatDoesNotConvertAndGivesZero) {
  for (const std::string& text : std::vector<std::string>{
           "", " ", "+", "-", "e5", "1e", "1e+", "1.2.3", "1,5", "1 2", "\t1", "1-", "--1", "0x10",
           "inf", "nan", "1E5.5", std::string("1\0", 2)}) {
    SCOPED_TRACE(text);
    std::vector<std::string> messages;
    const double value = ToValue(text, [&](std::string_view m) { messages.emplace_back(m); });
    EXPECT_EQ(value, 0.0);
    // Stops here if nothing was reported, because messages[0] would then read past the end.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'" + text + "' は浮動小数点数ではありません");
  }
}

// Without a reporter, a failed conversion cannot be told from a real zero.
TEST(ToValue, WithoutReporterStillGivesZero) {
  EXPECT_EQ(ToValue("1,5"), 0.0);
}

// The texts are compared, not the doubles: 1.0/3 loses digits when written, so the value read back
// differs from the original, but writing it again must give the same text.
TEST(ToValue, ReadsBackEveryResultText) {
  for (const double value : {1.0 / 3, 1e15, 1.5e-7, -123.456, 2.2250738585072e-308, 1e300}) {
    SCOPED_TRACE(value);
    const std::string text = ResultText(value);
    EXPECT_EQ(ResultText(ToValue(text)), text);
  }
}

}  // namespace
}  // namespace kopino::calc
