// Conversions between number texts and doubles, exact and independent of any locale: the
// decimal separator is always ".".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kopino::calc::detail {

// The nearest double of a number text (the grammar of ToValue in calc.h), a signed zero below
// the smallest subnormal, a signed infinity beyond the largest double; nullopt when the text is
// no number text.
std::optional<double> ParseNumberText(std::string_view text);

// A result text, held without allocating: the longest is "-d.ddddddddddddddE-324" (22 bytes).
class ResultTextBuffer {
 public:
  std::string_view view() const { return {data_, size_}; }
  void Append(char c) { data_[size_++] = c; }
  void Append(std::string_view s) {
    for (const char c : s) Append(c);
  }

 private:
  char data_[32] = {};
  std::size_t size_ = 0;
};

// The result text of a value (the rule of ResultText in calc.h).
ResultTextBuffer FormatResult(double value);

}  // namespace kopino::calc::detail
