// Latin-1 text (the X11 STRING type, which Wayland programs offer under the same name) as
// UTF-8: each byte is the code point of the same value.
#pragma once

#include <string>
#include <string_view>

namespace kopino::desktop {

std::string Utf8FromLatin1(std::string_view latin1);

}  // namespace kopino::desktop
