// The evaluation of the postfix sequence and the conversions of values.
#include <cmath>
#include <vector>

#include "calc/calc.h"
#include "calc/detail.h"
#include "calc/extended.h"
#include "calc/number_text.h"

namespace kopino::calc {

std::string NotANumberMessage(std::string_view text) {
  std::string message = "'";
  message.append(text).append("' は浮動小数点数ではありません");
  return message;
}

double ToValue(std::string_view text, const Reporter& report) {
  if (const auto value = detail::ParseNumberText(text)) return *value;
  if (report) report(NotANumberMessage(text));
  return 0;
}

std::string ResultText(double value) {
  return std::string(detail::FormatResult(value).view());
}

namespace {

// A text of the value stack: a number token, as a view into the formula, or a result text. An
// operation reads its operands back from these texts, so every intermediate result is the value
// of its 15-digit text.
class StackText {
 public:
  explicit StackText(std::string_view token) : token_(token) {}
  explicit StackText(const detail::ResultTextBuffer& result) : result_(result), computed_(true) {}
  std::string_view view() const { return computed_ ? result_.view() : token_; }

 private:
  std::string_view token_;
  detail::ResultTextBuffer result_;
  bool computed_ = false;
};

// Evaluates the postfix sequence while it is being produced, so that memory grows with the depth
// of the formula's nesting, not with its length. The answer is the same as evaluating the whole
// sequence afterwards: every failure, of the conversion or of the evaluation, answers "E", and no
// number token ever makes ToValue report.
std::string Evaluate(std::string_view text, const Reporter& report) {
  std::vector<StackText> values;
  const auto apply = [&](std::string_view token) {
    if (!IsOperator(token)) {
      values.emplace_back(token);
      return true;
    }
    if (values.size() < 2) return false;
    const double right = ToValue(values.back().view(), report);
    values.pop_back();
    const double left = ToValue(values.back().view(), report);
    values.pop_back();
    // A magnitude beyond the largest double, as an operand or as a result, has no answer.
    if (!std::isfinite(left) || !std::isfinite(right)) return false;
    double value;
    switch (const char op = OperatorOf(token)) {
      case '+':
      case '-':
      case '*':
        value = detail::ExtendedOperation(left, op, right);
        break;
      case '/':
        if (right == 0) return false;
        value = detail::ExtendedOperation(left, op, right);
        break;
      default:  // an unmatched parenthesis: the left value goes on, the right one is dropped
        value = left;
        break;
    }
    if (!std::isfinite(value)) return false;
    values.emplace_back(detail::FormatResult(value));
    return true;
  };
  if (!detail::ForEachPostfixToken(text, apply)) return std::string(kFailure);
  // The top text; values below it are dropped.
  return values.empty() ? std::string() : std::string(values.back().view());
}

}  // namespace

std::string Calculate(std::string_view text, const Reporter& report) noexcept {
  try {
    return Evaluate(text, report);
  } catch (...) {
    // Out of memory, or a reporter that threw: no answer, so the caller leaves its text alone.
    // (A one-byte string needs no allocation.)
    return std::string(kFailure);
  }
}

}  // namespace kopino::calc
