#include "desktop/wayland/offer_types_wayland.h"

#include <algorithm>

namespace kopino::desktop::wayland {

std::optional<std::string_view> TypeToRead(const std::vector<std::string>& offered) {
  const auto offers = [&](std::string_view type) {
    return std::find(offered.begin(), offered.end(), type) != offered.end();
  };
  // A password manager's copy is never read, whatever its hint says.
  if (offers(kPasswordHint)) return std::nullopt;
  for (const std::string_view type : kUtf8Types) {
    if (offers(type)) return type;
  }
  if (offers(kLatin1Type)) return kLatin1Type;
  return std::nullopt;
}

}  // namespace kopino::desktop::wayland
