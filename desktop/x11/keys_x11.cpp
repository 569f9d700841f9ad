#include "desktop/x11/keys_x11.h"

#include <X11/keysym.h>

namespace kopino::desktop::x11 {

KeySym KeySymOf(std::uint16_t virtual_key) {
  if (virtual_key >= 'A' && virtual_key <= 'Z') return XK_a + (virtual_key - 'A');
  if (virtual_key >= '0' && virtual_key <= '9') return XK_0 + (virtual_key - '0');
  return NoSymbol;
}

}  // namespace kopino::desktop::x11
