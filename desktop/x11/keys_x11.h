// The forms' virtual-key codes as X key symbols.
#pragma once

#include <X11/X.h>

#include <cstdint>

namespace kopino::desktop::x11 {

// Letters A-Z (as their lower-case symbols, which the keys carry first) and digits 0-9;
// NoSymbol for any other code.
KeySym KeySymOf(std::uint16_t virtual_key);

}  // namespace kopino::desktop::x11
