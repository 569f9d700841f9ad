#pragma once
// Value texts of the settings file: the integer form that reads accept and the one writes produce.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kopino {

// Reads a value text as a 32-bit signed integer. Blanks (space, tab) around it are ignored.
// Accepted: an optional "+" or "-" followed by decimal digits, or by hexadecimal digits (either
// letter case) after a "$", "x" or "0x" prefix: "-$10" is -16 and "+0x4A" is 74, while "$-10"
// is no number. The digits name the magnitude, so "$80000000" is out of range like 2147483648
// and "-$80000000" is the lowest value. Anything else, an empty text, trailing characters or a
// number outside the range gives nullopt.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

// Decimal text of value: a leading "-" when negative, no leading zeros, no blanks.
std::string FormatProfileInteger(std::int32_t value);

}  // namespace kopino
