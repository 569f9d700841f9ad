// The evaluation of the postfix sequence and the conversions of values.
#include <algorithm>
#include <cmath>
#include <deque>

#include "calc/calc.h"
#include "calc/detail.h"
#include "calc/extended.h"
#include "calc/number_text.h"
#include "calc/position_stack.h"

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

// The value stack. A number token is held as its position in the formula, a result as the double
// it was computed as; an operation reads its operands back from their texts, the result text
// made again from that double, so every intermediate result is the value of its 15-digit text.
// Values that no operator still to come can reach are dropped from the bottom and only counted.
class ValueStack {
 public:
  explicit ValueStack(std::string_view text) : text_(text), entries_(text.size()) {}

  // Values on the stack, the dropped ones included.
  std::size_t size() const { return dropped_ + entries_.size(); }

  void PushToken(std::string_view token) {
    entries_.Push(static_cast<std::size_t>(token.data() - text_.data()));
  }
  void PushResult(double value) {
    entries_.Push(kResult);
    results_.push_back(value);
  }

  // The top's value; a text that does not convert is reported and gives 0.
  double PopValue(const Reporter& report) {
    double value;
    if (entries_.Top() == kResult) {
      value = ToValue(detail::FormatResult(results_.back()).view(), report);
      results_.pop_back();
    } else {
      value = ToValue(detail::NumberTokenAt(text_, entries_.Top()), report);
    }
    entries_.Pop();
    return value;
  }

  // The top's text; the empty text for an empty stack.
  std::string TopText() const {
    if (entries_.empty()) return {};
    if (entries_.Top() == kResult) return ResultText(results_.back());
    return std::string(detail::NumberTokenAt(text_, entries_.Top()));
  }

  // Each operation takes two values and leaves one, so with `operations` still to come no value
  // deeper than that below the top is ever read: "1 1 1 ... 1" holds two values, not millions.
  void DropUnreachable(std::size_t operations) {
    const std::size_t keep = operations + 2;
    while (entries_.size() > keep) {
      if (entries_.Bottom() == kResult) results_.pop_front();
      entries_.PopBottom();
      ++dropped_;
    }
  }

 private:
  static constexpr std::size_t kResult = detail::PositionStack::kNoPosition;

  std::string_view text_;
  detail::PositionStack entries_;
  std::deque<double> results_;  // the doubles of the kResult entries, bottom first
  std::size_t dropped_ = 0;
};

// Evaluates the postfix sequence while it is being produced, so that memory grows with what the
// formula leaves waiting, not with its length. The answer is the same as evaluating the whole
// sequence afterwards: every failure, of the conversion or of the evaluation, answers "E", and no
// number token ever makes ToValue report.
std::string Evaluate(std::string_view text, const Reporter& report) {
  // Every operator token of the sequence is one of these characters of the text.
  auto operations_left = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), detail::IsOperatorCharacter));
  ValueStack values(text);
  const auto apply = [&](std::string_view token) {
    if (!detail::IsOperator(token)) {
      values.PushToken(token);
      values.DropUnreachable(operations_left);
      return true;
    }
    --operations_left;
    if (values.size() < 2) return false;
    const double right = values.PopValue(report);
    const double left = values.PopValue(report);
    // A magnitude beyond the largest double, as an operand or as a result, has no answer.
    if (!std::isfinite(left) || !std::isfinite(right)) return false;
    double value;
    switch (const char op = detail::OperatorOf(token)) {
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
    values.PushResult(value);
    return true;
  };
  if (!detail::ForEachPostfixToken(text, apply)) return std::string(kFailure);
  // The top text; values below it are dropped.
  return values.TopText();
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
