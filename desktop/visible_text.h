// What a label that draws its text from the top-left corner, honouring line breaks and never
// wrapping words, can show of a text: the first lines, each only as far as the label is wide.
#pragma once

#include <string>
#include <string_view>

namespace kopino::desktop {

// The first `lines` lines of the UTF-8 `text`, each cut after `chars_per_line` characters, with
// their line breaks as they are. A line ends at LF, at CR LF, or at a CR alone. A text that
// fits is returned whole.
std::string VisibleText(std::string_view text, int lines, int chars_per_line);

}  // namespace kopino::desktop
