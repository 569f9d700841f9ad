// The one-line form in which the history's list shows an entry. Entries can be megabytes long
// and span many lines; the list needs only their beginning, on one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kopino::clip {

// At most this many characters of an entry are shown.
inline constexpr std::size_t kDisplayLineChars = 256;

// Marks that stand for a line break (CR LF, LF or CR alone), a tab, and the cut-off rest.
inline constexpr std::string_view kLineBreakMark = "⏎";
inline constexpr std::string_view kTabMark = "→";
inline constexpr std::string_view kCutMark = "…";

// The first kDisplayLineChars characters of `text`, with line breaks and tabs replaced by their
// marks and kCutMark appended when more follows. The cut falls between UTF-8 characters; a byte
// that starts no valid sequence counts as one character.
std::string DisplayLine(std::string_view text);

}  // namespace kopino::clip
