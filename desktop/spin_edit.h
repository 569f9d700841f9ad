// A number field with up and down arrows, bounded by a lowest and a highest value. The field
// itself keeps its value in range in three places, and the dialog relies on all of them:
// - the arrows, and Up and Down while it has the focus, change the value by 1 within the bounds;
// - setting the value from outside clamps it and shows it as decimal text;
// - losing the focus replaces a number outside the bounds by the nearest bound.
// Reading the value does not clamp: see Value. The rules themselves are in spin_value.h, for
// every implementation to share.
// Win32: an EDIT with ES_NUMBER and an UPDOWN buddy; EN_KILLFOCUS applies the focus rule, so a
// click on a push button, which takes the focus first, always finds the value in range.
#pragma once

#include <string>

#include "desktop/types.h"

namespace kopino::desktop {

struct SpinEditArgs {
  Bounds bounds{};
  int min_value = 0;
  int max_value = 100;
  int value = 0;  // shown at creation, clamped
};

class SpinEdit {
 public:
  virtual ~SpinEdit() = default;

  // The field's text as a decimal integer, not clamped. A text that is no integer (the empty
  // field included) reads as the lowest value, and the field then shows that value.
  virtual int Value() = 0;
  // Clamps `value` into the bounds and shows it as decimal text.
  virtual void SetValue(int value) = 0;
  virtual std::string Text() const = 0;
};

}  // namespace kopino::desktop
