// The string stack and the conversion to postfix order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/detail.h"

namespace kopino::calc {
namespace {

using namespace detail;

// Checks the string stack and ToPostfix, which puts a formula's tokens on such a stack in postfix
// order with the first token on top. PopAll empties the stack into a list, so the expected
// sequences read in the order an evaluator would take them. On success ToPostfix answers the
// formula text itself; on failure it answers "E" and adds nothing.
TEST(StringStack, PopAndPeekOfAnEmptyStackGiveTheEmptyText) {
  StringStack stack;
  EXPECT_EQ(Pop(stack), "");
  EXPECT_EQ(Peek(stack), "");
  EXPECT_TRUE(stack.empty()) << "an empty stack stays empty";
}

TEST(StringStack, PeekLeavesTheTopAndPopTakesItLastInFirstOut) {
  StringStack stack;
  Push(stack, "a");
  Push(stack, "b");
  Push(stack, "b");
  EXPECT_EQ(Peek(stack), "b");
  EXPECT_EQ(stack.size(), 3u) << "duplicates are kept and Peek removes nothing";
  EXPECT_EQ(Pop(stack), "b");
  EXPECT_EQ(Pop(stack), "b");
  EXPECT_EQ(Pop(stack), "a");
  EXPECT_TRUE(stack.empty());
}

// When converts is false the sequence is not compared; the stack must then be empty.
struct PostfixCase {
  std::string text;
  bool converts;
  std::vector<std::string> sequence;  // in the order in which popping yields it
};

// Leaves the stack empty. The loop has to ask empty(), since Pop on an empty stack just gives the
// empty text.
std::vector<std::string> PopAll(StringStack& stack) {
  std::vector<std::string> tokens;
  while (!stack.empty()) tokens.push_back(Pop(stack));
  return tokens;
}

// Conversion fails only on tokens that are neither number nor operator, not on bad structure.
// "(1+2" converts with its "(" left over as a last operator, and "-(2+3)" ends in a minus with one
// operand; rejecting those is left to the evaluation. Equal priorities group from the left: 2-3-4
// becomes 2 3 - 4 -, which is (2-3)-4.
TEST(ToPostfix, OrdersTokensForTheStackEvaluation) {
  using V = std::vector<std::string>;
  const PostfixCase cases[] = {
      {"1+2*3", true, V{"1", "2", "3", "*", "+"}},
      {"(1+2)*3", true, V{"1", "2", "+", "3", "*"}},
      {"2-3-4", true, V{"2", "3", "-", "4", "-"}},
      {"8/2/2", true, V{"8", "2", "/", "2", "/"}},
      {"2+3*4-5", true, V{"2", "3", "4", "*", "+", "5", "-"}},
      {"10-2*3", true, V{"10", "2", "3", "*", "-"}},
      {"(2+3)*(4-5)", true, V{"2", "3", "+", "4", "5", "-", "*"}},
      {"-5+3", true, V{"-5", "3", "+"}},
      {"3*-5", true, V{"3", "-5", "*"}},
      {"1--2", true, V{"1", "-2", "-"}},
      {"2*(-3)", true, V{"2", "-3", "*"}},
      {"(1)-2", true, V{"1", "2", "-"}},
      {"-(2+3)", true, V{"2", "3", "+", "-"}},
      {"--2", true, V{"-2", "-"}},
      {"- 5", true, V{"5", "-"}},
      {"(1+2", true, V{"1", "2", "+", "("}},
      {"1+2)", true, V{"1", "2", "+"}},
      {"1+2)*3", true, V{"1", "2", "+", "3", "*"}},
      {"1+2*(3", true, V{"1", "2", "3", "(", "*", "+"}},
      {"2(3)", true, V{"3", "2"}},
      {"3(1+2)", true, V{"1", "2", "+", "3"}},
      {"1 2", true, V{"1", "2"}},
      {"((2))", true, V{"2"}},
      {")", true, V{")"}},
      {"))", true, V{")"}},
      {")1", true, V{"1", ")"}},
      {"(()", true, V{"("}},
      {"()", true, V{}},
      {"(())", true, V{}},
      {"", true, V{}},
      {"007", true, V{"007"}},
      {".", true, V{"."}},
      {" 1 + 2", true, V{"1", "2", "+"}},
      {"1+2 ", false, V{}},
      {" 1 + 2 ", false, V{}},
      {"   ", false, V{}},
      {"1.2.3", false, V{}},
      {"..", false, V{}},
      {"1+a", false, V{}},
      {"1+2\r\n", false, V{}},
  };
  for (const PostfixCase& c : cases) {
    SCOPED_TRACE("formula \"" + c.text + "\"");
    StringStack postfix;
    const std::string result = ToPostfix(postfix, c.text);
    if (c.converts) {
      EXPECT_EQ(result, c.text) << "success answers the formula text itself";
      EXPECT_EQ(PopAll(postfix), c.sequence);
    } else {
      EXPECT_EQ(result, "E");
      EXPECT_TRUE(postfix.empty());
    }
  }
}

// The new tokens come off first and the older entry last, so a caller can find its own entries
// intact beneath them.
TEST(ToPostfix, AppendsAboveWhatTheListHeld) {
  StringStack postfix{"below"};
  ASSERT_EQ(ToPostfix(postfix, "1+2"), "1+2");
  EXPECT_EQ(PopAll(postfix), (std::vector<std::string>{"1", "2", "+", "below"}));
}

// The bad x comes last, after six good tokens. None of the tokens converted by then may show up in
// the caller's stack.
TEST(ToPostfix, FailureLeavesTheListUntouched) {
  StringStack postfix{"kept"};
  ASSERT_EQ(ToPostfix(postfix, "1+2*3+x"), "E");
  EXPECT_EQ(postfix, (StringStack{"kept"}));
}

}  // namespace
}  // namespace kopino::calc
