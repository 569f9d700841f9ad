// The value rules of the spin edit (spin_edit.h), shared by every implementation of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kopino::desktop {

struct SpinBounds {
  int min_value = 0;
  int max_value = 0;

  int Clamp(int value) const;
};

// The text as a 32-bit decimal integer: an optional sign and digits, nothing else. nullopt
// for any other text, the empty one included, and for a number out of range.
std::optional<int> SpinTextValue(std::string_view text);

// What a field showing `text` reads as: its number, not clamped, or the lowest value when the
// text is no number (the field then shows FormatSpinValue of that).
int SpinValueOf(std::string_view text, const SpinBounds& bounds);

// The text after stepping by `delta` with an arrow or Up/Down: the value read, moved, clamped.
std::string SpinStep(std::string_view text, int delta, const SpinBounds& bounds);

// The text after the field loses the focus: a number outside the bounds becomes the nearest
// bound; a text that is no number becomes the lowest value, as reading it does; a number in
// range stays as it is.
std::string SpinFocusLost(std::string_view text, const SpinBounds& bounds);

std::string FormatSpinValue(int value);

}  // namespace kopino::desktop
