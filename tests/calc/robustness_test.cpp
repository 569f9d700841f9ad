// Calculate answers every byte string: long, deeply nested, with NUL bytes or invalid UTF-8.
#include <string>

#include <gtest/gtest.h>

#include "calc/calc.h"

namespace kopino::calc {
namespace {

// Gives Calculate texts that are extreme in length, nesting or bytes, and requires a normal answer
// for each, be it a value, the empty text or "E". Repeat builds the long texts from a short piece,
// reserving the full size first so that the buffer does not grow step by step.
std::string Repeat(std::string_view piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text.append(piece);
  return text;
}

constexpr std::size_t kMegabyte = 1 << 20;

TEST(CalculateRobustness, AnswersAOneMegabyteFlatChain) {
  // "1+1+...+1": 2^19 ones.
  const std::string text = Repeat("1+", kMegabyte / 2 - 1) + "1";
  EXPECT_EQ(Calculate(text), "524288");
}

TEST(CalculateRobustness, AnswersAOneMegabyteMixedChain) {
  // The piece is 12 bytes long, so 87381 copies fit in the megabyte. The closing 0 gives the last
  // plus its right operand.
  const std::string text = Repeat("1.5+2*3-4/7+", kMegabyte / 12) + "0";
  EXPECT_NE(Calculate(text), "E");
}

// Depth must not exhaust the call stack. Balanced nesting computes normally, with 100000 ones plus
// the innermost 1 giving 100001, while parentheses around nothing give the empty text.
TEST(CalculateRobustness, AnswersAHundredThousandNestedParentheses) {
  const std::size_t depth = 100000;
  EXPECT_EQ(Calculate(Repeat("(", depth) + "1+2" + Repeat(")", depth)), "3");
  EXPECT_EQ(Calculate(Repeat("(", depth)), "E");
  EXPECT_EQ(Calculate(Repeat(")", depth)), "E");
  EXPECT_EQ(Calculate(Repeat("()", depth)), "");
  EXPECT_EQ(Calculate(Repeat("(1+", depth) + "1" + Repeat(")", depth)), "100001");
  EXPECT_EQ(Calculate(Repeat("2(", depth) + "3"), "E");
}

TEST(CalculateRobustness, AnswersANumberTokenOfAMegabyte) {
  const std::string digits = Repeat("7", kMegabyte);
  EXPECT_EQ(Calculate(digits), digits) << "a number alone answers itself";
  EXPECT_EQ(Calculate(digits + "+1"), "E") << "beyond the largest double";
  // 0.777... doubled is 1.555..., whose 15th digit rounds up to 6.
  EXPECT_EQ(Calculate("0." + digits + "*2"), "1.55555555555556");
  EXPECT_EQ(Calculate(Repeat(".", kMegabyte)), "E");
}

TEST(CalculateRobustness, AnswersFailureForNulBytes) {
  // The explicit length keeps the NUL from ending the text. The literal is split because "\02"
  // would be read as a single octal escape.
  EXPECT_EQ(Calculate(std::string("1+\0"
                                  "2",
                                  4)),
            "E");
  EXPECT_EQ(Calculate(std::string("\0", 1)), "E");
  EXPECT_EQ(Calculate(std::string(1000, '\0')), "E");
  EXPECT_EQ(Calculate(std::string("1 \0", 3)), "E");
}

TEST(CalculateRobustness, AnswersFailureForInvalidUtf8) {
  // In turn: a byte that UTF-8 never uses, a lone continuation byte, a lead byte without its
  // continuation, an encoded surrogate, and a code point above U+10FFFF.
  for (const char* text : {"\xff", "1+\x80", "\xc3\x28", "\xed\xa0\x80", "2*\xf4\x90\x80\x80"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Calculate(text), "E");
  }
}

TEST(CalculateRobustness, AnswersEveryOneByteText) {
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    const std::string answer = Calculate(text);
    SCOPED_TRACE(byte);
    if (byte >= '0' && byte <= '9') {
      EXPECT_EQ(answer, text);
    } else if (byte == '.') {
      EXPECT_EQ(answer, ".");
    } else {
      EXPECT_EQ(answer, "E");
    }
  }
}

}  // namespace
}  // namespace kopino::calc
