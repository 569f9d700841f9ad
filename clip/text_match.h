// The history's matching rule: two texts match when they are equal once the case of the ASCII
// letters is ignored. Every other byte, UTF-8 sequences included, compares exactly, so folding
// never changes a text's length: texts of different lengths never match and are rejected
// without reading them.
#pragma once

#include <string_view>

namespace kopino::clip {

bool MatchesIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kopino::clip
