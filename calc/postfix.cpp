// The string stack and the conversion of a formula to postfix order.
#include <deque>
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "calc/detail.h"
#include "calc/position_stack.h"

namespace kopino::calc::detail {

void Push(StringStack& stack, std::string text) {
  stack.push_back(std::move(text));
}

std::string Pop(StringStack& stack) {
  if (stack.empty()) return {};
  std::string top = std::move(stack.back());
  stack.pop_back();
  return top;
}

std::string Peek(const StringStack& stack) {
  return stack.empty() ? std::string() : stack.back();
}

bool ForEachPostfixToken(std::string_view text,
                         const std::function<bool(std::string_view token)>& emit) {
  constexpr int kOpen = 0;
  constexpr int kNumber = 1;
  constexpr int kClose = 4;
  constexpr int kNone = 100;  // the priority of the empty text, that is of an empty stack
  constexpr char kNumberKind = 'n';
  // Views of the operator tokens that the stack hands out.
  constexpr std::string_view kOperatorTexts = "()*+-/";

  // The operator stack, which also holds numbers on their way to the output. Each entry is one
  // byte, the operator character or kNumberKind; a number's position waits in `numbers`. So a
  // formula of a million "(" holds a megabyte here, and comparing with the top costs the same for
  // a 1 MB number as for "+".
  std::deque<char> operators;
  PositionStack numbers(text.size());
  const auto priority_of = [](char kind) {
    switch (kind) {
      case kNumberKind:
        return kNumber;
      case '(':
        return kOpen;
      case ')':
        return kClose;
      case '*':
      case '/':
        return 2;
      default:  // '+' and '-'
        return 3;
    }
  };
  const auto top_priority = [&] {
    return operators.empty() ? kNone : priority_of(operators.back());
  };
  const auto push = [&](std::string_view token, int p) {
    if (p == kNumber) {
      numbers.Push(static_cast<std::size_t>(token.data() - text.data()));
      operators.push_back(kNumberKind);
    } else {
      operators.push_back(token[0]);
    }
  };
  const auto emit_top = [&] {
    const char kind = operators.back();
    operators.pop_back();
    if (kind != kNumberKind) return emit(kOperatorTexts.substr(kOperatorTexts.find(kind), 1));
    const std::size_t position = numbers.Top();
    numbers.Pop();
    return emit(NumberTokenAt(text, position));
  };

  std::size_t pos = 0;
  bool unary = true;
  std::string_view token;
  while (pos < text.size()) {
    if (!ScanToken(text, pos, unary, token)) return false;
    const int p = Priority(token);  // 100 for the empty token and runs such as 1.2.3
    if (p == kNone) return false;
    unary = p != kNumber && p != kClose;

    if (top_priority() > p) {
      push(token, p);
      continue;
    }
    for (int e = top_priority(); e > kOpen && e <= p; e = top_priority()) {
      if (!emit_top()) return false;
    }
    if (p == kClose) {
      // A ")" discards the "(" it stopped at; one that finds none discards nothing and is dropped.
      if (top_priority() == kOpen) operators.pop_back();
    } else {
      push(token, p);
    }
  }
  // An unmatched "(" goes out this way.
  while (!operators.empty()) {
    if (!emit_top()) return false;
  }
  return true;
}

std::string ToPostfix(StringStack& postfix, std::string_view text) {
  std::vector<std::string_view> tokens;
  const bool converted = detail::ForEachPostfixToken(text, [&](std::string_view token) {
    tokens.push_back(token);
    return true;
  });
  if (!converted) return std::string(kFailure);
  // Last token first, so that popping yields the first token first.
  postfix.reserve(postfix.size() + tokens.size());
  for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) Push(postfix, std::string(*it));
  return std::string(text);
}

}  // namespace kopino::calc::detail
