#pragma once
// The blanks that the settings file ignores around names and values: spaces and tabs.

#include <string_view>

namespace kopino {

constexpr bool IsProfileBlank(char c) {
  return c == ' ' || c == '\t';
}

constexpr std::string_view TrimProfileBlanks(std::string_view text) {
  while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace kopino
