// Number texts to doubles and back with std::from_chars / std::to_chars, which use no locale.
#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace kopino::calc::detail {
namespace {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Decimal exponents that decide without converting: 0.d... * 10^x is beyond the largest double
// (about 1.8E308) when x > kOverflowExponent, and below half the smallest subnormal (about
// 2.5E-324) when x < kUnderflowExponent. In between, from_chars decides.
constexpr std::int64_t kOverflowExponent = 310;
constexpr std::int64_t kUnderflowExponent = -323;
// Exponents are summed with saturation at this bound, far outside the range above.
constexpr std::int64_t kExponentBound = std::int64_t{1} << 40;

std::int64_t Saturate(std::int64_t x) {
  return std::clamp(x, -kExponentBound, kExponentBound);
}

std::int64_t Length(std::size_t n) {
  return static_cast<std::int64_t>(std::min<std::size_t>(n, kExponentBound));
}

// The magnitude 0.<digits> * 10^x, for x within the bounds above; nullopt when it is out of
// range (beyond the largest double when x > 0, else below the smallest subnormal).
std::optional<double> Convert(std::string_view lead, std::string_view rest, std::int64_t x) {
  // from_chars takes neither a sign nor an empty mantissa: it converts "0.<lead><rest>e<x>".
  // Short texts, all the evaluator's own, are put together without allocating.
  char small[80];
  std::string large;
  const std::size_t size = 2 + lead.size() + rest.size() + 8;
  char* const begin = size <= sizeof small ? small : (large.resize(size), large.data());
  char* end = begin;
  *end++ = '0';
  *end++ = '.';
  end = std::copy(lead.begin(), lead.end(), end);
  end = std::copy(rest.begin(), rest.end(), end);
  *end++ = 'e';
  end = std::to_chars(end, begin + size, x).ptr;

  double magnitude = 0;
  const auto result = std::from_chars(begin, end, magnitude);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return magnitude;
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t int_begin = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::string_view int_digits = text.substr(int_begin, i - int_begin);
  std::string_view frac_digits;
  bool separator = false;
  if (i < n && text[i] == '.') {
    separator = true;
    const std::size_t frac_begin = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    frac_digits = text.substr(frac_begin, i - frac_begin);
  }
  if (int_digits.empty() && !separator) return std::nullopt;  // a digit or "." must follow

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    const std::size_t digits_begin = i;
    for (; i < n && IsDigit(text[i]); ++i) exponent = Saturate(exponent * 10 + (text[i] - '0'));
    if (i == digits_begin) return std::nullopt;
    if (exponent_negative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  // The significant digits, <lead><rest>, and x with magnitude = 0.<lead><rest> * 10^x.
  std::string_view lead;
  std::string_view rest;
  std::int64_t x;
  if (const auto first = int_digits.find_first_not_of('0'); first != std::string_view::npos) {
    lead = int_digits.substr(first);
    rest = frac_digits;
    x = Length(lead.size());
  } else if (const auto first_frac = frac_digits.find_first_not_of('0');
             first_frac != std::string_view::npos) {
    lead = frac_digits.substr(first_frac);
    x = -Length(first_frac);
  } else {
    x = 0;  // no digit but zeros
  }
  x = Saturate(x + exponent);

  const double zero = negative ? -0.0 : 0.0;
  const double infinity =
      negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (lead.empty() || x < kUnderflowExponent) return zero;
  if (x > kOverflowExponent) return infinity;
  if (const auto magnitude = Convert(lead, rest, x)) return negative ? -*magnitude : *magnitude;
  return x > 0 ? infinity : zero;
}

ResultTextBuffer FormatResult(double value) {
  ResultTextBuffer text;
  if (std::isnan(value)) {
    text.Append("NAN");
    return text;
  }
  if (value < 0) text.Append('-');
  if (std::isinf(value)) {
    text.Append("INF");
    return text;
  }
  if (value == 0) {
    text = {};  // no sign for -0
    text.Append('0');
    return text;
  }

  // 18 significant digits, rounded to nearest: "d.ddddddddddddddddde-xx".
  char buffer[40];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, 17);
  char digits[18];
  digits[0] = buffer[0];
  std::copy(buffer + 2, buffer + 19, digits + 1);
  int exponent10 = 0;  // magnitude = d.ddd... * 10^exponent10; buffer[19] is 'e', then a sign
  std::from_chars(buffer + 21, written.ptr, exponent10);
  if (buffer[20] == '-') exponent10 = -exponent10;

  // 15 significant digits: the 16th decides, 5 or more rounds up.
  int x = exponent10 + 1;  // magnitude = 0.d1d2... * 10^x
  if (digits[15] >= '5') {
    int at = 14;
    while (at >= 0 && digits[at] == '9') digits[at--] = '0';
    if (at >= 0) {
      ++digits[at];
    } else {  // 999...9 became 1000...0
      digits[0] = '1';
      ++x;
    }
  }
  int k = 15;
  while (k > 1 && digits[k - 1] == '0') --k;  // drop trailing zeros
  const std::string_view d(digits, static_cast<std::size_t>(k));

  if (x > 15 || x < -3) {
    text.Append(d[0]);
    if (k > 1) {
      text.Append('.');
      text.Append(d.substr(1));
    }
    text.Append('E');
    char exponent_text[8];
    text.Append({exponent_text, std::to_chars(exponent_text, exponent_text + 8, x - 1).ptr});
  } else if (x > 0) {
    text.Append(d.substr(0, static_cast<std::size_t>(x)));
    for (int i = k; i < x; ++i) text.Append('0');
    if (k > x) {
      text.Append('.');
      text.Append(d.substr(static_cast<std::size_t>(x)));
    }
  } else {
    text.Append("0.");
    for (int i = 0; i < -x; ++i) text.Append('0');
    text.Append(d);
  }
  return text;
}

}  // namespace kopino::calc::detail
