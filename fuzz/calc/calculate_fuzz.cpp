// Calculate on any bytes: no crash, no sanitizer report, no report of a failed conversion, and an
// answer of one of the four kinds callers rely on. Also, from the first 16 bytes taken as two
// doubles: the result text of each is well-formed, and on x86 the extended-precision arithmetic
// agrees with the x87 unit.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/calc.h"
#include "calc/detail.h"
#include "calc/extended.h"

namespace {

using kopino::calc::Calculate;

void Check(bool ok, const char* what, std::string_view text) {
  if (ok) return;
  std::fprintf(stderr, "calculate_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A result text: "-"? then one of
//   "0";
//   digits, the first not 0, 15 at most;
//   digits, the first not 0, "." digits, the last not 0, 15 digits in all;
//   "0." up to three 0s, digits, the last not 0, 15 of them at most;
//   a digit not 0, ("." digits, the last not 0, 14 at most)?, "E", "-"?, 1 to 3 digits, the first
//   not 0.
bool IsResultText(std::string_view t) {
  if (t == "0") return true;
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  auto digits = [&](std::size_t& i) {
    const std::size_t begin = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return t.substr(begin, i - begin);
  };
  std::size_t i = 0;
  const std::string_view whole = digits(i);
  std::string_view fraction;
  if (i < t.size() && t[i] == '.') {
    ++i;
    fraction = digits(i);
    if (fraction.empty() || fraction.back() == '0') return false;
  }
  if (whole.empty()) return false;
  if (i < t.size() && t[i] == 'E') {
    ++i;
    if (i < t.size() && t[i] == '-') ++i;
    const std::string_view exponent = digits(i);
    return i == t.size() && whole.size() == 1 && whole[0] != '0' && fraction.size() <= 14 &&
           !exponent.empty() && exponent.size() <= 3 && exponent[0] != '0';
  }
  if (i != t.size()) return false;
  if (whole == "0") {
    const std::size_t zeros = fraction.find_first_not_of('0');
    return zeros != std::string_view::npos && zeros <= 3 && fraction.size() - zeros <= 15;
  }
  return whole[0] != '0' && whole.size() + fraction.size() <= 15;
}

bool IsNumberTokenOf(std::string_view answer, std::string_view input) {
  return kopino::calc::detail::IsNumber(answer) && input.find(answer) != std::string_view::npos;
}

void CheckDoubles(const std::uint8_t* data, std::size_t size) {
  if (size < 16) return;
  double a, b;
  std::memcpy(&a, data, 8);
  std::memcpy(&b, data + 8, 8);
  for (const double v : {a, b}) {
    if (!std::isfinite(v)) continue;
    const std::string text = kopino::calc::ResultText(v);
    Check(IsResultText(text), "malformed result text", text);
  }
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
  if (!std::isfinite(a) || !std::isfinite(b)) return;
  for (const char op : {'+', '-', '*', '/'}) {
    if (op == '/' && b == 0) continue;
    const long double x = a, y = b;
    const long double r = op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : x / y;
    const double expected = static_cast<double>(r);
    const double actual = kopino::calc::detail::ExtendedOperation(a, op, b);
    Check(std::memcmp(&expected, &actual, 8) == 0, "extended arithmetic differs from x87",
          std::string_view(reinterpret_cast<const char*>(data), 16));
  }
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  bool reported = false;
  const std::string answer = Calculate(input, [&](std::string_view) { reported = true; });
  Check(!reported, "a formula reported a failed conversion", input);
  Check(answer == "E" || answer.empty() || IsNumberTokenOf(answer, input) || IsResultText(answer),
        "answer of no known kind", answer);
  Check(answer == Calculate(input), "a second call answered differently", input);
  CheckDoubles(data, size);
  return 0;
}
