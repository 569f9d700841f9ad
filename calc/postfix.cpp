// The string stack and the conversion of a formula to postfix order.
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "calc/detail.h"

namespace kopino::calc {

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

namespace detail {

bool ForEachPostfixToken(std::string_view text,
                         const std::function<bool(std::string_view token)>& emit) {
  constexpr int kOpen = 0;
  constexpr int kNumber = 1;
  constexpr int kClose = 4;
  constexpr int kNone = 100;  // the priority of the empty text, that is of an empty stack

  // The operator stack, which also holds numbers on their way to the output. Each token keeps
  // its priority beside it, so that comparing with the top costs the same for a 1 MB number as
  // for "+".
  struct Entry {
    std::string_view token;
    int priority;
  };
  std::vector<Entry> operators;

  std::size_t pos = 0;
  bool unary = true;
  std::string_view token;
  while (pos < text.size()) {
    if (!ScanToken(text, pos, unary, token)) return false;
    const int p = Priority(token);  // 100 for the empty token and runs such as 1.2.3
    if (p == kNone) return false;
    unary = p != kNumber && p != kClose;

    const int d = operators.empty() ? kNone : operators.back().priority;
    if (d > p) {
      operators.push_back({token, p});
      continue;
    }
    while (!operators.empty() && operators.back().priority > kOpen &&
           operators.back().priority <= p) {
      if (!emit(operators.back().token)) return false;
      operators.pop_back();
    }
    if (p == kClose) {
      // A ")" discards the "(" it stopped at; one that finds none discards nothing and is dropped.
      if (!operators.empty() && operators.back().priority == kOpen) operators.pop_back();
    } else {
      operators.push_back({token, p});
    }
  }
  // An unmatched "(" goes out this way.
  for (auto it = operators.rbegin(); it != operators.rend(); ++it) {
    if (!emit(it->token)) return false;
  }
  return true;
}

}  // namespace detail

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

}  // namespace kopino::calc
