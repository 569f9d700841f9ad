// Which of an offer's types Kopino reads: the first text type in the order below, or none at
// all when the offer is marked secret by a password manager. Names are compared regardless of
// case (a charset may be spelt UTF-8), and the type is asked for as the offer spells it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kopino::desktop::wayland {

inline constexpr std::string_view kPasswordHint = "x-kde-passwordManagerHint";
// The UTF-8 types in the order we prefer them (a bare text/plain is UTF-8: that is what
// programs send). Our own copies offer these; not STRING, which is Latin-1 and would lose
// every other character.
inline constexpr std::array<std::string_view, 3> kUtf8Types{"text/plain;charset=utf-8",
                                                            "UTF8_STRING", "text/plain"};
// Read when an offer has no UTF-8 type.
inline constexpr std::string_view kLatin1Type = "STRING";

std::optional<std::string> TypeToRead(const std::vector<std::string>& offered);
bool IsLatin1Type(std::string_view type);

}  // namespace kopino::desktop::wayland
