/*
 * Parses a field's text and formats the result; stepping and focus loss both read through
 * SpinTextValue, so they agree on what is a number.
 */
#include "desktop/spin_value.h"

#include <algorithm>
#include <charconv>

namespace kopino::desktop {

int SpinBounds::Clamp(int value) const {
  // std::clamp needs low <= high; with reversed bounds such as 5 and 3 the result is min_value, 5.
  return std::clamp(value, min_value, std::max(min_value, max_value));
}

std::optional<int> SpinTextValue(std::string_view text) {
  // from_chars takes a "-" but no "+".
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Otherwise "+-5" would lose its plus and read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int SpinValueOf(std::string_view text, const SpinBounds& bounds) {
  return SpinTextValue(text).value_or(bounds.min_value);
}

std::string SpinStep(std::string_view text, int delta, const SpinBounds& bounds) {
  // Widened because INT_MAX plus 1 would overflow an int; clamping makes the later narrowing
  // lossless.
  const long long moved = static_cast<long long>(SpinValueOf(text, bounds)) + delta;
  const long long clamped =
      std::clamp<long long>(moved, bounds.min_value, std::max(bounds.min_value, bounds.max_value));
  return FormatSpinValue(static_cast<int>(clamped));
}

std::string SpinFocusLost(std::string_view text, const SpinBounds& bounds) {
  const std::optional<int> value = SpinTextValue(text);
  if (!value) return FormatSpinValue(bounds.min_value);
  // Text in range keeps its spelling: "007" stays "007" within 0 to 100.
  if (bounds.Clamp(*value) == *value) return std::string(text);
  return FormatSpinValue(bounds.Clamp(*value));
}

std::string FormatSpinValue(int value) {
  return std::to_string(value);
}

}  // namespace kopino::desktop
