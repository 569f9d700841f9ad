#include "settings/profile_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kopino {
namespace {

struct ValueCase {
  std::string text;
  std::optional<std::int32_t> expected;  // nullopt: the read falls back to its default
};

class ParseProfileIntegerTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParseProfileIntegerTest, ReadsTheValueTextOrGivesNothing) {
  EXPECT_EQ(ParseProfileInteger(GetParam().text), GetParam().expected)
      << "text \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    ValueTexts, ParseProfileIntegerTest,
    ::testing::Values(
        // Decimal, with blanks around and an optional sign.
        ValueCase{"74", 74}, ValueCase{" 74 ", 74}, ValueCase{"\t74\t", 74}, ValueCase{"+5", 5},
        ValueCase{"-1", -1}, ValueCase{"0", 0}, ValueCase{"-0", 0}, ValueCase{"0074", 74},
        // Hexadecimal after "$", "x" or "0x", letters in either case.
        ValueCase{"0x4A", 74}, ValueCase{"0X4a", 74}, ValueCase{"$4A", 74}, ValueCase{"$4a", 74},
        ValueCase{"x4A", 74}, ValueCase{"X4a", 74}, ValueCase{"$7FFFFFFF", INT32_MAX},
        // The 32-bit range and just outside it.
        ValueCase{"2147483647", INT32_MAX}, ValueCase{"2147483648", std::nullopt},
        ValueCase{"-2147483648", INT32_MIN}, ValueCase{"-2147483649", std::nullopt},
        ValueCase{"$80000000", std::nullopt}, ValueCase{"0xFFFFFFFF", std::nullopt},
        ValueCase{"99999999999999999999", std::nullopt},
        // A sign stands before the prefix too, never after it; a negative hexadecimal number
        // reaches down to the range's lowest value.
        ValueCase{"-$10", -16}, ValueCase{"+0x4A", 74}, ValueCase{"-0x10", -16},
        ValueCase{"+x10", 16}, ValueCase{" -$7fffffff ", -INT32_MAX},
        ValueCase{"-$80000000", INT32_MIN}, ValueCase{"-0x80000001", std::nullopt},
        ValueCase{"$-10", std::nullopt}, ValueCase{"0x-10", std::nullopt},
        ValueCase{"-$", std::nullopt}, ValueCase{"+0x", std::nullopt},
        ValueCase{"--$10", std::nullopt}, ValueCase{"- $10", std::nullopt},
        // Prefixes or signs without digits, and everything else.
        ValueCase{"", std::nullopt}, ValueCase{"   ", std::nullopt}, ValueCase{"$", std::nullopt},
        ValueCase{"x", std::nullopt}, ValueCase{"0x", std::nullopt}, ValueCase{"+", std::nullopt},
        ValueCase{"-", std::nullopt}, ValueCase{"abc", std::nullopt},
        ValueCase{"yes", std::nullopt}, ValueCase{"74abc", std::nullopt},
        ValueCase{"1e3", std::nullopt}, ValueCase{"1.0", std::nullopt},
        ValueCase{"7 4", std::nullopt}, ValueCase{"- 5", std::nullopt},
        ValueCase{"0x4G", std::nullopt}, ValueCase{"\"74\"", std::nullopt},
        ValueCase{"74 ; note", std::nullopt},
        ValueCase{std::string("7\0"
                              "4",
                              3),
                  std::nullopt},
        ValueCase{"\xEF\xBC\x97\xEF\xBC\x94", std::nullopt}  // full-width digits
        ));

TEST(FormatProfileIntegerTest, WritesPlainDecimalThatReadsBack) {
  for (const std::int32_t value : {0, 1, -1, 68, 1024, INT32_MAX, INT32_MIN}) {
    const std::string text = FormatProfileInteger(value);
    EXPECT_EQ(text, std::to_string(value));
    EXPECT_EQ(ParseProfileInteger(text), value);
  }
}

}  // namespace
}  // namespace kopino
