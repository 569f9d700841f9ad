// The formula mode (CalcMode of the settings): whether a formula is replaced by its value as it
// is copied, as it is pasted, or never. The settings file stores it as a number; a number
// outside the three is kept as read (the dialog then checks no mode button) and means never.
#pragma once

#include <cstdint>

namespace kopino {

enum class FormulaMode : std::int32_t { kOff = 0, kOnCopy = 1, kOnPaste = 2 };

}  // namespace kopino
