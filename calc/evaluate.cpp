// The evaluation of the postfix sequence and the conversions of values.
#include <cmath>
#include <utility>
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

std::string ResultText(double value) { return std::string(detail::FormatResult(value).view()); }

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

std::string Evaluate(std::string_view text, const Reporter& report) {
  const auto postfix = detail::PostfixTokens(text);
  if (!postfix) return std::string(kFailure);

  std::vector<StackText> values;
  for (const std::string_view token : *postfix) {
    if (!IsOperator(token)) {
      values.emplace_back(token);
      continue;
    }
    if (values.size() < 2) return std::string(kFailure);
    const double right = ToValue(values.back().view(), report);
    values.pop_back();
    const double left = ToValue(values.back().view(), report);
    values.pop_back();
    // A magnitude beyond the largest double, as an operand or as a result, has no answer.
    if (!std::isfinite(left) || !std::isfinite(right)) return std::string(kFailure);
    double value;
    switch (const char op = OperatorOf(token)) {
      case '+':
      case '-':
      case '*':
        value = detail::ExtendedOperation(left, op, right);
        break;
      case '/':
        if (right == 0) return std::string(kFailure);
        value = detail::ExtendedOperation(left, op, right);
        break;
      default:  // an unmatched parenthesis: the left value goes on, the right one is dropped
        value = left;
        break;
    }
    if (!std::isfinite(value)) return std::string(kFailure);
    values.emplace_back(detail::FormatResult(value));
  }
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
