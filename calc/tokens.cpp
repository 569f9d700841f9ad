// The token scanner and the token classes.
#include <limits>

#include "calc/calc.h"
#include "calc/detail.h"

namespace kopino::calc::detail {
namespace {

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsNumberChar(char c) {
  return IsDigit(c) || c == '.';
}
constexpr bool IsOperatorChar(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')';
}

}  // namespace

bool ScanToken(std::string_view text, std::size_t& pos, bool unary, std::string_view& token) {
  token = {};
  const std::size_t n = text.size();
  if (pos >= n) return true;
  // A token is contiguous: from its first byte, every byte up to the one that ends it belongs.
  std::size_t start = n;
  bool number = false;
  bool op = false;
  for (std::size_t i = pos; i < n; ++i) {
    const char c = text[i];
    const bool started = start != n;
    if (IsBlank(c)) {
      if (started) {
        token = text.substr(start, i - start);
        pos = i;  // the blank itself: the next call skips it
        return true;
      }
      continue;
    }
    if (!started) start = i;
    bool matched = false;
    if (IsNumberChar(c)) {
      if (op) {
        token = text.substr(start, i - start);
        pos = i;  // the number begins the next token
        return true;
      }
      number = true;
      matched = true;
    } else if (IsOperatorChar(c)) {
      if (number || op) {
        token = text.substr(start, i - start);
        pos = i;
        return true;
      }
      op = true;
      matched = true;
    }
    // A minus where a sign may stand starts a number when number characters touch it.
    if (unary && op && i == start && c == '-') {
      number = true;
      op = false;
    }
    if (!matched) return false;
  }
  token = text.substr(start == n ? n : start);
  pos = n;
  return true;
}

std::string_view NumberTokenAt(std::string_view text, std::size_t position) {
  std::size_t end = position;
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && IsNumberChar(text[end])) ++end;
  return text.substr(position, end - position);
}

bool IsOperatorCharacter(char c) {
  return IsOperatorChar(c);
}

std::string GetToken(std::string_view text, std::int32_t& pos, bool unary) {
  if (pos < 0) return std::string(kFailure);
  std::size_t at = static_cast<std::size_t>(pos);
  std::string_view token;
  if (!detail::ScanToken(text, at, unary, token)) return std::string(kFailure);
  // A text longer than a 32-bit position can hold: the end cannot be stored, so it is a failure.
  if (at > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::string(kFailure);
  }
  pos = static_cast<std::int32_t>(at);
  return std::string(token);
}

bool IsNumber(std::string_view token) {
  if (token.empty()) return false;
  std::size_t i = (token[0] == '-' && token.size() >= 2) ? 1 : 0;
  bool stop = false;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c == '.') {
      if (stop) return false;
      stop = true;
    } else if (!IsDigit(c)) {
      return false;
    }
  }
  return true;
}

bool IsOperator(std::string_view token) {
  return token.size() == 1 && IsOperatorChar(token[0]);
}

char OperatorOf(std::string_view token) {
  return (!token.empty() && IsOperatorChar(token[0])) ? token[0] : '\0';
}

int Priority(std::string_view token) {
  if (IsNumber(token)) return 1;
  if (!IsOperator(token)) return 100;
  switch (OperatorOf(token)) {
    case '(':
      return 0;
    case ')':
      return 4;
    case '*':
    case '/':
      return 2;
    case '+':
    case '-':
      return 3;
    default:
      return 100;
  }
}

}  // namespace kopino::calc::detail
