// Pieces of unit Calc shared between its files; not part of its interface.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/calc.h"

namespace kopino::calc::detail {

// GetToken over a position of any size, giving the token as a view into `text` (every token is
// a contiguous part of it). Returns false for "E", leaving `pos` unchanged.
bool ScanToken(std::string_view text, std::size_t& pos, bool unary, std::string_view& token);

// The postfix sequence of `text`, first token first, as views into `text`; nullopt for "E".
std::optional<std::vector<std::string_view>> PostfixTokens(std::string_view text);

}  // namespace kopino::calc::detail
