#include "desktop/wayland/offer_types_wayland.h"

#include <strings.h>

#include <algorithm>

namespace kopino::desktop::wayland {
namespace {

bool SameType(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::optional<std::string> TypeToRead(const std::vector<std::string>& offered) {
  const auto find = [&](std::string_view type) {
    return std::find_if(offered.begin(), offered.end(),
                        [&](const std::string& name) { return SameType(name, type); });
  };
  // A password manager's copy is never read, whatever its hint says.
  if (find(kPasswordHint) != offered.end()) return std::nullopt;
  for (const std::string_view type : kUtf8Types) {
    if (const auto it = find(type); it != offered.end()) return *it;
  }
  if (const auto it = find(kLatin1Type); it != offered.end()) return *it;
  return std::nullopt;
}

bool IsLatin1Type(std::string_view type) {
  return SameType(type, kLatin1Type);
}

}  // namespace kopino::desktop::wayland
