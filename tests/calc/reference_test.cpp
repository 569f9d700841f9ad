// Calculate against the evaluation written step by step as the postfix list is meant to be
// read: every token popped in turn, every value kept as a text on a string stack until the end.
// The evaluator itself keeps far less (waiting tokens as positions, unreachable values dropped);
// its answers must stay exactly these.
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/detail.h"
#include "calc/extended.h"

namespace kopino::calc {
namespace {

using namespace detail;

std::string CalculateByTheBook(std::string_view text) {
  StringStack postfix;
  if (ToPostfix(postfix, text) == kFailure) return std::string(kFailure);
  StringStack values;
  for (std::size_t k = postfix.size(); k > 0; --k) {
    std::string token = Pop(postfix);
    if (!IsOperator(token)) {
      Push(values, std::move(token));
      continue;
    }
    if (values.size() < 2) return std::string(kFailure);
    const double right = ToValue(Pop(values));
    const double left = ToValue(Pop(values));
    if (!std::isfinite(left) || !std::isfinite(right)) return std::string(kFailure);
    const char op = OperatorOf(token);
    if (op == '/' && right == 0) return std::string(kFailure);
    const double value =
        (op == '(' || op == ')') ? left : detail::ExtendedOperation(left, op, right);
    if (!std::isfinite(value)) return std::string(kFailure);
    Push(values, ResultText(value));
  }
  return Pop(values);
}

// Short formulas over the characters that matter, in great number: values left below the top,
// unmatched parentheses, signs, and operators that reach far down the value stack.
TEST(CalculateAgainstTheBook, AnswersEveryShortFormulaTheSame) {
  constexpr std::string_view kAlphabet = "123.  ()+-*/";
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (int i = 0; i < 300000; ++i) {
    std::string text(next() % 14, ' ');
    for (char& c : text) c = kAlphabet[next() % kAlphabet.size()];
    ASSERT_EQ(Calculate(text), CalculateByTheBook(text)) << "text \"" << text << "\"";
  }
}

// Operators that reach values that waited long below others.
TEST(CalculateAgainstTheBook, OperatorsReachValuesFarBelowTheTop) {
  std::string numbers;
  for (int i = 1; i <= 1000; ++i) numbers += std::to_string(i) + " ";
  for (const std::string& text : {numbers + "1+" + std::string(999, '+'),  // every value used
                                  numbers + "1" + std::string(999, '+'),   // one value too few
                                  numbers + "1" + std::string(998, '+'),   // the first one left
                                  numbers + "1" + std::string(998, '+') + "(",
                                  "7 " + numbers + "1" + std::string(999, '-') + "*2"}) {
    EXPECT_EQ(Calculate(text), CalculateByTheBook(text)) << text.substr(text.size() - 20);
  }
}

}  // namespace
}  // namespace kopino::calc
