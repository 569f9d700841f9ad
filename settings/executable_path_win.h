#pragma once

#include <string>

namespace kopino {

// The full path of the running executable, in UTF-8, however long and whatever its characters.
std::string ExecutablePathUtf8();

}  // namespace kopino
