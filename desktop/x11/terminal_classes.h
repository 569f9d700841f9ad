// The terminal emulators Kopino knows, by their windows' WM_CLASS. In them Ctrl+V is no paste
// (the shell reads it as "insert the next key literally"); Shift+Insert pastes the PRIMARY
// selection in every one of them.
#pragma once

#include <string_view>

namespace kopino::desktop::x11 {

// Whether a window of this WM_CLASS (instance and class names, either matching, letter case
// ignored) is a terminal's.
bool IsTerminal(std::string_view instance, std::string_view name);

}  // namespace kopino::desktop::x11
